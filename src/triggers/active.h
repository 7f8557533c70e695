#pragma once
// Switches its own object off (or destroys it) a while after it became active.
#include "platform/core/component.h"

// On effects that end themselves, such as footprints.
class Active : public sd::Component {
 public:
  bool isNeedDestory = false;  // destroy the object instead of only switching it off
  float m_fDurtionTime = 1;    // seconds the object stays active

  void OnEnable() override;
  void Update() override;

 private:
  float m_ativeTime = 0;
};
