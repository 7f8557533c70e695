// The runner as the play scene ships it: three looks, each a complete model, wired to the
// joystick, the level manager and the follow camera.
#include <gtest/gtest.h>

#include <filesystem>

#include "flow/game_tack_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/physics/character_mover.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/joystick.h"
#include "play_scene_run.h"
#include "player/camera_follow.h"
#include "player/charactor_animation_event.h"
#include "player/charactor_controller.h"
#include "player/player_root.h"

namespace {

// Starts the shipped play scene through PlaySceneRun and walks its references from the level
// manager down: camera and wind objects, then the runner, then each look. StartScene has to
// succeed first, since the manager, the runner and its animator list are read from the running
// scene. Null checks on which later lines depend are ASSERTs and stop the run there; the plain
// wiring checks are EXPECTs, so one run reports every broken link.
TEST(PlaySceneRunner, EveryLookIsACompleteModelAndTheRunnerIsWired) {
  test::PlaySceneRun run;
  {
    ASSERT_TRUE(run.StartScene());

    GameTackManager* level = GameTackManager::Instance();
    ASSERT_NE(level, nullptr);
    CharactorController* runner = level->GetMainPlayer();
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(level->m_CameraFollow);
    EXPECT_EQ(level->m_CameraFollow->gameObject().parent(), level->m_tCameraTarget.get());
    EXPECT_TRUE(level->m_wildEffect);
    EXPECT_TRUE(runner->joystick);
    // Exactly one: with no listener a drag would not reach the runner, and with two it would be
    // delivered twice.
    EXPECT_EQ(runner->joystick->onDrag.listenerCount(), 1u);
    EXPECT_TRUE(runner->controller);
    EXPECT_EQ(runner->walkSpeed, 3);
    ASSERT_EQ(runner->m_charactorList.size(), 3u);
    ASSERT_EQ(runner->animators().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      sd::GameObject* model = runner->m_charactorList[i].get();
      ASSERT_NE(model, nullptr);
      SCOPED_TRACE(model->name());
      // The animator list runs parallel to the look list, so entry i has to be the animator of
      // look i and not just any animator.
      EXPECT_EQ(runner->animators()[i].get(), model->GetComponent<sd::Animator>());
      EXPECT_NE(model->GetComponent<CharactorAnimationEvent>(), nullptr);
      PlayerRoot* root = model->GetComponent<PlayerRoot>();
      ASSERT_NE(root, nullptr);
      EXPECT_TRUE(root->m_shield && root->m_glider);
      sd::GameObject* mesh = model->FindChild("Mesh");
      ASSERT_NE(mesh, nullptr);
      EXPECT_EQ(mesh->activeSelf(), i == 0);  // the default look shows after the reset
    }
    // A failure in this loop does not say which object was null, since the entries carry no label.
    for (auto* o : {runner->m_DirectionArrow.get(), runner->m_kCapturePoint.get(), runner->m_kCathcBody.get(),
                    runner->m_kDefineBody.get(), runner->m_oilObj.get(), runner->m_Strengthtable.get(),
                    runner->m_kShowMasicoPoint.get()})
      EXPECT_NE(o, nullptr);
    EXPECT_TRUE(runner->m_kHitEffect);
    EXPECT_TRUE(runner->m_CaptureCamera);
    EXPECT_EQ(runner->m_MasicoSpriteList.size(), 3u);
    EXPECT_NE(runner->gameObject().FindChild("Light"), nullptr);
    EXPECT_FLOAT_EQ(runner->totalDistance(), 168);
  }
}

}  // namespace
