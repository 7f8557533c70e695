// Jump pads and fly tools on the runner: the flight, the landing on the end point, the
// road number, the input lock and its release, the failed jump and the ride, at 20, 40
// and 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/box_collider.h"
#include "player/ani_param.h"
#include "runner_scene.h"
#include "triggers/fly_tool_triggle.h"

namespace runnertest {
namespace {

// Frames until `done` holds (at most `limit` seconds); the seconds they took.
float SecondsUntil(RunnerScene& s, const std::function<bool()>& done, float limit = 6) {
  float t = 0;
  while (!done() && t < limit) {
    s.Frame();
    t += s.dt;
  }
  return t;
}

// A runner that is running forward at `z`.
void Running(RunnerScene& s, float z = 10) {
  s.Play(z);
  s.Drag({0, 1});
  s.Frame();
}

TEST(RunnerJump, NormalJumpFliesLandsOnTheEndPointAndUnlocksHalfASecondLater) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1 / fps);
    Running(s);
    s.runner->SetChase(true);
    s.wind->SetActive(true);  // the pad shows it
    const sd::Vector3 end{2, 0.5f, 24};
    s.runner->SetJumpDataNormal(JumpType::Normal, 12, end, 3);
    EXPECT_EQ(s.runner->moveType(), MoveType::JUMPMOVE);
    EXPECT_TRUE(s.runner->inputLocked());
    EXPECT_FALSE(s.runner->BisMoveAniPlaying());
    EXPECT_FALSE(s.runner->chase());
    EXPECT_TRUE(s.anim(2)->GetBool(AniParam::i_JumpStartState));

    // Locked: the finger steers nothing while in the air.
    s.Drag({1, 0});
    EXPECT_EQ(s.runner->steering(), (sd::Vector3{0, 0, 1}));

    float flight = SecondsUntil(s, [&] { return s.runner->roadId() == 2; });
    EXPECT_NEAR(flight, 1.2f, 1.5f * s.dt);
    ASSERT_EQ(s.runner->jumpPath().size(), 100u);
    EXPECT_EQ(s.runner->jumpPath().back(), end);
    EXPECT_EQ(s.runner->transform().position(), end);
    EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
    EXPECT_FALSE(s.wind->activeSelf());
    EXPECT_FALSE(s.arrow->activeSelf());
    EXPECT_TRUE(s.runner->inputLocked());

    float locked = SecondsUntil(s, [&] { return !s.runner->inputLocked(); });
    EXPECT_NEAR(locked, 0.5f, 1.5f * s.dt);
    EXPECT_FALSE(s.anim(0)->GetBool(AniParam::i_JumpEndState));
    EXPECT_EQ(s.runner->roadId(), 2);
    EXPECT_TRUE(InState(s.anim(0), "JumpEnd") || InState(s.anim(0), "Idle"));
  }
}

TEST(RunnerJump, ArcRisesAboveBothEndsOnTheWay) {
  RunnerScene s;
  Running(s);
  s.runner->SetJumpDataNormal(JumpType::Normal, 10, {0, 0, 20}, 4);
  float highest = 0;
  bool flew = false;
  for (int i = 0; i < 60 && s.runner->roadId() == 1; ++i) {
    s.Frame();
    highest = std::max(highest, s.runner->transform().position().y);
    flew |= InState(s.anim(0), "JumpFly");
  }
  EXPECT_TRUE(flew);
  // The curve's apex is half the control point's height.
  EXPECT_NEAR(highest, 2, 0.15f);
}

