// A level's sky colour on the game camera while the level lives.
#include "flow/level_sky.h"

#include <gtest/gtest.h>

#include "flow/game_tack_manager.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "player/camera_follow.h"

namespace {

const sd::Color kScene{0.62f, 0.78f, 0.95f, 1}, kDesert{0.98f, 0.8f, 0.6f, 1}, kNight{0.1f, 0.08f, 0.2f, 1};

struct SkyScene {
  sd::Engine engine;
  GameTackManager* level = sd::GameObject::Create("GameTackManager")->AddComponent<GameTackManager>();
  sd::GameObject* cameraObject = sd::GameObject::Create("GameCamera");
  sd::Camera* camera = cameraObject->AddComponent<sd::Camera>();
  SkyScene() {
    level->settings.m_CameraFollow = cameraObject->AddComponent<CameraFollow>();
    camera->clearColor = kScene;
  }
  sd::GameObject* Level(const char* name, sd::Color sky) {
    auto* o = sd::GameObject::Create(name);
    o->SetActive(false);
    o->AddComponent<LevelSky>()->skyColor = sky;
    return o;
  }
};

TEST(LevelSky, TheCameraTakesTheLevelsSkyAndGetsItsOwnBack) {
  SkyScene s;
  sd::GameObject* desert = s.Level("Desert", kDesert);
  desert->SetActive(true);
  EXPECT_EQ(s.camera->clearColor, kDesert);
  desert->SetActive(false);
  EXPECT_EQ(s.camera->clearColor, kScene);

  // The next level comes up while the old one is still there: the old one's end keeps the new sky.
  desert->SetActive(true);
  sd::GameObject* night = s.Level("Night", kNight);
  night->SetActive(true);
  desert->SetActive(false);
  EXPECT_EQ(s.camera->clearColor, kNight);
}

TEST(LevelSky, WithoutACameraNothingHappens) {
  SkyScene s;
  s.level->settings.m_CameraFollow = nullptr;
  sd::GameObject* desert = s.Level("Desert", kDesert);
  desert->SetActive(true);
  desert->SetActive(false);
  EXPECT_EQ(s.camera->clearColor, kScene);
}

}  // namespace
