// The bot's skills: the habits each draws from the run's seed stay inside the limits a
// person has, reach towards both ends, and make one seed one run and another seed another.
#include "bot/bot_skill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bot_run.h"
#include "test_paths.h"

namespace {

TEST(BotSkill, ParsesTheThreeNamesOnly) {
  struct Case {
    const char* name;
    bool ok;
    BotSkill skill;
  };
  for (const Case c : {Case{"good", true, BotSkill::Good}, Case{"weak", true, BotSkill::Weak},
                       Case{"newcomer", true, BotSkill::Newcomer}, Case{"Newcomer", false, BotSkill::Good},
                       Case{"", false, BotSkill::Good}, Case{"newcomers", false, BotSkill::Good}}) {
    BotSkill s = BotSkill::Good;
    EXPECT_EQ(ParseBotSkill(c.name, s), c.ok) << c.name;
    EXPECT_EQ(s, c.skill) << c.name;
  }
}

// Over many seeds, the seeds at the ends of the range included, every drawn habit stays in
// its limits and comes near both of them: a draw stuck at one value, or one outside what a
// person does, shows here.
TEST(BotSkill, NewcomerHabitsSpanTheirLimitsOverSeeds) {
  struct Habit {
    const char* name;
    float SkillModel::*field;
    float lo, hi;
  };
  const Habit habits[] = {{"reactionDelay", &SkillModel::reactionDelay, kNewcomerDelayMin, kNewcomerDelayMax},
                          {"steerGain", &SkillModel::steerGain, kNewcomerGainMin, kNewcomerGainMax},
                          {"headingNoise", &SkillModel::headingNoise, kNewcomerNoiseMin, kNewcomerNoiseMax},
                          {"releaseShift", &SkillModel::releaseShift, kNewcomerReleaseMin, kNewcomerReleaseMax}};
  for (const Habit& h : habits) {
    float lo = 1e9f, hi = -1e9f;
    int early = 0;
    for (uint32_t seed : {0u, 1u, UINT32_MAX, UINT32_MAX - 1}) {
      const float v = DrawSkill(BotSkill::Newcomer, seed).*h.field;
      EXPECT_GE(v, h.lo) << h.name << " seed " << seed;
      EXPECT_LT(v, h.hi) << h.name << " seed " << seed;
    }
    for (uint32_t seed = 0; seed < 2000; ++seed) {
      const float v = DrawSkill(BotSkill::Newcomer, seed).*h.field;
      ASSERT_GE(v, h.lo) << h.name << " seed " << seed;
      ASSERT_LT(v, h.hi) << h.name << " seed " << seed;
      lo = std::min(lo, v), hi = std::max(hi, v);
      early += v < 0;
    }
    const float reach = (h.hi - h.lo) * 0.02f;
    EXPECT_LT(lo, h.lo + reach) << h.name;
    EXPECT_GT(hi, h.hi - reach) << h.name;
    if (h.lo < 0) {
      EXPECT_GT(early, 500) << h.name << ": early and late releases both come often";
    }
  }
  EXPECT_LE(kNewcomerDelayMax, kMaxReactionDelay) << "the delay line holds the longest reaction";
  EXPECT_LE(kGoodDelayMax, kNewcomerDelayMin) << "a practised thumb is quicker than a new one";
}

TEST(BotSkill, EachSkillKeepsItsKindOfPlay) {
  for (uint32_t seed : {0u, 7u, UINT32_MAX}) {
    const SkillModel good = DrawSkill(BotSkill::Good, seed);
    EXPECT_GE(good.reactionDelay, kGoodDelayMin);
    EXPECT_LT(good.reactionDelay, kGoodDelayMax);
    EXPECT_EQ(good.steerGain, 1.0f);
    EXPECT_EQ(good.headingNoise, 0.0f);
    EXPECT_EQ(good.releaseShift, 0.0f);
    EXPECT_GT(good.guardRadius, 0.0f);
    const SkillModel weak = DrawSkill(BotSkill::Weak, seed);
    EXPECT_TRUE(weak.fixedSequence);
    EXPECT_EQ(weak.guardRadius, 0.0f);
    EXPECT_GT(weak.framesPerTurn, 1);
    EXPECT_LT(weak.look, good.look);
    const SkillModel newcomer = DrawSkill(BotSkill::Newcomer, seed);
    EXPECT_LT(newcomer.guardRadius, good.guardRadius);
    EXPECT_FALSE(newcomer.fixedSequence);
  }
  EXPECT_NE(DrawSkill(BotSkill::Newcomer, 1).reactionDelay, DrawSkill(BotSkill::Newcomer, 2).reactionDelay);
  EXPECT_EQ(DrawSkill(BotSkill::Newcomer, 2).releaseShift, DrawSkill(BotSkill::Newcomer, 2).releaseShift);
}

// The thumb does what was decided `delay` ago, at any frame rate, and never reads a
// decision from the future or one older than the line keeps.
TEST(BotSkill, DelayLineGivesWhatWasDecidedThatLongAgo) {
  for (const double dt : {1.0 / 20, 1.0 / 40, 1.0 / 60}) {
    for (const float delay : {0.0f, 0.25f, kMaxReactionDelay, 5.0f}) {
      DelayLine line;
      line.Reset(-1);
      const float used = std::min(delay, kMaxReactionDelay);
      for (int f = 0; f < 200; ++f) {
        const double t = 10 + f * dt;
        line.Write(t, static_cast<float>(f));
        const float got = line.Read(t, delay);
        if (t - used < 10) {
          EXPECT_EQ(got, -1.0f) << "nothing that old yet: dt " << dt << " delay " << delay << " frame " << f;
          continue;
        }
        // Decided no later than t - delay, and at most a step of the line and a frame before.
        const double decided = 10 + got * dt;
        EXPECT_LE(decided, t - used + 1e-9) << "dt " << dt << " delay " << delay << " frame " << f;
        EXPECT_GT(decided, t - used - DelayLine::kStep - dt - 1e-9)
            << "dt " << dt << " delay " << delay << " frame " << f;
      }
    }
  }
}

TEST(BotSkill, AMisjudgedEndMovesOnlyTheFarEdgeAndNeverPastTheNear) {
  const CourseBox b{-1, 10, 1, 12};
  struct Case {
    float z, tail;
    bool inside;
  };
  for (const Case c : {Case{11.9f, 0, true}, Case{12.6f, 0, false}, Case{12.9f, 1, true}, Case{11.6f, -1, false},
                       Case{10.2f, -1, true}, Case{9.5f, -1e9f, true}, Case{10.5f, -1e9f, false}}) {
    EXPECT_EQ(b.Contains(0, c.z, 0.5f, c.tail), c.inside) << "z " << c.z << " tail " << c.tail;
  }
}

// Played: the weak and the newcomer bot give a run of their own for each seed, and the
// same run again for the same seed and step. The game's own generator keeps one seed, so
// that the runs differ by the bot's draws alone.
class SkillRuns : public ::testing::TestWithParam<BotSkill> {};

TEST_P(SkillRuns, ThreeSeedsThreeRunsAndOneSeedOneRun) {
  test::ScratchDir dir("bot");
  auto play = [&](uint32_t seed, const char* name) {
    bottest::RunSetup setup{0, 1600, "", "", dir.str() + "/" + name + ".jsonl", true};
    setup.skill = GetParam();
    setup.seed = seed;
    return bottest::PlayRun(setup);
  };
  const bottest::PlayedRun one = play(1, "one"), two = play(2, "two"), three = play(3, "three");
  const bottest::PlayedRun twoAgain = play(2, "two_again");
  // A newcomer may lose its one level (a trap pad at 9 s with seed 1), after playing a while.
  ASSERT_GT(one.stateLines, 10) << "the runs played on";
  EXPECT_NE(one.trace, two.trace);
  EXPECT_NE(two.trace, three.trace);
  EXPECT_NE(one.trace, three.trace);
  EXPECT_TRUE(two.trace == twoAgain.trace) << "the same seed and fixed step play the same run";
  EXPECT_EQ(two.end.z, twoAgain.end.z);
}

INSTANTIATE_TEST_SUITE_P(Skills, SkillRuns, ::testing::Values(BotSkill::Weak, BotSkill::Newcomer),
                         [](const auto& info) { return info.param == BotSkill::Weak ? "Weak" : "Newcomer"; });

}  // namespace
