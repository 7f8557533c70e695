#pragma once
// Marks an object, with the colliders on it and below it, as a moving body: overlaps of
// its colliders with trigger volumes (or of its trigger volumes with anything) are
// reported. Moved by its transform only; there are no dynamics.
#include "platform/core/component.h"

namespace sd {

// Owned by its object. Disabling it makes its colliders static again.
class KinematicBody : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sd
