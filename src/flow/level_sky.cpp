/*
 * Enabling swaps the clear colour of the level manager's follow camera for the level's own and
 * remembers both camera and old colour, which disabling uses to undo the swap.
 */
#include "flow/level_sky.h"

#include "flow/game_tack_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/camera.h"
#include "player/camera_follow.h"

SD_COMPONENT(LevelSky) { t.Field("skyColor", &LevelSky::skyColor); }

void LevelSky::OnEnable() {
  GameTackManager* level = GameTackManager::Instance();
  CameraFollow* follow = level ? level->settings.m_CameraFollow.get() : nullptr;
  sd::Camera* camera = follow ? follow->gameObject().GetComponent<sd::Camera>() : nullptr;
  if (!camera) return;
  // Stored only once a camera was found, so OnDisable changes nothing after an enable that found
  // none.
  m_camera = camera;
  m_before = camera->clearColor;
  camera->clearColor = skyColor;
}

void LevelSky::OnDisable() {
  sd::Camera* camera = m_camera.get();
  // Another sky that came later owns the colour now; leave it.
  if (camera && camera->clearColor == skyColor) camera->clearColor = m_before;
  m_camera = nullptr;
}
