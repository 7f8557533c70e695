// The runner's time-dependent rules at several frame rates (slow countdown, fall and its
// lock, progress, camera target) and its reset.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "player/ani_param.h"
#include "runner_scene.h"

namespace runnertest {
namespace {

using AbSet = AbSetType;

// A mouse held still sends no drag: the slow state's speed is taken as it starts and ends.
TEST(RunnerSlow, CountsDownOnGameTimeAndTakesItsSpeedWithoutADrag) {
  // Each rate gets its own scene, since a countdown that counted frames instead of seconds could
  // pass at one rate and fail at the others.
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1.0f / fps);
    s.Play();
    s.Drag({0, 1});
    s.runner->AbsetTypeMove(AbSet::SLOW, 1.0f);
    EXPECT_EQ(s.runner->moveType(), MoveType::ABSET_SLOW);
    EXPECT_TRUE(s.runner->AbsetVisitActive());
    EXPECT_TRUE(s.oil->activeSelf());
    EXPECT_TRUE(s.oil->GetComponent<sd::ParticleEffect>()->isPlaying());
    EXPECT_FLOAT_EQ(s.runner->speed(), 3);  // no drag since the contact
    EXPECT_FLOAT_EQ(s.anim(0)->GetFloat(AniParam::i_SpeedState), 0.5f);
    s.Drag({0, 1});
    EXPECT_FLOAT_EQ(s.runner->speed(), 3);

    // At 20 fps this is 20 frames of 0.05 s. The loop below runs 19 of them, 0.95 s in all, so the
    // slow state must still hold.
    const int frames = static_cast<int>(std::lround(fps));  // one second
    for (int i = 0; i < frames - 1; ++i) s.Frame();
    EXPECT_EQ(s.runner->moveType(), MoveType::ABSET_SLOW);
    EXPECT_FLOAT_EQ(s.runner->speed(), 3);
    // Two frames rather than one: summing 1/fps in floats may miss 1 by a rounding residue, which
    // would leave the state alive on the exact frame.
    s.Frame();
    s.Frame();
    EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
    EXPECT_FLOAT_EQ(s.runner->speed(), 10);  // held still: back to the run speed all the same
    EXPECT_FLOAT_EQ(s.anim(0)->GetFloat(AniParam::i_SpeedState), 1);

    // Used up exactly, to the last bit, on the second frame: it ends there.
    s.runner->AbsetTypeMove(AbSet::SLOW, 2 * s.dt);
    // Doubling a float is exact, so 2 * dt less dt twice is 0 at each of the rates. A rule that
    // waited for the time to drop below zero would keep the state for a third frame.
    s.Frame();
    EXPECT_EQ(s.runner->moveType(), MoveType::ABSET_SLOW);
    s.Frame();
    EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
  }
}

// A runner that stops on the oil (finger lifted) starts again from its next drag, which
// takes the speed of the state it is in by then.
TEST(RunnerSlow, AStandingRunnerTakesTheSpeedWithItsNextDrag) {
  RunnerScene s;
  s.Play();
  s.Drag({0, 1});
  s.runner->AbsetTypeMove(AbSet::SLOW, 0.1f);
  s.runner->OnUpState({});
  // Written past the rules, so that any later write to the speed, whether on the slow state's end
  // or on a frame, shows up as a value other than -7.
  test::RunnerStage(*s.runner).speed(-7);  // a marker no rule writes
  s.runner->SetBisMoveAniPlaying(false);
  // 12 frames of 0.025 s are 0.3 s, well past the 0.1 s slow time, so the state ends while the
  // runner stands.
  for (int i = 0; i < 12; ++i) s.Frame();
  EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
  EXPECT_FLOAT_EQ(s.runner->speed(), -7);  // standing: nothing to slow or speed up
  s.Drag({0, 1});
  EXPECT_FLOAT_EQ(s.runner->speed(), 10);
}

TEST(RunnerSlow, ObstacleAnimationPlaysOnEveryModel) {
  RunnerScene s;
  s.Play();
  s.Drag({0, 1});
  s.runner->AbsetTypeMove(AbSet::SLOW, 1.0f);
  s.Frame();
  // One frame in, an animator may still be blending, so InState also accepts Stumble as the state
  // being faded into.
  for (size_t i = 0; i < s.models.size(); ++i) EXPECT_TRUE(InState(s.anim(i), "Stumble")) << i;
}

