// The end camera on every art level the play scene counts: the runner crosses the finish
// line and walks to the photo spot, and frame by frame the game camera has the runner (feet,
// chest and head) in its view and no solid collider between itself and the runner's chest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/first_art_level.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/services/desktop_ad_service.h"
#include "play_scene_run.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "triggers/end_triggle.h"

namespace {

constexpr float kRunUp = 1.5f;  // units before the finish line the runner sets off
constexpr float kWinSeconds = 2.3f;  // the walk to the photo spot and the pose after it

int ArtLevelCount() {
  test::PlaySceneRun run;
  if (!run.StartScene()) return 0;
  GameTackManager* m = GameTackManager::Instance();
  return m ? m->settings.m_iSceneLvCount : 0;
}

bool InView(const sd::Camera& camera, sd::Vector3 p) {
  const sd::Vector3 v = camera.WorldToViewportPoint(p);
  return v.z > camera.nearClipPlane && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

struct Followed {
  int frames = 0, outOfView = 0, blocked = 0, firstBad = -1;
  std::string blocker;
};

// Plays art level `artLevel` at `fps`: the runner steered straight at the line from `x`.
Followed FollowTheEndCamera(int artLevel, float fps, float x) {
  Followed f;
  const float dt = 1 / fps;
  test::PlaySceneRun run([dt](sd::EngineOptions& o) {
    o.fixedDt = dt;
    o.systems.Of<sd::DesktopAdSettings>().fillRate = 0;  // no interstitial over the walk
  });
  sd::Engine& engine = run.engine();
  engine.AddSystem(std::make_unique<FirstArtLevel>(artLevel));
  EXPECT_EQ(engine.LoadSceneNow("PlayScene").error, "");
  for (int i = 0; i < int(3 / dt); ++i) engine.Step(dt);  // the run-in and the start clip
  GameTackManager* m = GameTackManager::Instance();
  if (!m || !m->state().m_kLevelData) return ADD_FAILURE() << "no level", f;
  CharactorController* runner = m->GetMainPlayer();
  const sd::Camera* camera = m->settings.m_CameraFollow ? m->settings.m_CameraFollow->gameObject().GetComponent<sd::Camera>() : nullptr;
  if (!runner || !camera) return ADD_FAILURE() << "no runner or no game camera", f;
  std::vector<EndTriggle*> ends;
  m->state().m_kLevelData->gameObject().GetComponentsInChildren<EndTriggle>(ends);
  if (ends.size() != 1u) return ADD_FAILURE() << ends.size() << " finish lines", f;
  const float lineZ = ends[0]->transform().position().z;

  runner->OnDownState({});
  runner->transform().SetPosition({x, 0, lineZ - kRunUp});
  for (int i = 0; i < int(1 / dt) && m->GetGameState() == GameStatues::PLAY; ++i) {
    runner->OnDragState({0, 1});
    engine.Step(dt);
  }
  if (m->GetGameState() != GameStatues::END) return ADD_FAILURE() << "the runner never crossed the line", f;

  for (; f.frames < int(kWinSeconds / dt); ++f.frames) {
    engine.Step(dt);
    const sd::Vector3 feet = runner->transform().position();
    const sd::Vector3 eye = camera->transform().position();
    bool bad = false;
    for (float h : {0.0f, 1.0f, 1.8f})
      if (!InView(*camera, feet + sd::Vector3{0, h, 0})) {
        ++f.outOfView;
        bad = true;
        break;
      }
    sd::Physics::SyncTransforms();
    const sd::Vector3 chest = feet + sd::Vector3{0, 1, 0};
    sd::RaycastHit hit;
    if (sd::Physics::Raycast(eye, chest - eye, &hit, sd::Vector3::Distance(eye, chest),
                             sd::QueryTriggers::Ignore) &&
        &hit.collider->gameObject() != &runner->gameObject()) {
      ++f.blocked;
      if (f.blocker.empty()) f.blocker = hit.collider->gameObject().name();
      bad = true;
    }
    if (bad && f.firstBad < 0) f.firstBad = f.frames;
  }
  return f;
}

TEST(EndCamera, KeepsTheRunnerInViewAndNothingBetweenOnEveryArtLevel) {
  const int levels = ArtLevelCount();
  ASSERT_GE(levels, 5) << "the play scene counts the art levels";
  const float rates[] = {20, 40, 60};
  for (int lv = 0; lv < levels; ++lv)
    for (int k = 0; k < 3; ++k) {
      const float x = k == 0 ? 0 : (k == 1 ? 3.5f : -3.5f);  // the middle, then near each wall
      const float fps = rates[(lv + k) % 3];
      SCOPED_TRACE(testing::Message() << "art level " << lv + 1 << ", crossing at x " << x << ", " << fps << " fps");
      const Followed f = FollowTheEndCamera(lv, fps, x);
      EXPECT_GT(f.frames, 0);
      EXPECT_EQ(f.outOfView, 0) << "frames with the runner out of view, the first " << f.firstBad;
      EXPECT_EQ(f.blocked, 0) << "frames with \"" << f.blocker << "\" between, the first " << f.firstBad;
    }
}

}  // namespace
