// The runner's animation commands, animation events, hits and grabs, the level start, the
// finish and the photo routine.
#include <gtest/gtest.h>

#include "data/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "player/ani_param.h"
#include "runner_scene.h"
#include "flow/level_stage.h"

namespace runnertest {
namespace {

// Shown root objects of that name.
int CountRoots(sd::Engine& e, const std::string& name) {
  int n = 0;
  for (auto& r : e.world().roots()) n += r->name() == name && r->activeSelf();
  return n;
}
// Unlike CountRoots, this counts hidden roots as well, so the two together tell a print that was
// hidden and reused from one that was newly made.
int CountAllRoots(sd::Engine& e, const std::string& name) {
  int n = 0;
  for (auto& r : e.world().roots()) n += r->name() == name;
  return n;
}

// No frame runs between a command and its check, so the state must already be current on all the
// models when the call returns. A new scene per case keeps one command's state from passing for
// another's.
TEST(RunnerAnimation, CommandsReachEveryModel) {
  struct Case {
    const char* name;
    void (CharactorController::*command)();
    const char* state;
  };
  const Case cases[] = {
      {"death", &CharactorController::PlayDeathAni, "Dead"},
      {"capture", &CharactorController::PlayCaptureAni, "Capture"},
      {"level start", &CharactorController::PlayGameStart, "GameStart"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerScene s;
    s.Play();
    (s.runner->*c.command)();
    for (size_t i = 0; i < s.models.size(); ++i) EXPECT_TRUE(s.anim(i)->IsCurrentState(c.state)) << i;
  }
}

// The test never steps a frame, so the flags it reads are exactly what the commands left behind
// and no animator has had time to move on from them.
TEST(RunnerAnimation, TriggersGoToAllModelsAndTheirResetToTheCurrentOnly) {
  RunnerScene s;
  s.Play();
  s.runner->PlayJumpStartAni();
  s.runner->PlayJumpToToolAni();
  for (size_t i = 0; i < s.models.size(); ++i) {
    EXPECT_TRUE(s.anim(i)->GetBool(AniParam::i_JumpStartState)) << i;
    EXPECT_TRUE(s.anim(i)->GetBool(AniParam::i_JumpToToolState)) << i;
  }
  s.runner->ClearAllJumpTriggle();
  // Model 0 is the current one and loses its flag. Model 1 got the same flag from the same command
  // and must still hold it after the clear.
  EXPECT_FALSE(s.anim(0)->GetBool(AniParam::i_JumpStartState));
  EXPECT_TRUE(s.anim(1)->GetBool(AniParam::i_JumpStartState));

  // The move type is forced to JUMPMOVE first, so the NORMAL checked below can only come from
  // PlayJumpEndAni.
  test::RunnerStage(*s.runner).moveType(MoveType::JUMPMOVE);
  s.runner->PlayJumpEndAni();
  EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
  EXPECT_TRUE(s.anim(2)->GetBool(AniParam::i_JumpEndState));
  s.runner->PlayWin();
  EXPECT_TRUE(s.anim(1)->GetBool(AniParam::i_AcceletState));
}

TEST(RunnerAnimation, LevelStartClipFacesTheCameraAndItsEndEventTurnsBack) {
  RunnerScene s;
  s.Play();
  s.level->SetGameState(GameStatues::START);
  // Cleared by hand so that finding it true after the run proves the end event fired.
  test::LevelStage::state(*s.level).m_bShowDebug = false;
  s.runner->PlayGameStart();
  // Model 0, the current one, gets a half turn about y, while model 1 keeps its zero rotation. The
  // end event must bring model 0 back to zero and ask for idle.
  EXPECT_TRUE(SameRotation(s.models[0]->transform().localRotation(), {0, 180, 0}));
  EXPECT_TRUE(SameRotation(s.models[1]->transform().localRotation(), {0, 0, 0}));
  s.Run(1.7f);  // past the clip's end event
  EXPECT_TRUE(s.level->state().m_bShowDebug);
  EXPECT_TRUE(SameRotation(s.models[0]->transform().localRotation(), {0, 0, 0}));
  EXPECT_TRUE(s.anim(0)->GetBool(AniParam::i_IdleState));
}

TEST(RunnerAnimation, HeadingArrowShowsInPlayOnly) {
  RunnerScene s;
  // Uses OnReset instead of Play(), because the first move animation has to start before the
  // level's state is PLAY.
  s.runner->OnReset();
  s.runner->PlayeMoveAni(0);  // the run-in
  EXPECT_FALSE(s.arrow->activeSelf());
  s.level->SetGameState(GameStatues::PLAY);
  s.runner->PlayeMoveAni(1);
  EXPECT_TRUE(s.arrow->activeSelf());
  s.runner->PlayerIdleAni();
  EXPECT_FALSE(s.arrow->activeSelf());
}

TEST(RunnerAnimation, PhotoPoseShowsTheStoredMarker) {
  struct Case {
    int stored;
    int shown;
    size_t errors;  // a value outside the list is unreadable: its default, one error line
  };
  // There are three markers, so 0 to 2 are valid. A stored 3 or -1 falls back to marker 0, logs
  // one error and loses its key, while 0 and 2 are shown as stored, log nothing and keep theirs.
  const Case cases[] = {{0, 0, 0}, {2, 2, 0}, {3, 0, 1}, {-1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "MasicoType " << c.stored);
    RunnerScene s;
    s.Play();
    // Marker 1 is shown first and no case stores 1, so the final check also proves that the
    // earlier marker is hidden when another takes its place.
    sd::StoredSettings::SetInt(StoredKeys::MasicoType, 1);
    s.runner->PlayCaptureAni();
    ASSERT_TRUE(s.markers[1]->activeSelf());
    sd::StoredSettings::SetInt(StoredKeys::MasicoType, c.stored);
    // The capture opens after the setup call, so it counts the errors of the next two calls alone.
    // Calling twice shows that a bad value is reported once: the key is gone afterwards, which
    // leaves nothing to complain about again.
    sd::LogCapture log;
    s.runner->PlayCaptureAni();
    s.runner->PlayCaptureAni();
    EXPECT_EQ(log.errors().size(), c.errors);
    EXPECT_EQ(sd::StoredSettings::HasKey(StoredKeys::MasicoType), c.errors == 0);
    EXPECT_TRUE(s.capturePoint->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.markers[i]->activeSelf(), i == c.shown) << i;
    EXPECT_EQ(s.runner->shownMasicoSprite(), c.shown < 0 ? nullptr : s.markers[c.shown]);
  }
}

TEST(RunnerAnimationEvents, ActOnlyForTheCurrentModel) {
  RunnerScene s;
  s.Play();
  s.runner->SetMoveTouchState(true);
  // The hidden model's event has to come first. Once model 0 has released the lock, a wrong
  // release by model 1 could no longer be seen.
  s.models[1]->GetComponent<CharactorAnimationEvent>()->OnStandUpFinish();
  EXPECT_TRUE(s.runner->inputLocked());
  s.models[0]->GetComponent<CharactorAnimationEvent>()->OnStandUpFinish();
  EXPECT_FALSE(s.runner->inputLocked());
}

TEST(RunnerAnimationEvents, FootprintsOnlyWhileSlowedAndFromTheCurrentModel) {
  struct Case {
    const char* name;
    MoveType type;
    size_t model;
    int left, right;
  };
  const Case cases[] = {{"slowed", MoveType::ABSET_SLOW, 0, 1, 1},
                        {"running", MoveType::NORMAL, 0, 0, 0},
                        {"slowed, hidden model", MoveType::ABSET_SLOW, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerScene s;
    s.Play(30);
    // The runner is turned so that the checks below can tell a world offset from one that turns
    // with it. A turned offset of -0.1 in x would put the print near x -0.087, z 30.05, but the
    // expected place is x -0.1, z 30. The print's rotation does follow the runner.
    s.runner->transform().SetEulerAngles({0, 30, 0});
    test::RunnerStage(*s.runner).moveType(c.type);
    auto* events = s.models[c.model]->GetComponent<CharactorAnimationEvent>();
    events->OnShowLeftFootEffect();
    events->OnShowRightFootEffect();
    EXPECT_EQ(CountRoots(s.engine, "footprint_L"), c.left);
    EXPECT_EQ(CountRoots(s.engine, "footprint_R"), c.right);
    // This loop checks the place of whatever left print exists and passes over scenes without one,
    // so the counts above are what catch a missing or unwanted print.
    for (auto& root : s.engine.world().roots()) {
      if (root->name() != "footprint_L") continue;
      EXPECT_EQ(root->transform().position(), (sd::Vector3{-0.1f, 0.23f, 30}));
      EXPECT_LT(sd::Quaternion::Angle(root->transform().rotation(), s.runner->transform().rotation()), 0.01f);
    }
  }
}

// A print hides when its time is up; a later step shows a hidden one again where the runner
// is now, so a long walk through oil keeps as many prints as show at once.
TEST(RunnerAnimationEvents, FootprintsEndThemselvesAndComeBackAtTheNextStep) {
  RunnerScene s;
  s.Play();
  test::RunnerStage(*s.runner).moveType(MoveType::ABSET_SLOW);
  s.level->OnShowFootEffect(true);
  ASSERT_EQ(CountRoots(s.engine, "footprint_L"), 1);
  // Kept so that the step after the pause can be shown to bring back this very object and not a
  // fresh copy. Just one root has the name at this point, so the loop can't pick a wrong one.
  sd::Ref<sd::GameObject> first;
  for (auto& root : s.engine.world().roots())
    if (root->name() == "footprint_L") first = root.get();
  // Five seconds is well past a print's time, so the count of shown prints must drop to zero
  // before the next step.
  s.Run(5);
  EXPECT_EQ(CountRoots(s.engine, "footprint_L"), 0);
  s.runner->transform().SetPosition({0, 0, 40});
  s.level->OnShowFootEffect(true);
  ASSERT_TRUE(first);  // the same print, shown again
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform().position(), (sd::Vector3{-0.1f, 0.23f, 40}));
  s.level->OnShowFootEffect(true);  // the first still shows: a second print
  EXPECT_EQ(CountRoots(s.engine, "footprint_L"), 2);
  EXPECT_EQ(CountAllRoots(s.engine, "footprint_L"), 2);
  // Twenty steps over 10 s outlast a print's time several times over. With the two prints already
  // there, a new object per step would end at 22 roots, far above the bound below.
  for (int step = 0; step < 20; ++step) {
    s.level->OnShowFootEffect(true);
    s.Run(0.5f);
  }
  EXPECT_LE(CountAllRoots(s.engine, "footprint_L"), 7);  // 2.5 s of prints at one every 0.5 s, and one spare
}

// The print templates are read with the level: the first steps in oil read no file.
TEST(RunnerAnimationEvents, FirstFootprintsReadNoTemplate) {
  RunnerScene s;
  s.Play();
  s.level->LoadFootprints();
  // Must follow LoadFootprints. With the cache emptied here, a template read by either step would
  // leave an entry behind, and the zero count at the end would fail.
  sd::Resources::ClearCache();
  test::RunnerStage(*s.runner).moveType(MoveType::ABSET_SLOW);
  s.level->OnShowFootEffect(true);
  s.level->OnShowFootEffect(false);
  EXPECT_EQ(CountRoots(s.engine, "footprint_L"), 1);
  EXPECT_EQ(CountRoots(s.engine, "footprint_R"), 1);
  EXPECT_EQ(sd::Resources::cachedCount(), 0u);
}

// The yaw is in degrees about y and sets the direction of a push: 0 faces +z, 90 faces +x and 270
// faces -x.
sd::GameObject* Enemy(sd::Vector3 pos, float yaw) {
  sd::GameObject* e = sd::GameObject::Create("Enemy");
  e->transform().SetPosition(pos);
  e->transform().SetEulerAngles({0, yaw, 0});
  return e;
}

TEST(RunnerHit, PushedAlongTheEnemysFacingUnlessItLeavesTheCourse) {
  struct Case {
    float x, yaw;
    sd::Vector3 end;
  };
  // A push is 2 long and is taken whole or not at all. From x -2 at yaw 270 the runner ends at -4,
  // which is still on the course. From x 3 at yaw 90 it would end at 5, so it stays at 3 and is
  // not moved part of the way to the edge.
  const Case cases[] = {
      {0, 90, {2, 0, 20}}, {0, 0, {0, 0, 22}}, {3, 90, {3, 0, 20}}, {-2, 270, {-4, 0, 20}}, {-3, 270, {-3, 0, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " yaw " << c.yaw);
    RunnerScene s;
    s.Play(20);
    s.runner->transform().SetPosition({c.x, 0, 20});
    // The enemy stands diagonally behind the runner, so a push away from the enemy's position
    // would change both x and z. The expected ends change one axis, the one the enemy faces.
    s.runner->PlayHiteffct(*Enemy({c.x - 1, 0, 19}, c.yaw));
    EXPECT_TRUE(s.hitEffect->gameObject().activeSelf());
    EXPECT_TRUE(s.hitEffect->isPlaying());
    EXPECT_EQ(s.hitEffect->transform().localPosition(), sd::Vector3::zero());
    EXPECT_TRUE(s.anim(0)->GetBool(AniParam::i_HitState));
    s.Run(0.3f);
    sd::Vector3 p = s.runner->transform().position();
    EXPECT_NEAR(p.x, c.end.x, 1e-4f);
    EXPECT_NEAR(p.z, c.end.z, 1e-4f);
  }
}

// A guard that grabs a runner pinned against a wall pushes it into the wall, not through it
// (a wall across the road, a crate wall two deep) nor out of the side of the road, and the
// wall's push-back never sinks it below the road.
TEST(RunnerHit, APushStopsAtTheWallTheRunnerIsPinnedAgainst) {
  struct Case {
    const char* name;
    sd::Vector3 runner;
    float yaw;  // the guard's facing
    sd::Vector3 wallCentre, wallSize;
    float limit;  // the furthest the runner's middle may get along the push
  };
  const float r = 0.4f;  // RunnerScene's mover
  // Each limit is the near face of the wall less the mover's radius. For wall_across the face is
  // at 20.7 - 0.25 = 20.45, for crate_wall at 21.9 - 1.45 = 20.45, and for side_wall at 3.75 -
  // 0.25 = 3.5. The runner's middle may therefore reach z 20.05 or x 3.1, so across the road it
  // has just 0.05 to give.
  const Case cases[] = {
      {"wall_across", {0, 0, 20}, 0, {0, 0.45f, 20.7f}, {12, 0.9f, 0.5f}, 20.45f - r},
      {"crate_wall", {0, 0, 20}, 0, {0, 0.75f, 21.9f}, {12, 1.5f, 2.9f}, 20.45f - r},
      {"side_wall", {2, 0, 20}, 90, {3.75f, 0.45f, 20}, {0.5f, 0.9f, 30}, 3.5f - r},
  };
  for (const Case& c : cases) {
    for (float fps : kFrameRates) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << fps << " fps");
      RunnerScene s(1.0f / fps);
      s.Play(c.runner.z);
      s.runner->transform().SetPosition(c.runner);
      auto* wall = sd::GameObject::Create("Wall")->AddComponent<sd::BoxCollider>();
      wall->size = c.wallSize;
      wall->transform().SetPosition(c.wallCentre);
      s.Frame();
      // The guard stands one unit behind in z even in the side_wall case, where it faces +x. Its
      // facing alone has to carry the push sideways.
      s.runner->PullEffectiveBody(*Enemy(c.runner - sd::Vector3{0, 0, 1}, c.yaw));
      s.Run(0.5f);
      const sd::Vector3 p = s.runner->transform().position();
      // Picks the axis of the push: z for yaw 0, x for yaw 90. The two bounds below then hold the
      // runner between its starting point and the wall, so being thrown backwards fails as well as
      // passing through.
      const float along = c.yaw == 0 ? p.z : p.x;
      EXPECT_LE(along, c.limit + 0.01f) << "through the wall";
      EXPECT_GE(along, (c.yaw == 0 ? c.runner.z : c.runner.x) - 0.01f) << "pushed back";
      EXPECT_NEAR(p.y, 0, 0.01f) << "sunk or lifted";
    }
  }
}

TEST(RunnerHit, NoSecondTriggerWhileTheHitPlays) {
  RunnerScene s;
  s.Play();
  // Puts the current model into the hit state without raising the trigger, so a flag found below
  // could only come from PlayHiteffct. Model 1 isn't in that state, yet it gets no trigger either:
  // the current model decides for the others.
  s.anim(0)->Play("Hit");
  s.runner->PlayHiteffct(*Enemy({0, 0, 0}, 0));
  EXPECT_FALSE(s.anim(0)->GetBool(AniParam::i_HitState));
  EXPECT_FALSE(s.anim(1)->GetBool(AniParam::i_HitState));
}

TEST(RunnerCatch, TheLastAllowedGrabKills) {
  for (int allowed : {1, 3}) {
    SCOPED_TRACE(testing::Message() << allowed << " grabs allowed");
    RunnerScene s;
    s.Play();
    s.runner->m_FailPullDownCount = allowed;
    s.Drag({0, 1});
    // Runs the grabs that must be survived. With 1 allowed the loop is skipped and the first grab
    // kills; with 3 the runner lives through two, pushed at yaw 90 and 180, and dies on the third.
    for (int grab = 1; grab < allowed; ++grab) {
      s.runner->PullEffectiveBody(*Enemy({0, 0, 0}, grab * 90.0f));
      s.Run(0.3f);
      EXPECT_FALSE(s.runner->IsDead());
    }
    EXPECT_EQ(CountCalls("state.GameFail"), 0);
    s.runner->AbsetTypeMove(AbSetType::FALL, 1);  // a running fall is cut short
    s.runner->PullEffectiveBody(*Enemy({0, 0, 0}, 0));
    EXPECT_TRUE(s.runner->IsDead());
    EXPECT_EQ(s.runner->grabCount(), allowed);
    EXPECT_FALSE(s.runner->BisMoveAniPlaying());
    EXPECT_TRUE(s.runner->inputLocked());
    EXPECT_FALSE(s.runner->fallSequence().IsActive());
    // The count was still zero before the last grab, so this shows that the failure is reported by
    // the killing grab itself, and once.
    EXPECT_EQ(CountCalls("state.GameFail"), 1);
    s.Run(1.0f);
    for (size_t i = 0; i < s.models.size(); ++i) EXPECT_TRUE(s.anim(i)->IsCurrentState("Dead")) << i;
    EXPECT_TRUE(s.runner->inputLocked());  // the cut fall never unlocks
  }
}

TEST(RunnerFinish, WinDanceStopsLocksAndSwitchesToTheWinState) {
  RunnerScene s;
  s.Play();
  // The runner is set moving first, otherwise the stopped animation checked below would prove
  // nothing about WinDance.
  s.Drag({0, 1});
  s.runner->WinDance();
  EXPECT_FALSE(s.runner->BisMoveAniPlaying());
  EXPECT_TRUE(s.runner->inputLocked());
  EXPECT_EQ(CountCalls("state.GameWin"), 1);
  s.runner->EndLightOn(true);
  EXPECT_TRUE(s.endLight->activeSelf());
  s.runner->EndLightOn(false);
  EXPECT_FALSE(s.endLight->activeSelf());
}

TEST(RunnerStart, RunInThenStartScreensAndCameraTargetIntoPlace) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1.0f / fps);
    s.runner->OnReset();
    // The offset in x and the turn of 40 degrees show what the run-in does with each: x stays at 1
    // while z goes to 10, and the turn is brought back to zero.
    s.runner->transform().SetPosition({1, 0, 0});
    s.runner->transform().SetEulerAngles({0, 40, 0});
    s.level->GameReady();
    s.Frame();
    EXPECT_FALSE(s.arrow->activeSelf());
    s.Run(1.0f);
    EXPECT_EQ(s.runner->transform().position(), (sd::Vector3{1, 0, 10}));
    EXPECT_EQ(s.runner->transform().eulerAngles(), sd::Vector3::zero());
    EXPECT_EQ(CountCalls("GameBegin.show"), 1);
    EXPECT_EQ(CountCalls("virJoyStick.show"), 1);
    EXPECT_TRUE(s.anim(0)->IsCurrentState("GameStart"));
    // The camera target arrives later than the runner, so it gets another 1.1 s before its height,
    // z and downward tilt of 23 degrees are checked.
    s.Run(1.1f);
    sd::Vector3 p = s.cameraTarget->transform().position();
    EXPECT_NEAR(p.y, 4.6f, 1e-4f);
    EXPECT_NEAR(p.z, 4, 1e-4f);
    EXPECT_LT(sd::Quaternion::Angle(s.cameraTarget->transform().rotation(), sd::Quaternion::Euler(23, 0, 0)), 0.01f);
  }
}