TEST(RunnerJump, HardJumpFliesStraightOnDivesAndFailsTheLevel) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1 / fps);
    Running(s);
    // The end point counts only through its height.
    const sd::Vector3 start = s.runner->transform().position();
    s.runner->SetJumpDataNormal(JumpType::Hard, 12, {5, 2, 40}, 3);
    s.Run(1);
    EXPECT_EQ(CountCalls("state.GameFail"), 0);
    ASSERT_EQ(s.runner->jumpPath().size(), 100u);
    const sd::Vector3 top{start.x, 2, start.z + 12};
    EXPECT_EQ(s.runner->jumpPath().back(), top);

    float fail = 1 + SecondsUntil(s, [&] { return CountCalls("state.GameFail") == 1; });
    EXPECT_NEAR(fail, 1.2f + 1, 1.5f * s.dt);
    sd::Vector3 dived = top + (sd::Vector3{0, -3, 1}).normalized() * 10;
    EXPECT_NEAR(s.runner->transform().position().x, dived.x, 1e-3f);
    EXPECT_NEAR(s.runner->transform().position().y, dived.y, 1e-3f);
    EXPECT_NEAR(s.runner->transform().position().z, dived.z, 1e-3f);
    EXPECT_TRUE(s.anim(1)->GetBool(AniParam::i_JumpFlyFailState) || InState(s.anim(1), "JumpFail"));
    EXPECT_EQ(s.runner->moveType(), MoveType::JUMPMOVE);
    EXPECT_TRUE(s.runner->inputLocked());
    EXPECT_EQ(s.runner->roadId(), 1);
    s.Run(1);
    EXPECT_EQ(CountCalls("state.GameFail"), 1);
  }
}

TEST(RunnerJump, ResetMidFlightCancelsTheLandingAndTheUnlock) {
  RunnerScene s;
  Running(s);
  s.runner->SetJumpDataNormal(JumpType::Normal, 10, {0, 0, 20}, 3);
  s.Run(0.6f);
  s.runner->OnReset();
  s.runner->transform().SetPosition({0, 0, 10});
  s.Run(2);
  EXPECT_EQ(s.runner->roadId(), 1);
  EXPECT_EQ(s.runner->transform().position(), (sd::Vector3{0, 0, 10}));
  // A reset in the landed lock: the unlock of that jump never comes either.
  s.runner->SetJumpDataNormal(JumpType::Normal, 10, {0, 0, 20}, 3);
  s.Run(1.3f);
  ASSERT_EQ(s.runner->roadId(), 2);
  s.runner->SetMoveTouchState(true);
  test::RunnerStage(*s.runner).jumpTween().Kill();
  s.Run(1);
  EXPECT_TRUE(s.runner->inputLocked());
}

TEST(RunnerJump, APadMetInTheAirReplacesTheJump) {
  RunnerScene s;
  Running(s);
  s.runner->SetJumpDataNormal(JumpType::Normal, 10, {0, 0, 20}, 3);
  s.Run(0.6f);
  s.runner->SetJumpDataNormal(JumpType::Normal, 10, {3, 0, 30}, 3);
  s.Run(3);
  EXPECT_EQ(s.runner->roadId(), 2);
  EXPECT_EQ(s.runner->transform().position(), (sd::Vector3{3, 0, 30}));
  EXPECT_FALSE(s.runner->inputLocked());
}

// A fly tool: a carrier object with an animator on the tool controller, its trigger box a
// child at `z`, sliding to local z `moveZ`.
struct Tool {
  sd::GameObject* carrier;
  sd::Animator* animator;
  FlyToolTriggle* trigger;
};

Tool MakeTool(float z, float y, float moveZ) {
  Tool t;
  t.carrier = sd::GameObject::Create("Tool");
  t.carrier->transform().SetPosition({0, y, z});
  sd::GameObject* body = sd::GameObject::Create("Body", t.carrier);
  sd::GameObject::Create("RotorL", body);
  sd::GameObject::Create("RotorR", body);
  t.animator = t.carrier->AddComponent<sd::Animator>();
  t.animator->SetController("FlyTool");
  t.animator->SetEnabled(false);
  sd::GameObject* grip = sd::GameObject::Create("Grip", t.carrier);
  grip->SetActive(false);
  grip->transform().SetLocalPosition({0, -y + 1, 0});
  auto* box = grip->AddComponent<sd::BoxCollider>();
  box->size = {14, 6, 1};
  box->isTrigger = true;
  t.trigger = grip->AddComponent<FlyToolTriggle>();
  t.trigger->moveZ = moveZ;
  grip->SetActive(true);
  return t;
}