TEST(RunnerObstacle, ReactionByTypeOnlyWhileRunningAndAlive) {
  struct Case {
    const char* name;
    AbSet type;
    bool moving, dead;
    // Whether the contact is taken up at all: it is compared with both the visit flag and the
    // animator parameter.
    bool reacts;
    MoveType after;
    // The oil shows for SLOW alone. The locked column is checked twice, against the input lock and
    // against the fall sequence, because a fall starts both together.
    bool oil, locked;
  };
  const Case cases[] = {
      {"Normal", AbSet::Normal, true, false, true, MoveType::NORMAL, false, false},
      {"JUMP", AbSet::JUMP, true, false, true, MoveType::NORMAL, false, false},
      {"SLOW", AbSet::SLOW, true, false, true, MoveType::ABSET_SLOW, true, false},
      {"FALL", AbSet::FALL, true, false, true, MoveType::NORMAL, false, true},
      {"FALL standing", AbSet::FALL, false, false, false, MoveType::NORMAL, false, false},
      {"SLOW standing", AbSet::SLOW, false, false, false, MoveType::NORMAL, false, false},
      {"SLOW dead", AbSet::SLOW, true, true, false, MoveType::NORMAL, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each row keeps a lock or slow state of one case from leaking into the
    // next.
    RunnerScene s;
    s.Play();
    s.runner->SetBisMoveAniPlaying(c.moving);
    test::RunnerStage(*s.runner).dead(c.dead);
    // No frame is stepped after this call, so the checks see its immediate effect: the 2 s have
    // not begun to run down and no animator has consumed its trigger.
    s.runner->AbsetTypeMove(c.type, 2.0f);
    EXPECT_EQ(s.runner->AbsetVisitActive(), c.reacts);
    EXPECT_EQ(s.runner->moveType(), c.after);
    EXPECT_EQ(s.oil->activeSelf(), c.oil);
    EXPECT_EQ(s.runner->inputLocked(), c.locked);
    EXPECT_EQ(s.runner->fallPlaying(), c.locked);
    // A fall raises its own parameter and the other types share one. Reading model 1 rather than
    // model 0 also shows that the parameters reach a model that is not leading.
    bool trigger = c.type == AbSet::FALL ? s.anim(1)->GetBool(AniParam::i_PullDownState)
                                         : s.anim(1)->GetBool(AniParam::i_AbsetTriggleState);
    EXPECT_EQ(trigger, c.reacts);
  }
}

TEST(RunnerFall, PushedThreeUnitsAlongItsFacingThroughWallsAndLockedForOnePointThreeSeconds) {
  struct Facing {
    const char* name;
    sd::Vector2 drag;
    sd::Vector3 push;  // the runner's forward after that drag (its sideways part halved)
  };
  // For a drag of (-1, -1), halving the sideways part gives (-0.5, 0, -1), whose length is
  // sqrt(1.25), about 1.118. Dividing by it gives a push of about (-0.447, 0, -0.894).
  const float d = 1 / std::sqrt(1.25f);
  const Facing facings[] = {
      {"ahead", {0, 1}, {0, 0, 1}},
      {"sideways", {1, 0}, {1, 0, 0}},
      {"back_left", {-1, -1}, {-0.5f * d, 0, -d}},
  };
  for (const Facing& f : facings) {
    for (float fps : kFrameRates) {
      SCOPED_TRACE(testing::Message() << f.name << " at " << fps << " fps");
      RunnerScene s(1.0f / fps, 0);  // no models: only the sequence ends the lock
      s.Play(0);
      auto* wall = sd::GameObject::Create("Wall")->AddComponent<sd::BoxCollider>();
      // The wall is centred 2.5 units along the push and is 0.5 thick, so it spans 2.25 to 2.75.
      // At 20 fps the runner dragged ahead starts the fall at 0.5 and must end at 3.5, beyond the
      // wall. A push that respected colliders would stop short of it.
      wall->size = {20, 4, 0.5f};
      wall->transform().SetRotation(sd::Quaternion::LookRotation(f.push));
      wall->transform().SetPosition(f.push * 2.5f + sd::Vector3{0, 1, 0});
      s.Drag(f.drag);
      // One frame turns the runner to the dragged direction before the fall, which pushes along
      // its facing. The start position is taken after this step because the frame also moves it.
      s.Frame();
      sd::Vector3 p0 = s.runner->transform().position();

      s.runner->AbsetTypeMove(AbSet::FALL, 1);
      EXPECT_TRUE(s.runner->inputLocked());
      EXPECT_TRUE(s.runner->fallPlaying());
      EXPECT_FALSE(s.runner->BisMoveAniPlaying());
      EXPECT_FALSE(s.joystickBackground->activeSelf());
      EXPECT_TRUE(s.hitEffect->gameObject().activeSelf());
      EXPECT_TRUE(s.hitEffect->isPlaying());
      EXPECT_EQ(s.hitEffect->transform().localPosition(), (sd::Vector3{0.16f, -2.33f, 0.35f}));

      // The drag turned by a quarter, so it differs from the current steering in each of the
      // facings. Steering keeps the raw drag, without the halved sideways part.
      s.Drag({-f.drag.y, f.drag.x});  // locked: ignored
      EXPECT_EQ(s.runner->steering(), (sd::Vector3{f.drag.x, 0, f.drag.y}));
      // The whole push has to be over within this second, while the lock goes on.
      s.Run(1.0f);
      sd::Vector3 p = s.runner->transform().position();
      EXPECT_NEAR(p.x, p0.x + 3 * f.push.x, 1e-4f);
      EXPECT_NEAR(p.z, p0.z + 3 * f.push.z, 1e-4f);
      // The checks bracket the 1.3 s lock: still held after 1.2 s, gone after 1.35 s.
      s.Run(0.2f);
      EXPECT_TRUE(s.runner->inputLocked());
      s.Run(0.15f);
      EXPECT_FALSE(s.runner->inputLocked());
      EXPECT_FALSE(s.runner->fallPlaying());
    }
  }
}

TEST(RunnerFall, StandUpEventEndsTheLockBeforeTheSequence) {
  RunnerScene s;
  s.Play();
  s.Drag({0, 1});
  s.Frame();
  s.runner->AbsetTypeMove(AbSet::FALL, 1);
  s.Frame();
  EXPECT_TRUE(InState(s.anim(0), "FallDown"));
  float t = 0;
  // The 2 s bound makes a lock that is not released fail the checks below instead of looping
  // forever.
  while (s.runner->inputLocked() && t < 2) {
    s.Frame();
    t += s.dt;
  }
  EXPECT_FALSE(s.runner->inputLocked());
  // Release before 1.3 s shows that the animation ended the lock, since the sequence alone holds
  // it for 1.3 s. The lower bound rules out a release early in the fall.
  EXPECT_GT(t, 1.0f);
  EXPECT_LT(t, 1.3f);
  EXPECT_TRUE(s.runner->fallPlaying());  // the sequence still owns this one
  s.Run(0.1f);
  EXPECT_FALSE(s.runner->fallPlaying());
}

TEST(RunnerProgress, ReportedAgainstTheStartOnlyWhileMoving) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1.0f / fps);
    s.Play(10);
    s.Drag({0, 1});
    s.Run(1.0f);
    float z = s.runner->transform().position().z;
    EXPECT_NEAR(z, 20, 0.01f);
    // The level runs from z 10 to z 110, so the divisor is 100: at z 20 the bar reads (20 - 10) /
    // 100 = 0.1.
    EXPECT_FLOAT_EQ(s.progressBar->fillAmount, (z - 10) / 100);
    s.Release();
    // Emptied by hand, so that a single report from the standing runner would fill it again and
    // fail the check.
    s.progressBar->fillAmount = 0;
    s.Run(0.5f);
    EXPECT_FLOAT_EQ(s.progressBar->fillAmount, 0);  // standing: nothing reported
  }
}

