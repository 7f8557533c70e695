/*
 * Stops a run whose play scene could never start a level.
 */
#include "flow/play_scene_guard.h"

#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "platform/core/log.h"

void PlaySceneGuard::OnFrameEnd() {
  // Frames without a level manager leave checked_ false, so the single check waits for one.
  if (checked_ || !GameTackManager::Instance()) return;
  checked_ = true;
  if (GameControlManager::Instance()) return;
  sd::Log::Error(
      "play scene: no active object has the GameControlManager component beside the level manager: no level can start");
  if (sd::Engine* e = sd::Engine::Current()) e->RequestQuit(1);
}
