#pragma once
// An obstacle zone: hands the runner its obstacle reaction once per visit.
#include "platform/core/component.h"
#include "player/player_types.h"

namespace sd {
class Collider;
}

// On a trigger volume of the level.
class AbsetTriggle : public sd::Component {
 public:
  // The runner's reaction is the runner's own; SLOW lasts AbsetDurTime.
  using AbSetType = ::AbSetType;

  AbSetType AbsetType = AbSetType::Normal;
  float AbsetDurTime = 1;  // seconds of the effect

  // Enter and stay hit a runner that has not reacted during this visit; exit ends the visit.
  void OnTriggerEnter(sd::Collider& other) override;
  void OnTriggerStay(sd::Collider& other) override;
  void OnTriggerExit(sd::Collider& other) override;

 private:
  void Touch(sd::Collider& other);
};
