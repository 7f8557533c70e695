#pragma once
// A pickup on the course: shield, glider or disguise for a while.
#include "player/pickup.h"

namespace sd {
class Collider;
}

// On a trigger volume below the pickup's visible object.
class ItemTriggle : public Pickup {
 public:
  // Every entering collider is named in the log; a runner that is not flying takes it.
  void OnTriggerEnter(sd::Collider& other) override;
};
