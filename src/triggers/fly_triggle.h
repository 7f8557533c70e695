#pragma once
// The runner's catch body: what enemies grab.
#include "platform/core/component.h"

// On the trigger volume of the runner's catch body.
class FlyTriggle : public sd::Component {};