TEST(RunnerProgress, WalkingBackwardsRaisesItToo) {
  RunnerScene s;
  s.Play(10);
  s.Drag({0, -1});
  s.Run(0.5f);
  EXPECT_NEAR(s.runner->transform().position().z, 5, 0.01f);
  // The bar takes the distance from the start without its sign: from z 10 to z 5 is 5 of 100
  // units, hence 0.05 and not -0.05.
  EXPECT_NEAR(s.progressBar->fillAmount, 0.05f, 1e-4f);
}

TEST(RunnerCameraTarget, FollowsWithoutSmoothingInPlayOnly) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1.0f / fps);
    s.Play();
    s.Drag({0.5f, 1});
    for (int i = 0; i < 10; ++i) {
      s.Frame();
      sd::Vector3 want = s.runner->transform().position() + sd::Vector3{0, 4.6f, -6};
      // The comparison is exact on purpose, as any smoothing would leave the target behind on some
      // frame. ASSERT stops at the first such frame rather than reporting the ones after it.
      ASSERT_EQ(s.cameraTarget->transform().position(), want) << "frame " << i;
    }
    s.level->SetGameState(GameStatues::END);
    sd::Vector3 held = s.cameraTarget->transform().position();
    // The runner is flagged as moving, so the held target is down to the END state and not to a
    // standing runner.
    s.runner->SetBisMoveAniPlaying(true);
    s.Run(0.5f);
    EXPECT_EQ(s.cameraTarget->transform().position(), held);
  }
}

