// The random-pose state behaviour: 1 to count - 1 on each entry, 4 while shielded.
#include "player/ani_random.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/anim/anim_assets.h"
#include "platform/core/random.h"
#include "runner_scene.h"

namespace runnertest {
namespace {

// Builds an animator from a small JSON controller with a plain Rest state and a Posing state that
// carries the behaviour under test. The tests play Rest and then Posing to cause a fresh entry,
// and compare the Pose parameter with the index the behaviour keeps. With a count of 4, ordinary
// draws range from 1 to 3.
sd::Animator* PoseAnimator() {
  sd::Json doc = sd::Json::parse(R"({
    "parameters": [{"name": "Pose", "type": "int"}],
    "layers": [{"name": "Base", "defaultState": "Rest", "states": [
      {"name": "Rest"},
      {"name": "Posing", "behaviours": [{"type": "AniRandom", "parameter": "Pose", "count": 4}]}]}]})");
  auto ctl = sd::AnimAssets::ControllerFromJson(doc, "pose.controller.json");
  EXPECT_TRUE(ctl.ok()) << ctl.error;
  auto* a = sd::GameObject::Create("Target")->AddComponent<sd::Animator>();
  a->SetController(ctl.value);
  return a;
}

TEST(AniRandom, DrawsEveryPoseFromOneToCountMinusOne) {
  RunnerScene s;
  s.Play();
  // A fixed seed keeps the 60 draws, and so the set of poses seen, the same on each run.
  sd::Random::Seed(7);
  sd::Animator* a = PoseAnimator();
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    a->Play("Rest");
    a->Play("Posing");
    int pose = a->GetInteger("Pose");
    ASSERT_GE(pose, 1);
    ASSERT_LE(pose, 3);
    EXPECT_EQ(a->GetBehaviour<AniRandom>()->m_currentRondomIndex, pose);
    seen.insert(pose);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(AniRandom, ShieldedRunnerAlwaysGetsTheFourthPose) {
  RunnerScene s;
  s.Play();
  sd::Animator* a = PoseAnimator();
  a->Play("Posing");
  int before = a->GetBehaviour<AniRandom>()->m_currentRondomIndex;
  test::RunnerStage(*s.runner).playerType(PlayerType::DEFINE);
  a->Play("Rest");
  a->Play("Posing");
  EXPECT_EQ(a->GetInteger("Pose"), 4);
  // The shielded entry writes 4 to the parameter only; the index of the last draw stays untouched.
  EXPECT_EQ(a->GetBehaviour<AniRandom>()->m_currentRondomIndex, before);
}

}  // namespace
}  // namespace runnertest
