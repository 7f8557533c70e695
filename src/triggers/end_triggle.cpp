/*
 * Runs the finish once the runner's own collider enters: game state and camera go through the
 * current level and are skipped without one, while arrow, light and dance are driven on the runner
 * itself.
 */
#include "triggers/end_triggle.h"

#include "flow/level_calls.h"
#include "platform/core/reflection.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "triggers/triggle_contact.h"

SD_COMPONENT(EndTriggle) {}

void EndTriggle::OnTriggerEnter(sd::Collider& other) {
  CharactorController* runner = RunnerOf(other);
  if (!runner) return;
  LevelCalls* level = LevelCalls::Current();
  if (level) {
    level->SetGameState(GameStatues::END);
    if (CameraFollow* camera = level->FollowCamera()) camera->SetCameraPosMove(0);
  }
  if (sd::GameObject* arrow = runner->m_DirectionArrow.get()) arrow->SetActive(false);
  runner->EndLightOn(true);
  runner->WinDance();
}
