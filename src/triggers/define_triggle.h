#pragma once
// The runner's shield body: knocks away the enemies that touch it.
#include "platform/core/component.h"

// On the trigger volume of the runner's shield body.
class DefineTriggle : public sd::Component {};
