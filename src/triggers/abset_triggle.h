#pragma once
// An obstacle zone: hands the runner its obstacle reaction once per visit.
#include "platform/core/component.h"
#include "platform/core/enum_table.h"

namespace sd {
class Collider;
}

// On a trigger volume of the level.
class AbsetTriggle : public sd::Component {
 public:
  // Normal and JUMP only animate; SLOW slows the runner for AbsetDurTime; FALL knocks it over.
  SD_NESTED_ENUM(AbSetType, int, Normal = 0, SLOW = 1, FALL = 2, JUMP = 3)

  AbSetType AbsetType = AbSetType::Normal;
  float AbsetDurTime = 1;  // seconds of the effect

  // Enter and stay hit a runner that has not reacted during this visit; exit ends the visit.
  void OnTriggerEnter(sd::Collider& other) override;
  void OnTriggerStay(sd::Collider& other) override;
  void OnTriggerExit(sd::Collider& other) override;

 private:
  void Touch(sd::Collider& other);
};
