// A failed jump pad on the shipped art levels, steered into by the joystick: over water the
// dive splashes once where it meets the surface, the runner goes under, the camera stays
// above the surface with the splash in view and the marker goes; without water nothing
// splashes. Either way the level is lost as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "flow/first_art_level.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/services/desktop_ad_service.h"
#include "play_scene_run.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "triggers/jump_start_triggle.h"
#include "ui/ui_base.h"

namespace {

// Throws the runner off a trap pad and watches frame by frame how the fall ends. Each case builds
// its own run, finds the pad and the water height in the loaded level, sets the runner down just
// short of the pad and steers it on until failDiving() reports the dive. From then until the fail
// screen shows, counters collect splashes and frames in which the camera is out of place, and they
// are judged after the loop. InView and RunnerTop do the measuring, one for a point on screen and
// one for the runner's highest mesh.
bool InView(const sd::Camera& camera, sd::Vector3 p) {
  const sd::Vector3 v = camera.WorldToViewportPoint(p);
  return v.z > camera.nearClipPlane && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

// The top of every drawn part of the runner.
float RunnerTop(const CharactorController& runner) {
  std::vector<sd::MeshRenderer*> parts;
  runner.gameObject().GetComponentsInChildren(parts);
  // Starts far below any level so that the first mesh replaces it; a runner without meshes would
  // return this value.
  float top = -1e9f;
  for (const sd::MeshRenderer* m : parts) {
    sd::Vector3 lo, hi;
    m->WorldBounds(lo, hi);
    top = std::max(top, hi.y);
  }
  return top;
}

TEST(FallIntoWater, SplashesOnceSinksTheRunnerAndKeepsTheCameraAboveTheSurface) {
  struct Case {
    int artLevel;
    bool water;  // the level's first trap pad throws the runner over water
    float fps;
  };
  // The water level runs at three frame rates, since a splash found by comparing frames could be
  // missed or doubled at one of them. The dry level is the counter-check.
  const Case cases[] = {{0, true, 20}, {0, true, 40}, {0, true, 60}, {1, false, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "art level " << c.artLevel + 1 << ", " << c.fps << " fps");
    const float dt = 1 / c.fps;
    test::PlaySceneRun run([dt](sd::EngineOptions& o) {
      o.fixedDt = dt;
      // No ad request is filled, so no video comes up between the fall and the fail screen.
      o.systems.Of<sd::DesktopAdSettings>().fillRate = 0;
    });
    sd::Engine& engine = run.engine();
    // Added before the scene loads, so it is already in the engine when the play scene sets up its
    // level.
    engine.AddSystem(std::make_unique<FirstArtLevel>(c.artLevel));
    ASSERT_EQ(engine.LoadSceneNow("PlayScene").error, "");
    for (int i = 0; i < int(3 / dt); ++i) engine.Step(dt);
    GameTackManager* m = GameTackManager::Instance();
    ASSERT_TRUE(m && m->state().m_kLevelData);
    CharactorController* runner = m->GetMainPlayer();
    const sd::Camera* camera = m->settings.m_CameraFollow->gameObject().GetComponent<sd::Camera>();
    ASSERT_NE(camera, nullptr);
    const sd::GameObject* marker = sd::GameObject::Find("Canvas")->FindChild("UIMasico");
    sd::ParticleEffect* splash = runner->m_kSplashEffect.get();
    ASSERT_NE(splash, nullptr);

    std::vector<JumpStartTriggle*> pads;
    m->state().m_kLevelData->gameObject().GetComponentsInChildren(pads);
    const JumpStartTriggle* trap = nullptr;
    // Keeps the Hard pad with the smallest z, the first one met when running forward: of pads at z
    // 80 and 40, the one at 40 stays.
    for (const JumpStartTriggle* p : pads)
      if (p->jumpType == JumpType::Hard && (!trap || p->transform().position().z < trap->transform().position().z))
        trap = p;
    ASSERT_NE(trap, nullptr);
    // The top of the mesh named Water. It stays 0 on a level without one, and with several the
    // last one found counts.
    float waterY = 0;
    std::vector<sd::MeshRenderer*> meshes;
    m->state().m_kLevelData->gameObject().GetComponentsInChildren(meshes);
    for (const sd::MeshRenderer* r : meshes)
      if (r->gameObject().name() == "Water") {
        sd::Vector3 lo, hi;
        r->WorldBounds(lo, hi);
        waterY = hi.y;
      }

    // The press comes before the drags, as with a real finger. The runner then stands on the pad's
    // x, 0.9 short of it, so steering straight ahead leads onto it.
    runner->OnDownState({});
    const sd::Vector3 pad = trap->transform().position();
    runner->transform().SetPosition({pad.x, 0, pad.z - 0.9f});
    // The five second limit ends the loop for a runner that misses the pad; the assertion after it
    // then tells where it stopped.
    for (int i = 0; i < int(5 / dt) && !runner->failDiving(); ++i) {
      runner->OnDragState({0, 1});
      engine.Step(dt);
    }
    ASSERT_TRUE(runner->failDiving()) << "the trap pad threw the runner off; it stopped at z "
                                      << runner->transform().position().z << ", the pad is at " << pad.z;
    EXPECT_TRUE(marker->activeSelf()) << "the marker shows up to the dive";

    // The camera watches from the height it had when the dive began.
    const float cameraHeight = camera->transform().position().y;
    int splashes = 0, cameraUnder = 0, cameraSank = 0, splashOutOfView = 0;
    // Taken before the first step, so an effect already playing at the dive is not counted as a
    // splash.
    bool playing = splash->gameObject().activeInHierarchy() && splash->isPlaying();
    for (int i = 0; i < int(4 / dt) && !m->settings.uIFail->gameObject().activeSelf(); ++i) {
      engine.Step(dt);
      const bool now = splash->gameObject().activeInHierarchy() && splash->isPlaying();
      // Counts the change from not playing to playing: off, on, on, off is one splash, however
      // many frames it lasts.
      if (now && !playing) {
        ++splashes;
        EXPECT_NEAR(splash->transform().position().y, waterY, 1e-3f) << "on the surface";
        if (!InView(*camera, splash->transform().position())) ++splashOutOfView;
        EXPECT_FALSE(marker->activeSelf()) << "the marker goes with the splash";
        EXPECT_GT(RunnerTop(*runner), waterY) << "the splash comes as the runner meets the water, not once it is under";
      }
      playing = now;
      // The near plane's distance is added as a margin. With water at 0 and a near plane of 0.3, a
      // camera at 0.3 already counts as under, because the surface could then cut into the
      // picture.
      if (c.water && camera->transform().position().y <= waterY + camera->nearClipPlane) ++cameraUnder;
      // Only sinking counts, measured from the height at the dive and not from the frame before,
      // so a slow drift down is caught too. The thousandth absorbs rounding.
      if (camera->transform().position().y < cameraHeight - 1e-3f) ++cameraSank;
    }
    EXPECT_TRUE(m->settings.uIFail->gameObject().activeSelf()) << "the level is lost";
    EXPECT_EQ(splashes, c.water ? 1 : 0);
    EXPECT_EQ(runner->splashed(), c.water);
    EXPECT_EQ(cameraSank, 0) << "frames with the camera gone down after the runner";
    // The dry case is done here: it had to lose the level without a splash and without the camera
    // sinking.
    if (!c.water) continue;
    EXPECT_EQ(splashOutOfView, 0) << "the camera shows the splash";
    EXPECT_EQ(cameraUnder, 0) << "frames with the camera at or under the surface";
    // The highest mesh is compared, so the whole runner has to be below the surface by the time
    // the loop ends.
    EXPECT_LT(RunnerTop(*runner), waterY) << "the runner is under the water";
    EXPECT_FALSE(marker->activeSelf());
  }
}

}  // namespace