TEST(RunnerReset, EveryStateBackToTheLevelStart) {
  RunnerScene s;
  CharactorController& r = *s.runner;
  // The fields are set to values that differ from the ones expected after the reset, so a field
  // that OnReset forgets fails its check.
  test::RunnerStage(r)
      .moveType(MoveType::FLYMOVE)
      .playerType(PlayerType::MASK)
      .buffType(PlayerBuffType::BUFF)
      .dead(true)
      .inObstacle(true)
      .firstTouchDone(true)
      .fallPlaying(true)
      .slowTimeLeft(4)
      .grabs(2)
      .road(3)
      .pickupTimeLeft(5);
  r.SetBisMoveAniPlaying(true);
  r.SetMoveTouchState(true);
  r.SetChase(true);
  s.joystick->SetActivatedAxes(1);
  s.catchBody->SetActive(false);
  s.defineBody->SetActive(true);
  s.capturePoint->SetActive(true);
  s.endLight->SetActive(true);
  s.strengthTable->SetActive(true);
  s.mesh(2)->SetActive(true);
  s.anim(0)->SetBool(AniParam::i_DeadHash, true);
  s.anim(0)->SetBool(AniParam::i_AcceletState, true);
  // A trigger left pending would fire after the restart. The check below reads it back with
  // GetBool to see that the reset cleared it.
  s.anim(0)->SetTrigger(AniParam::i_HitState);
  s.anim(0)->applyRootMotion = true;
  s.anim(0)->speed = 0;

  r.OnReset();

  EXPECT_EQ(r.moveType(), MoveType::NORMAL);
  EXPECT_EQ(r.playerType(), PlayerType::NORMAL);
  EXPECT_EQ(r.buffType(), PlayerBuffType::NORMAL);
  EXPECT_FALSE(r.IsDead() || r.AbsetVisitActive() || r.BisMoveAniPlaying() || r.firstTouchDone() || r.fallPlaying());
  EXPECT_FALSE(r.inputLocked());
  EXPECT_EQ(r.slowTimeLeft(), 0);
  EXPECT_EQ(r.grabCount(), 0);
  EXPECT_EQ(r.roadId(), 1);
  EXPECT_EQ(r.pickupTimeLeft(), 0);
  EXPECT_FALSE(r.chase());
  // Taken from the level's points: end z 110 less start z 10.
  EXPECT_FLOAT_EQ(r.totalDistance(), 100);
  EXPECT_EQ(s.joystick->activatedAxes, sd::JoystickAxes::Both);
  EXPECT_TRUE(s.catchBody->activeSelf());
  EXPECT_FALSE(s.defineBody->activeSelf() || s.capturePoint->activeSelf() || s.endLight->activeSelf() ||
               s.strengthTable->activeSelf());
  // The default look: only model 0's mesh shows, and its animator leads.
  EXPECT_TRUE(s.mesh(0)->activeSelf());
  EXPECT_FALSE(s.mesh(1)->activeSelf());
  EXPECT_TRUE(r.isCheckBody(s.mesh(0)));
  EXPECT_FALSE(r.isCheckBody(s.mesh(1)));
  EXPECT_EQ(r.currentAnimator(), s.anim(0));
  EXPECT_EQ(r.currentPlayerRoot(), s.models[0]->GetComponent<PlayerRoot>());
  EXPECT_FALSE(s.anim(0)->applyRootMotion);
  EXPECT_EQ(s.anim(0)->speed, 1);
  EXPECT_FALSE(s.anim(0)->GetBool(AniParam::i_DeadHash));
  EXPECT_FALSE(s.anim(0)->GetBool(AniParam::i_AcceletState));
  EXPECT_FALSE(s.anim(0)->GetBool(AniParam::i_HitState));
  EXPECT_TRUE(s.anim(0)->GetBool(AniParam::i_IdleState));
}

TEST(RunnerReset, SameModelAgainHidesItsShieldAndGlider) {
  RunnerScene s;
  s.runner->OnReset();
  PlayerRoot* root = s.models[0]->GetComponent<PlayerRoot>();
  root->m_shield->SetActive(true);
  root->m_glider->SetActive(true);
  // The second reset picks the model that is already current, so hiding the attachments must not
  // depend on the model having changed.
  s.runner->OnReset();
  EXPECT_FALSE(root->m_shield->activeSelf());
  EXPECT_FALSE(root->m_glider->activeSelf());
}

TEST(RunnerReset, WithoutModelsLogsTheIndexErrorAndShowsNoMesh) {
  RunnerScene s(1.0f / 40, 0);
  sd::LogCapture log;
  s.runner->OnReset();
  // The text is matched as the controller spells it, so a change of wording there has to be made
  // here too.
  EXPECT_EQ(log.Count("CharatorController==>ResetCharactor---->this charactor index is arrge!"), 1);
  EXPECT_EQ(s.runner->currentAnimator(), nullptr);
  // With no model chosen there is no mesh to match, and a null argument must not count as equal to
  // that missing mesh.
  EXPECT_FALSE(s.runner->isCheckBody(nullptr));
}

}  // namespace
}  // namespace runnertest
