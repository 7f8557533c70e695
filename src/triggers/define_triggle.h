#pragma once
// The runner's shield body: knocks away the enemies that touch it.
#include "platform/core/component.h"

namespace sd {
class Collider;
}

// On the trigger volume of the runner's shield body.
class DefineTriggle : public sd::Component {
 public:
  // An enemy's grab volume entered: the enemy is knocked away and the runner shakes.
  void OnTriggerEnter(sd::Collider& other) override;
};
