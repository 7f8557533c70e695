/*
 * Prepares the runner for a jump, then starts it with the pad's own values and the end point's
 * world position. Wind and camera need a current level; without one they are skipped and the jump
 * still starts.
 */
#include "triggers/jump_start_triggle.h"

#include "flow/level_calls.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "triggers/triggle_contact.h"

SD_COMPONENT(JumpStartTriggle) {
  t.Field("jumpType", &JumpStartTriggle::jumpType);
  t.Field("m_JumpMaxDistance", &JumpStartTriggle::m_JumpMaxDistance);
  t.Field("m_kJumpEndPoint", &JumpStartTriggle::m_kJumpEndPoint);
  t.Field("m_iJumpHeight", &JumpStartTriggle::m_iJumpHeight);
  t.Field("m_kFlyToolTran", &JumpStartTriggle::m_kFlyToolTran);
}

void JumpStartTriggle::OnTriggerEnter(sd::Collider& other) {
  CharactorController* runner = RunnerOf(other);
  if (!runner) return;
  runner->ClearAllJumpTriggle();
  LevelCalls* level = LevelCalls::Current();
  if (level)
    if (sd::GameObject* wind = level->WindEffect()) wind->SetActive(true);
  runner->SetChase(false);
  if (level)
    if (CameraFollow* camera = level->FollowCamera()) camera->SetCameraPosMove(0);
  // Looked up last, so a pad without an end point has by now reset the jump triggers, shown the
  // wind and ended the chase.
  sd::GameObject* end = m_kJumpEndPoint.get();
  if (!end) {
    sd::Log::Errorf("JumpStartTriggle \"{}\" has no m_kJumpEndPoint: no jump", gameObject().name());
    return;
  }
  runner->SetJumpDataNormal(jumpType, m_JumpMaxDistance, end->transform().position(), m_iJumpHeight);
}