TEST(RunnerPhoto, PoseFrozenForOneDrawnFrameThenTheWinScreen) {
  RunnerScene s;
  s.Play();
  s.strengthTable->SetActive(true);
  // Both screens must be open beforehand: the routine has to close the capture screen and leave
  // the heads-up display hidden. Clearing the call list afterwards keeps these openings out of the
  // sequence compared at the end.
  s.ui->xianshi(UIConfig::UICaptureName);
  s.ui->xianshi(UIConfig::TopViewUIName);
  Calls().clear();
  s.runner->StartCoroutine(s.runner->IECaptureCameraWin());
  // Checked before a frame is stepped, because starting the coroutine runs it up to its first
  // wait. The table must be hidden and the pose frozen by then, or the drawn frame would show them
  // wrong.
  EXPECT_FALSE(s.strengthTable->activeSelf());
  EXPECT_EQ(s.anim(0)->speed, 0);
  sd::LogCapture log;
  s.Frame();
  EXPECT_EQ(s.anim(0)->speed, 1);
  // Nothing draws in this scene: the win screen opens without a photo (one error line), the
  // level ends, the capture screen closes and the win screen is shown again.
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GameWin.show", "UICapture.close", "GameWin.show"}));
  EXPECT_FALSE(s.ui->m_kCreateBaseUIList.back()->gameObject().activeSelf());  // the heads-up display
}

}  // namespace
}  // namespace runnertest
