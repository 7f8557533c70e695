// The runner as the play scene ships it: three looks, each a complete model, wired to the
// joystick, the level manager and the follow camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "flow/game_tack_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/physics/character_mover.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/joystick.h"
#include "play_scene_run.h"
#include "player/camera_follow.h"
#include "player/charactor_animation_event.h"
#include "player/charactor_controller.h"
#include "player/player_root.h"

namespace {

// Starts the play scene in a PlaySceneRun and inspects the live runner that the level manager
// hands out, so the scene has to be up before anything is looked at. The first test only reads the
// wiring: the objects, components and listener counts the scene gives the runner. The second puts
// the runner in its capture pose, steps one frame, and then compares the world boxes of its
// enabled meshes with the space its body takes up. Pointers are asserted before they are followed,
// so a missing part ends the test instead of crashing it.
TEST(PlaySceneRunner, EveryLookIsACompleteModelAndTheRunnerIsWired) {
  test::PlaySceneRun run;
  {
    ASSERT_TRUE(run.StartScene());

    GameTackManager* level = GameTackManager::Instance();
    ASSERT_NE(level, nullptr);
    CharactorController* runner = level->GetMainPlayer();
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(level->settings.m_CameraFollow);
    // The camera follower has to be a direct child of the target; sitting deeper below it fails
    // too.
    EXPECT_EQ(level->settings.m_CameraFollow->gameObject().parent(), level->settings.m_tCameraTarget.get());
    EXPECT_TRUE(level->settings.m_wildEffect);
    EXPECT_TRUE(runner->joystick);
    // Exactly one: with no listener a drag would go unheard, and with two it would be handled
    // twice.
    EXPECT_EQ(runner->joystick->onDrag.listenerCount(), 1u);
    EXPECT_TRUE(runner->controller);
    EXPECT_EQ(runner->walkSpeed, 3);
    ASSERT_EQ(runner->m_charactorList.size(), 3u);
    // Sizes are asserted because the loop indexes both lists with the same i: animator i must sit
    // on model i.
    ASSERT_EQ(runner->animators().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      sd::GameObject* model = runner->m_charactorList[i].get();
      ASSERT_NE(model, nullptr);
      SCOPED_TRACE(model->name());
      EXPECT_EQ(runner->animators()[i].get(), model->GetComponent<sd::Animator>());
      EXPECT_NE(model->GetComponent<CharactorAnimationEvent>(), nullptr);
      PlayerRoot* root = model->GetComponent<PlayerRoot>();
      ASSERT_NE(root, nullptr);
      EXPECT_TRUE(root->m_shield && root->m_glider);
      sd::GameObject* mesh = model->FindChild("Mesh");
      ASSERT_NE(mesh, nullptr);
      EXPECT_EQ(mesh->activeSelf(), i == 0);  // the default look shows after the reset
    }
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

// The photo shows the runner whole: in the pose nothing of the runner's own but its looks
// stands in its body above the ankles (a marker column once covered the legs).
TEST(PlaySceneRunner, ThePhotoPoseCoversNothingOfTheRunner) {
  test::PlaySceneRun run;
  ASSERT_TRUE(run.StartScene());
  CharactorController* runner = GameTackManager::Instance()->GetMainPlayer();
  ASSERT_NE(runner, nullptr);
  runner->PlayCaptureAni();
  ASSERT_TRUE(runner->m_kCapturePoint && runner->m_kCapturePoint->activeInHierarchy());
  // Switched on by hand so its meshes are judged too, whatever the pose itself does with it.
  runner->m_Strengthtable->SetActive(true);
  run.engine().Step(1.0f / 40);

  const sd::CharacterMover* body = runner->controller.get();
  ASSERT_NE(body, nullptr);
  const sd::Vector3 feet = runner->transform().position();
  // Things lying flat on the ground pass as long as their top is no more than 0.15 above the feet.
  const float ankle = 0.15f, r = body->radius;
  std::vector<sd::MeshRenderer*> meshes;
  runner->gameObject().GetComponentsInChildren(meshes);
  int looked = 0;
  for (const sd::MeshRenderer* m : meshes) {
    if (!m->enabled()) continue;
    bool look = false;
    // Climbs from the mesh's object to the root, so a mesh at any depth below a look counts as
    // part of that look.
    for (const auto& model : runner->m_charactorList)
      for (const sd::GameObject* o = &m->gameObject(); o && !look; o = o->parent()) look = o == model.get();
    if (look) continue;
    ++looked;
    sd::Vector3 lo, hi;
    m->WorldBounds(lo, hi);
    // The body is taken as an upright box, a little stricter at the corners than a round one. With
    // feet at x 2 and radius 0.5 it spans 1.5 to 2.5; a mesh that begins at 2.5 merely touches it
    // and passes, as the comparisons are strict.
    const bool inTheBody = lo.x < feet.x + r && hi.x > feet.x - r && lo.z < feet.z + r && hi.z > feet.z - r &&
                           hi.y > feet.y + ankle && lo.y < feet.y + body->height;
    EXPECT_FALSE(inTheBody) << m->gameObject().name() << " stands in the runner from " << lo.y - feet.y << " to "
                            << hi.y - feet.y;
  }
  // Without this the test would pass with no mesh examined at all.
  EXPECT_GT(looked, 0) << "the pose shows the spot marker at least";
}

}  // namespace
