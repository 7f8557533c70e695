#pragma once
// A jump pad: throws the runner along a curved path to its end point.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "player/player_types.h"

namespace sd {
class Collider;
}

// On a trigger volume at the start of a jump.
class JumpStartTriggle : public sd::Component {
 public:
  JumpType jumpType = static_cast<JumpType>(0);  // set in the level
  float m_JumpMaxDistance = 0;
  sd::Ref<sd::GameObject> m_kJumpEndPoint;  // its world position is the landing point
  float m_iJumpHeight = 0;
  sd::Ref<sd::GameObject> m_kFlyToolTran;  // read by nothing

  // The runner: jump triggers reset, wind lines on, chase forgotten, normal camera, then
  // the jump (none without an end point).
  void OnTriggerEnter(sd::Collider& other) override;
};
