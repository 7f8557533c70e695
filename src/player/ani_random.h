#pragma once
// Picks a random pose on entering its state by writing an int parameter: 1 to count - 1,
// or always 4 while the runner is shielded.
#include <cstdint>
#include <string>

#include "platform/anim/state_behaviour.h"

// Attached to states in a controller; one instance per animator and state.
class AniRandom : public sd::StateBehaviour {
 public:
  std::string parameter;             // name of an int parameter (set in the controller)
  int32_t count = 2;                 // the pose count plus one; at least 2
  int32_t m_currentRondomIndex = 0;  // the last value drawn

  void OnStateEnter(sd::Animator& animator, int layer) override;
};
