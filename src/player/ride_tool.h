#pragma once
// What the runner reads of a fly tool it boards: the trigger volume's parent is the visible
// tool that carries it. The trigger itself (triggers/) derives from this, so that the runner
// needs nothing of the folder above it.
#include "platform/core/component.h"

class RideTool : public sd::Component {
 public:
  float moveZ = 0;  // local z the tool slides to with the runner on board
};
