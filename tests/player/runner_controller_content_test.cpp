// The runner's animation controller answers to the whole shared name table and has every
// state the runner's commands jump to.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "player/ani_param.h"
#include "runner_scene.h"

namespace runnertest {
namespace {

// Parameters are looked up by the hash of their name, so the spelling in the controller must match
// the table letter for letter. That includes GliverFly, which the last check ties to its constant.
TEST(RunnerControllerContent, HasEveryParameterOfTheTable) {
  RunnerScene s;
  const sd::Animator* a = s.anim(0);
  ASSERT_NE(a->runtimeController(), nullptr);
  for (const char* name :
       {"Dead",    "Accelet", "Death",    "Idle",      "GameStart", "IdleStatue", "Walk",         "Move",
        "Speed",   "Hit",     "Dance",    "Abset",     "AbsetType", "Attack",     "AttackEnd",    "JumpStart",
        "JumpEnd", "JumpFly", "JumpFail", "JumpTools", "PullDown",  "GliverFly",  "GliverFlyEnd", "Capture"}) {
    if (std::string(name) == "GameStart") continue;  // a state only
    EXPECT_TRUE(a->HasParameter(sd::AnimHash(name))) << name;
  }
  EXPECT_EQ(AniParam::i_GliderFlyState, sd::AnimHash("GliverFly"));
}

// Play must enter the state at once, with no frame in between. The log is captured after the scene
// is built, so errors counted here come from these calls.
TEST(RunnerControllerContent, HasEveryStateTheCommandsJumpTo) {
  RunnerScene s;
  sd::Animator* a = s.anim(0);
  sd::LogCapture log;
  for (const char* state : {"Idle", "Move", "Walk", "GameStart", "Hit", "Capture", "Dead", "Death", "IdleStatue"}) {
    a->Play(state);
    EXPECT_TRUE(a->IsCurrentState(state)) << state;
  }
  EXPECT_TRUE(log.errors().empty());
}

// The speed given to PlayeMoveAni selects the running state, and each one must also find its way
// back to Idle. A new scene per case keeps one gait from being reached through another.
TEST(RunnerControllerContent, SpeedPicksTheGait) {
  struct Case {
    float speed;
    const char* state;
  };
  for (const Case& c : {Case{0, "Walk"}, Case{0.5f, "SlowRun"}, Case{1, "Move"}, Case{1.5f, "ShieldRun"}}) {
    SCOPED_TRACE(c.state);
    RunnerScene s;
    s.Play();
    s.runner->PlayeMoveAni(c.speed);
    // Half a second gives the transition time to finish before the state is read.
    s.Run(0.5f);
    EXPECT_TRUE(s.anim(0)->IsCurrentState(c.state));
    s.runner->PlayerIdleAni();
    s.Run(0.5f);
    EXPECT_TRUE(s.anim(0)->IsCurrentState("Idle"));
  }
}

}  // namespace
}  // namespace runnertest
