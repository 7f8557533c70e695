// A recorded run played back: the same seed and fixed step, the recording as the only
// input, must give the same trace byte for byte (state lines included) and leave the
// runner on the same spot, on every art level.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "art_levels.h"
#include "bot_run.h"
#include "platform/services/desktop_ad_service.h"
#include "test_paths.h"

namespace {

using bottest::kDt;
using bottest::PlayedRun;
using bottest::ReadAll;

PlayedRun Play(int artLevel, int frames, const std::string& input, const std::string& record,
               const std::string& trace) {
  bottest::RunSetup setup{artLevel, frames, input, record, trace};
  setup.adFill = 0;  // no interstitial: it would not change the outcome, only the length of the test
  return bottest::PlayRun(setup);
}

std::string ScriptOf(int artLevel) {
  return fmt::format("{}/art_level_{}_run.jsonl", SCENARIO_DIR, artLevel + 1);
}

class Replay : public ::testing::TestWithParam<int> {
 protected:
  test::ScratchDir dir_{"replay"};
};

constexpr int kFrames = 1300;  // the run-in, the roads past the first pads and the guards

TEST_P(Replay, PlaysBackTheRecordedRunExactly) {
  const int art = GetParam();
  const std::string rec = dir_.str() + "/run.jsonl";
  PlayedRun first = Play(art, kFrames, ScriptOf(art), rec, dir_.str() + "/first.jsonl");
  PlayedRun again = Play(art, kFrames + 50, rec, "", dir_.str() + "/again.jsonl");

  ASSERT_GE(first.stateLines, kFrames * kDt - 1) << "one state line a second of play";
  EXPECT_GT(first.end.z, 20) << "the finger ran the runner down the course";
  const std::string recording = ReadAll(rec);
  EXPECT_NE(recording.find("\"phase\": \"moved\""), std::string::npos);
  EXPECT_NE(recording.find("\"event\": \"quit\""), std::string::npos) << "the replay stops where the run stopped";
  EXPECT_EQ(first.trace, again.trace);
  EXPECT_EQ(first.end.x, again.end.x);
  EXPECT_EQ(first.end.y, again.end.y);
  EXPECT_EQ(first.end.z, again.end.z);
}

INSTANTIATE_TEST_SUITE_P(ArtLevels, Replay, ::testing::ValuesIn(test::ArtLevels()),
                         [](const auto& info) { return "ArtLevel" + std::to_string(info.param + 1); });

// A recording changed by one drag must part from the original at a state line, not only
// at the end, so that the line where a replay goes wrong can be found.
TEST(ReplayDivergence, ADifferentDragShowsInTheNextStateLine) {
  test::ScratchDir dir("diverge");
  const std::string rec = dir.str() + "/run.jsonl", changed = dir.str() + "/changed.jsonl";
  constexpr int kShort = 340;  // ends before the jump pad, whose landing point is the same for both
  PlayedRun first = Play(0, kShort, ScriptOf(0), rec, dir.str() + "/first.jsonl");
  // The first sideways drag goes the other way.
  std::string text = ReadAll(rec);
  const size_t moved = text.find("\"phase\": \"moved\"");
  ASSERT_NE(moved, std::string::npos);
  const size_t x = text.find("\"x\": ", moved) + 5;
  const size_t xEnd = text.find(',', x);
  const float was = std::stof(text.substr(x, xEnd - x));
  text.replace(x, xEnd - x, std::to_string(static_cast<int>(2 * 360 - was)));
  std::ofstream(changed, std::ios::binary) << text;
  PlayedRun other = Play(0, kShort, changed, "", dir.str() + "/other.jsonl");

  std::istringstream a(first.trace), b(other.trace);
  std::string la, lb;
  bool parted = false;
  while (std::getline(a, la) && std::getline(b, lb)) {
    if (la == lb) continue;
    parted = true;
    break;
  }
  ASSERT_TRUE(parted);
  EXPECT_NE(la.find("\"event\":\"state\""), std::string::npos) << "first differing line: " << la;
  EXPECT_NE(first.end.x, other.end.x);
}

}  // namespace
