#pragma once
// The finish line: the level ends, the camera returns to its normal offsets and the runner
// goes into its win dance.
#include "platform/core/component.h"

namespace sd {
class Collider;
}

// On a trigger volume before the photo spot. Reacts to every entry of the runner.
class EndTriggle : public sd::Component {
 public:
  void OnTriggerEnter(sd::Collider& other) override;
};
