// The attack: where the leap goes, its timeline from the trigger to the chase, a caught
// runner, and the knock-away by the shield.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemy_scene.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "player/ani_param.h"

namespace enemytest {
namespace {

using A = EnemyActionType;

// A standing guard at `guardAt` told to attack, with the runner at `runnerAt`; returns the
// guard's position just before the leap.
sd::Vector3 AttackFrom(EnemyScene& s, EnemyAi* guard, sd::Vector3 runnerAt) {
  s.Arm();
  s.level->SetGameState(GameStatues::START);  // nobody notices anything meanwhile
  s.Run(0.2f);
  s.PlaceRunner(runnerAt);
  guard->SetAiActionState(A::ATTACK);
  s.level->SetGameState(GameStatues::PLAY);
  s.Run(0.5f);
  EXPECT_TRUE(guard->lungePath().empty());
  return guard->transform().position();
}

TEST(EnemyLeap, TargetByWhereTheRunnerIsAndWhetherItStands) {
  struct Case {
    const char* name;
    sd::Vector3 guard, runner;
    std::function<void(CharactorController&)> state;
    // The arc's length from the guard's position E, given the runner's position R and facing.
    std::function<void(float length, sd::Vector3 e, sd::Vector3 r, sd::Vector3 rf)> check;
  };
  const Case cases[] = {
      {"StandingRunnerAheadGetsTheAttackDistanceTimesADraw",
       {0, 0, 40},
       {0, 0, 38},
       nullptr,
       [](float d, sd::Vector3, sd::Vector3, sd::Vector3) {
         EXPECT_GE(d, 2.5f * 0.8f - 1e-3f);
         EXPECT_LE(d, 2.5f * 1.5f + 1e-3f);
       }},
      {"BeyondTheCourseEdgeItJumpsStraightAtTheRunner",
       {6, 0, 40},
       {6.4f, 0, 39},
       nullptr,
       [](float d, sd::Vector3 e, sd::Vector3 r, sd::Vector3) { EXPECT_NEAR(d, sd::Vector3::Distance(e, r), 1e-3f); }},
      {"RunnerDownIsJumpedOnOneStepAheadOfIt",
       {0, 0, 40},
       {0, 0, 37},
       [](CharactorController& c) { test::RunnerStage(c).fallPlaying(true); },
       [](float d, sd::Vector3 e, sd::Vector3 r, sd::Vector3 rf) {
         EXPECT_NEAR(d, sd::Vector3::Distance(e, r + rf), 1e-3f);
       }},
      {"DeadRunnerLikewise",
       {0, 0, 40},
       {1, 0, 37},
       [](CharactorController& c) { test::RunnerStage(c).dead(true); },
       [](float d, sd::Vector3 e, sd::Vector3 r, sd::Vector3 rf) {
         EXPECT_NEAR(d, sd::Vector3::Distance(e, r + rf), 1e-3f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int seed = 1; seed <= 3; ++seed) {
      sd::Random::Seed(static_cast<uint32_t>(seed));
      EnemyScene s;
      EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), c.guard);
      ASSERT_TRUE(guard);
      sd::Vector3 e = AttackFrom(s, guard, c.runner);
      if (c.state) c.state(*s.runner);
      s.Run(0.15f);  // the leap starts 0.6 s after the trigger
      const auto& path = guard->lungePath();
      ASSERT_EQ(path.size(), 50u);
      sd::Vector3 r = s.runner->transform().position();
      sd::Vector3 end = path.back();
      // The arc runs along the guard's facing toward the runner, 0.8 high in its middle.
      sd::Vector3 toward = r - e;
      float length = sd::Vector3::Distance(e, end);
      c.check(length, e, r, s.runner->transform().forward());
      if (length > 0.1f) {
        EXPECT_GT(sd::Vector3::Dot((end - e).normalized(), toward.normalized()), 0.99f);
      }
      EXPECT_NEAR(path[24].y - (e.y + (end.y - e.y) * 0.5f), 0.8f, 0.05f);
    }
  }
}

TEST(EnemyAttack, WindUpLeapRecoveryAndBackToTheChase) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    EnemyScene s(1.0f / fps);
    EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), {0, 0, 40});
    ASSERT_TRUE(guard);
    sd::GameObject* grab = guard->settings.m_kFlyTriggle.get();
    ASSERT_TRUE(grab);
    sd::Vector3 e = AttackFrom(s, guard, {0, 0, 38.5f});  // 0.5 s since the trigger
    EXPECT_EQ(guard->state().m_kCurrentAnimationType, EnemyAnimationType::ATTACK);
    EXPECT_TRUE(guard->state().isAttacking);
    EXPECT_FALSE(grab->activeSelf());
    sd::Animator* a = guard->m_kAnimator.get();
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->IsCurrentState("Attack") || a->nextStateId() == sd::AnimHash("Attack"));

    s.Run(0.3f);  // the leap is under way, grab volume out
    EXPECT_TRUE(grab->activeSelf());
    EXPECT_GT(guard->transform().position().y, e.y + 0.1f);
    s.Run(0.35f);  // landed
    EXPECT_EQ(guard->state().m_kCurrentAction, A::ATTACK);
    EXPECT_NEAR(sd::Vector3::Distance(guard->transform().position(), guard->lungePath().back()), 0, 1e-3f);
    EXPECT_NEAR(guard->transform().localEulerAngles().x, 0, 1e-3f);  // levelled
    EXPECT_TRUE(grab->activeSelf());                                 // it stays out after the leap
    EXPECT_TRUE(a->IsCurrentState("AttackEnd") || a->nextStateId() == sd::AnimHash("AttackEnd"));

    s.Run(0.55f);  // 1.7 s after the trigger: still getting up
    EXPECT_EQ(guard->state().m_kCurrentAction, A::ATTACK);
    s.Run(0.45f);  // 2.15 s: the recovery is over
    EXPECT_NE(guard->state().m_kCurrentAction, A::ATTACK);
    EXPECT_FALSE(a->GetBool(AniParam::i_AttackState));
  }
}

