// The timed interstitial over a good bot's ten levels with every ad filled, read from the
// program's trace: each one shows at a break (a level's start before its first touch, the
// end screen just closed), never while a level is in play, and no sooner than 30 s of game
// time after the one before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "test_paths.h"

namespace {

constexpr int kLevels = 10;
constexpr double kInterval = 30;  // seconds of game time between timed interstitials

TEST(InterstitialBreaks, AGoodBotsTenLevelsSeeTimedAdsOnlyBetweenPlayAndAtMostEvery30Seconds) {
  test::ScratchDir scratch("breaks");
  const std::string trace = (scratch.path / "trace.jsonl").string();
  const std::string cmd = std::string(STARDASH_APP) + " --no-render --mute --content " + STARDASH_CONTENT_DIR +
                          " --data-dir " + (scratch.path / "data").string() +
                          " --fixed-dt 0.025 --seed 7 --autoplay --bot-skill good --ad-fill 1 --levels " +
                          std::to_string(kLevels) + " --trace " + trace + " > " +
                          (scratch.path / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  std::string status = "START";
  std::vector<double> shown;
  int won = 0;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    const sd::Json j = sd::Json::parse(line);
    const std::string event = j["event"];
    if (event == "level_status") status = j["status"];
    if (event == "game_win") ++won;
    if (event == "ad_event" && j["ad_type"] == "interstitial" && j["name"] == "shown") {
      SCOPED_TRACE(line);
      EXPECT_EQ(status, "START") << "an interstitial while the level was in play";
      shown.push_back(j["t"]);
    }
  }
  EXPECT_EQ(won, kLevels) << "the good bot wins every level";
  // About 30 s a level: the timer passes several times over the run.
  EXPECT_GE(shown.size(), 3u);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i] - shown[i - 1], kInterval) << "interstitial " << i;
  EXPECT_GT(shown.empty() ? 0 : shown.front(), kInterval);
}

}  // namespace