TEST(RunnerRide, ToolCarriesTheRunnerDropsItOneRoadOnAndUnlocks) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1 / fps);
    Tool tool = MakeTool(14, 3, 34);
    Running(s);
    s.wind->SetActive(true);
    float reach = SecondsUntil(s, [&] { return s.runner->riding(); });
    ASSERT_LT(reach, 2);
    EXPECT_EQ(s.runner->flyTool(), tool.trigger);
    EXPECT_TRUE(tool.animator->enabled());
    EXPECT_FALSE(tool.trigger->gameObject().GetComponent<sd::BoxCollider>()->enabled());
    EXPECT_TRUE(s.runner->inputLocked());
    EXPECT_FALSE(s.runner->BisMoveAniPlaying());
    EXPECT_EQ(s.camera->m_iMoveType, 3);
    EXPECT_TRUE(s.anim(0)->GetBool(AniParam::i_JumpToToolState) || InState(s.anim(0), "JumpTools"));

    s.Run(0.8f);
    sd::Vector3 p = tool.carrier->transform().position();
    EXPECT_GT(p.z, 20);
    EXPECT_LT(p.z, 28);
    EXPECT_EQ(s.runner->transform().position(), (sd::Vector3{p.x, p.y - 0.8f, p.z}));

    float ride = reach + 0.8f + SecondsUntil(s, [&] { return !s.runner->riding(); });
    EXPECT_NEAR(ride - reach, 1.55f, 1.5f * s.dt);
    EXPECT_EQ(s.runner->roadId(), 2);
    EXPECT_FLOAT_EQ(tool.carrier->transform().localPosition().z, 34);
    EXPECT_TRUE(tool.animator->GetBool("Disappear") || InState(tool.animator, "Disappear"));
    EXPECT_FALSE(s.wind->activeSelf());

    s.runner->SetChase(true);  // a group noticed the runner during the ride
    float drop = SecondsUntil(s, [&] { return s.camera->m_iMoveType != 3; });
    EXPECT_NEAR(drop, 0.35f, 1.5f * s.dt);
    EXPECT_NEAR(s.runner->transform().position().y, 0, 1e-4f);
    EXPECT_EQ(s.camera->m_iMoveType, 1);
    EXPECT_TRUE(s.runner->inputLocked());
    float locked = SecondsUntil(s, [&] { return !s.runner->inputLocked(); });
    EXPECT_NEAR(locked, 0.2f, 1.5f * s.dt);
    EXPECT_EQ(s.runner->roadId(), 2);
  }
}

TEST(RunnerRide, ToolEnteredMidJumpReplacesTheJump) {
  RunnerScene s;
  // Hung across the arc's way up, well before its end point.
  MakeTool(16, 3.5f, 30);
  Running(s);
  s.runner->SetJumpDataNormal(JumpType::Normal, 20, {0, 0, 30}, 6);
  float reach = SecondsUntil(
      s, [&] { return s.runner->riding(); }, 1.2f);
  ASSERT_LT(reach, 1.2f);
  s.Run(3);
  EXPECT_EQ(s.runner->roadId(), 2);  // the ride's road, not the jump's as well
  EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
  EXPECT_FALSE(s.runner->inputLocked());
  EXPECT_NEAR(s.runner->transform().position().y, 0, 1e-4f);
  EXPECT_NEAR(s.runner->transform().position().z, 30, 1e-3f);  // under the tool, not on the end point
  EXPECT_EQ(s.camera->m_iMoveType, 0);
}

