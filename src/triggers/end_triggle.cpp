/*
 * Ends the level when the runner enters: game state first, then camera, arrow and light, and last
 * WinDance, which locks the runner and requests the win state.
 */
#include "triggers/end_triggle.h"

#include "flow/game_tack_manager.h"
#include "platform/core/reflection.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "triggers/triggle_contact.h"

SD_COMPONENT(EndTriggle) {}

void EndTriggle::OnTriggerEnter(sd::Collider& other) {
  CharactorController* runner = RunnerOf(other);
  if (!runner) return;
  GameTackManager* level = GameTackManager::Instance();
  if (level) {
    // Outside PLAY, DirectionArrowShow no longer shows the arrow.
    level->SetGameState(GameStatues::END);
    if (CameraFollow* camera = level->m_CameraFollow.get()) camera->SetCameraPosMove(0);
  }
  if (sd::GameObject* arrow = runner->m_DirectionArrow.get()) arrow->SetActive(false);
  runner->EndLightOn(true);
  runner->WinDance();
}
