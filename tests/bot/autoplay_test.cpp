// The bot on the shipped levels through the finger alone: it wins each art level, and a
// recording of its run replays without it to the same trace.
#include "art_levels.h"
#include "bot/autoplay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bot_run.h"
#include "test_paths.h"

namespace {

using bottest::PlayRun;
using bottest::RunSetup;
constexpr int kFrames = 4000;  // a level, its photo and end screens, and the next start

class AutoplayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, WinsAndItsRecordingReplaysTheSame) {
  test::ScratchDir dir("bot");
  const std::string rec = dir.str() + "/bot.jsonl";
  bottest::PlayedRun played = PlayRun({GetParam(), kFrames, "", rec, dir.str() + "/a.jsonl", true});
  ASSERT_EQ(played.results.size(), 1u) << "the bot finished its one level, end screens and all";
  const BotLevelResult& r = played.results[0];
  EXPECT_TRUE(r.won) << Autoplay::Line(r);
  EXPECT_EQ(r.artLevel, std::to_string(GetParam() + 1));
  EXPECT_GT(r.seconds, 10);
  EXPECT_GT(r.coins, 0) << "the win's coins arrive before the next level";
  EXPECT_NE(Autoplay::Line(r).find("won in"), std::string::npos);

  bottest::PlayedRun again = PlayRun({GetParam(), kFrames, rec, "", dir.str() + "/b.jsonl"});
  EXPECT_TRUE(played.trace == again.trace) << "the bot's touches alone, replayed, play the same run\n"
                                           << [&] {
                                                std::istringstream x(played.trace), y(again.trace);
                                                for (std::string l, m; std::getline(x, l);)
                                                  if (!std::getline(y, m) || l != m) return l + "\n" + m;
                                                return std::string("(b is longer)");
                                              }();
  EXPECT_EQ(played.end.x, again.end.x);
  EXPECT_EQ(played.end.z, again.end.z);
}

INSTANTIATE_TEST_SUITE_P(ArtLevels, AutoplayLevel, ::testing::ValuesIn(test::ArtLevels()),
                         [](const auto& info) { return "ArtLevel" + std::to_string(info.param + 1); });

// The figures the bot reports, exact: the level as the player counts it (also at the last
// level an int can store), each level's coins from the balance it started with, and as many
// levels as it was asked for before it quits.
struct Figures {
  const char* name;
  int levels, storedLevel, money;
  std::vector<long long> reported;  // the level of each result
};
void PrintTo(const Figures& f, std::ostream* os) { *os << f.name; }
class AutoplayFigures : public ::testing::TestWithParam<Figures> {};

TEST_P(AutoplayFigures, LevelNumbersCoinsAndLevelsPlayedAreExact) {
  constexpr int kReward = 50;  // the win screen's, no video watched
  const Figures& f = GetParam();
  test::ScratchDir dir("bot");
  RunSetup setup{0, kFrames * (f.levels + 1), "", "", dir.str() + "/a.jsonl", true};
  setup.levels = f.levels, setup.storedLevel = f.storedLevel, setup.money = f.money;
  bottest::PlayedRun played = PlayRun(setup);
  EXPECT_TRUE(played.quit) << "the bot quits after its levels";
  ASSERT_EQ(played.results.size(), f.reported.size());
  for (size_t i = 0; i < played.results.size(); ++i) {
    const BotLevelResult& r = played.results[i];
    SCOPED_TRACE(Autoplay::Line(r));
    EXPECT_EQ(r.level, f.reported[i]);
    ASSERT_TRUE(r.won);
    EXPECT_EQ(r.coins, kReward) << "the level's own coins, not the balance";
    EXPECT_EQ(Autoplay::Line(r).find("autoplay: level " + std::to_string(f.reported[i]) + " (art level "), 0u);
  }
  EXPECT_EQ(G::dc().GetMoney(), f.money + kReward * f.levels);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AutoplayFigures,
    ::testing::Values(Figures{"TwoLevelsFromLevelSevenWithABalance", 2, 6, 1000, {7, 8}},
                      Figures{"AtTheLastStorableLevel", 1, 2147483647, 5, {2147483648LL}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bot's thumb goes where the joystick is on any window shape, as a player's would.
struct Window {
  const char* name;
  int width, height;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }
class AutoplayWindow : public ::testing::TestWithParam<Window> {};

TEST_P(AutoplayWindow, WinsTheFirstLevel) {
  test::ScratchDir dir("bot");
  RunSetup setup{0, kFrames, "", "", dir.str() + "/a.jsonl", true};
  setup.width = GetParam().width, setup.height = GetParam().height;
  bottest::PlayedRun played = PlayRun(setup);
  ASSERT_EQ(played.results.size(), 1u) << "the bot started, finished and left the end screens";
  EXPECT_TRUE(played.results[0].won) << Autoplay::Line(played.results[0]);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AutoplayWindow,
                         ::testing::Values(Window{"Tiny", 200, 200}, Window{"Wide", 2000, 400},
                                           Window{"Landscape", 1280, 720}, Window{"TallOdd", 333, 977}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