// Two attacks in a row on a runner that stands next to the guard, frame by frame: each
// wind-up lasts its 0.6 s from its own ATTACK, and after each recovery the guard rests 0.3 s
// in the chase before it may wait to attack again.
TEST(EnemyAttack, RestsAfterEachRecoveryAndWindsUpAgainInFull) {
  constexpr float kWindUp = 0.6f, kRest = 0.3f;
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    EnemyScene s(1.0f / fps);
    const float dt = s.dt;
    EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), {0, 0, 40});
    ASSERT_TRUE(guard);
    AttackFrom(s, guard, {0, 0, 38.5f});
    // Times of: entering ATTACK, the leap, entering CHASE, leaving it; twice.
    std::vector<float> attack, leap, chase, rested;
    attack.push_back(-0.5f);  // AttackFrom ran 0.5 s since the trigger
    A was = guard->state().m_kCurrentAction;
    std::vector<sd::Vector3> path = guard->lungePath();
    for (float t = 0; t < 6 && rested.size() < 2; t += dt) {
      s.Frame();
      const A now = guard->state().m_kCurrentAction;
      if (now != was) {
        if (now == A::ATTACK) attack.push_back(t);
        if (now == A::CHASE) chase.push_back(t);
        if (was == A::CHASE) rested.push_back(t);
      }
      if (guard->lungePath() != path) leap.push_back(t), path = guard->lungePath();
      was = now;
    }
    ASSERT_EQ(rested.size(), 2u) << "two recoveries, each followed by a rest";
    ASSERT_GE(attack.size(), 2u);
    ASSERT_GE(leap.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(testing::Message() << "attack " << i + 1);
      EXPECT_GE(leap[i] - attack[i], kWindUp - dt * 1.5f) << "no stale timer cuts the wind-up short";
      EXPECT_LE(leap[i] - attack[i], kWindUp + dt * 1.5f);
      EXPECT_GE(rested[i] - chase[i], kRest - dt * 0.5f) << "the guard rests before it goes for the runner";
      EXPECT_LE(rested[i] - chase[i], kRest + dt * 2.5f);
      EXPECT_GT(chase[i], leap[i]);
    }
    EXPECT_GT(attack[1], rested[0]);
  }
}

TEST(EnemyAttack, ACaughtRunnerIsNotLetGo) {
  EnemyScene s;
  EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), {0, 0, 40});
  ASSERT_TRUE(guard);
  AttackFrom(s, guard, {0, 0, 38.5f});
  test::RunnerStage(*s.runner).dead(true);
  s.Run(0.5f);  // landed on the runner
  sd::Vector3 landed = guard->transform().position();
  s.Run(3);
  EXPECT_EQ(guard->state().m_kCurrentAction, A::ATTACK);
  EXPECT_LT(sd::Vector3::Distance(guard->transform().position(), landed), 1e-3f);
  EXPECT_FALSE(guard->m_kAnimator->IsCurrentState("AttackEnd"));
}

TEST(EnemyAttack, TheAttackTimerSetsScaleOne) {
  EnemyScene s;
  EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), {0, 0, 40});
  ASSERT_TRUE(guard);
  guard->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
  AttackFrom(s, guard, {0, 0, 38.5f});
  EXPECT_FLOAT_EQ(guard->transform().localScale().x, 1.3f);
  s.Run(0.15f);
  EXPECT_EQ(guard->transform().localScale(), sd::Vector3::one());
}

TEST(EnemyKnockAway, ThrownBackAndUpThenHiddenAndInertUntilReset) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    EnemyScene s(1.0f / fps);
    EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::ACTION), {0, 0, 40});
    ASSERT_TRUE(guard);
    s.Arm(30);
    s.Run(0.3f);  // chasing, agent on
    ASSERT_EQ(guard->state().m_kCurrentAction, A::CHASE);
    guard->settings.m_kFlyTriggle->SetActive(true);
    sd::Vector3 e = guard->transform().position();
    sd::Vector3 f = guard->transform().forward();
    guard->AttackDead();
    EXPECT_TRUE(guard->dead());
    EXPECT_FALSE(guard->m_kAnimator->enabled());
    EXPECT_FALSE(guard->settings.m_kFlyTriggle->activeSelf());
    s.Run(1.0f + 0.5f / fps);
    sd::Vector3 moved = guard->transform().position() - e;
    float back = -sd::Vector3::Dot(sd::Vector3{moved.x, 0, moved.z}, sd::Vector3{f.x, 0, f.z}.normalized());
    EXPECT_NEAR(back, std::round(back), 0.05f);  // a whole number of units
    EXPECT_GE(back, 20 - 0.05f);
    EXPECT_LE(back, 24 + 0.05f);
    EXPECT_GE(moved.y, 10 - 0.05f);
    EXPECT_LE(moved.y, 15 + 0.05f);
    EXPECT_TRUE(guard->gameObject().activeSelf());
    EXPECT_EQ(guard->state().m_kCurrentAction, A::CHASE);  // the state machine stopped
    s.Run(1.0f);
    EXPECT_FALSE(guard->gameObject().activeSelf());

    guard->OnReset();
    EXPECT_FALSE(guard->dead());
    EXPECT_TRUE(guard->m_kAnimator->enabled());
    EXPECT_FALSE(guard->gameObject().activeSelf());  // a new level brings new guards
  }
}

}  // namespace
}  // namespace enemytest
