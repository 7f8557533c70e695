#pragma once
// A fly tool: its parent object is the visible tool, which carries the runner along.
#include "platform/core/component.h"

namespace sd {
class Collider;
}

// On a trigger volume that is a child of the tool.
class FlyToolTriggle : public sd::Component {
 public:
  float moveZ = 0;  // local z the tool slides to with the runner on board

  // Any collider starts the tool's animation; the runner, when not already riding one,
  // has its running jump stopped and rides this tool.
  void OnTriggerEnter(sd::Collider& other) override;
};
