#pragma once
// The runner's catch body: what enemies grab.
#include "platform/core/component.h"

namespace sd {
class Collider;
}

// On the trigger volume of the runner's catch body.
class FlyTriggle : public sd::Component {
 public:
  // An enemy's grab volume entered: the runner is caught (the last allowed catch kills;
  // a dead runner is not caught again).
  void OnTriggerEnter(sd::Collider& other) override;
};