TEST(RunnerRide, ToolFiresOnceAndARiderIgnoresASecondOne) {
  RunnerScene s;
  MakeTool(14, 3, 24);
  Tool second = MakeTool(18, 3, 40);  // on the first one's way
  Running(s);
  s.Run(2.5f);
  EXPECT_EQ(s.runner->roadId(), 2);
  EXPECT_FLOAT_EQ(second.carrier->transform().position().z, 18);
  EXPECT_TRUE(second.animator->enabled());  // any collider starts a tool's animation
  // Back through the first tool on foot: its trigger is off.
  s.runner->transform().SetPosition({0, 0, 10});
  s.Run(0.1f);
  s.runner->transform().SetPosition({0, 0, 14});
  s.Run(0.1f);
  EXPECT_FALSE(s.runner->riding());
}

TEST(RunnerRide, DeathMidDropNeverUnlocksTheRunner) {
  RunnerScene s;
  MakeTool(14, 3, 24);
  Running(s);
  SecondsUntil(s, [&] { return s.runner->riding(); });
  SecondsUntil(s, [&] { return !s.runner->riding(); });
  test::RunnerStage(*s.runner).grabs(s.runner->m_FailPullDownCount - 1);
  s.runner->PullEffectiveBody(s.runner->gameObject());
  ASSERT_TRUE(s.runner->IsDead());
  s.Run(1);
  EXPECT_TRUE(s.runner->inputLocked());
  EXPECT_EQ(s.camera->m_iMoveType, 3);  // no touchdown
  EXPECT_GT(s.runner->transform().position().y, 2);
}

TEST(RunnerRide, ResetMidRideLeavesTheRunnerFreeForTheNextLevel) {
  RunnerScene s;
  Tool tool = MakeTool(14, 3, 30);
  Running(s);
  SecondsUntil(s, [&] { return s.runner->riding(); });
  s.runner->OnReset();
  sd::DestroyImmediate(tool.carrier);  // the old level goes
  EXPECT_FALSE(s.runner->riding());
  MakeTool(14, 3, 24);
  s.runner->transform().SetPosition({0, 0, 10});
  s.Play(10);
  s.Drag({0, 1});
  EXPECT_LT(SecondsUntil(s, [&] { return s.runner->riding(); }), 2);
}

// A stick held still sends no drags: a finger kept off the centre through a landing's lock
// runs again the moment the lock lifts, while a lifted finger leaves the runner standing.
TEST(RunnerJump, AStickHeldThroughTheLockRunsAgainWhenItLifts) {
  struct Case {
    const char* name;
    bool ride;  // a fly tool instead of a jump pad
    bool keepHolding;
  };
  const Case cases[] = {
      {"jump, held", false, true},
      {"jump, lifted", false, false},
      {"ride, held", true, true},
      {"ride, lifted", true, false},
  };
  for (const Case& c : cases)
    for (float fps : kFrameRates) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << fps << " fps");
      RunnerScene s(1 / fps);
      s.Play(10);
      if (c.ride) MakeTool(14, 3, 30);
      s.HoldStick({0.6f, 0.8f});
      s.Frame();
      ASSERT_TRUE(s.runner->BisMoveAniPlaying());
      if (!c.ride) s.runner->SetJumpDataNormal(JumpType::Normal, 12, {2, 0, 24}, 3);
      ASSERT_LT(SecondsUntil(s, [&] { return s.runner->inputLocked(); }), 2);
      if (!c.keepHolding) s.LiftStick();
      SecondsUntil(s, [&] { return !s.runner->inputLocked(); });
      ASSERT_FALSE(s.runner->inputLocked());
      const sd::Vector3 unlockedAt = s.runner->transform().position();
      s.Run(0.5f);
      const float moved = sd::Vector3::Distance(s.runner->transform().position(), unlockedAt);
      EXPECT_EQ(s.runner->BisMoveAniPlaying(), c.keepHolding);
      if (c.keepHolding)
        EXPECT_GT(moved, 2.0f);  // running, not waiting for the finger to wiggle
      else
        EXPECT_LT(moved, 0.01f);
    }
}

}  // namespace
}  // namespace runnertest
