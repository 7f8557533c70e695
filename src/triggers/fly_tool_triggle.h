#pragma once
// A fly tool: its parent object is the visible tool, which carries the runner along.
#include "player/ride_tool.h"

namespace sd {
class Collider;
}

// On a trigger volume that is a child of the tool.
class FlyToolTriggle : public RideTool {
 public:
  // Any collider starts the tool's animation; the runner, when not already riding one,
  // has its running jump stopped and rides this tool.
  void OnTriggerEnter(sd::Collider& other) override;
};
