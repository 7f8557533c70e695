// The program's own --record and --input, as a player would use them: a run by a finger
// script or by the bot, recorded, then replayed a second later into a fresh data folder of
// the same name, writes the same trace file byte for byte (the login marks' dates too,
// which come from the recording) and ends on the same line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/stardash_run.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string LastStateLine(const std::string& trace) {
  const size_t at = trace.rfind("\"event\":\"state\"");
  if (at == std::string::npos) return {};
  const size_t begin = trace.rfind('\n', at) + 1;
  return trace.substr(begin, trace.find('\n', at) - begin);
}

std::string FirstPartingLines(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  for (std::string l, m; std::getline(x, l);)
    if (!std::getline(y, m) || l != m) return l + "\n" + m;
  return "(b is longer)";
}

struct Recorded {
  const char* name;
  int artLevel;
  const char* player;    // the arguments that play the recorded run
  const char* lastLine;  // found in the recorded run's last state line
};
void PrintTo(const Recorded& c, std::ostream* os) { *os << c.name; }

const Recorded kRuns[] = {
    {"FingerScript", 3, "--frames 1500 --input " SCENARIO_DIR "/art_level_3_run.jsonl", "\"frame\":1500"},
    // The bot quits once its level's end screens are pressed and the next level is set up.
    {"Bot", 5, "--autoplay --levels 1", "\"status\":0"},
};

class RecordProgram : public ::testing::TestWithParam<Recorded> {};

TEST_P(RecordProgram, ARecordingReplaysToTheSameTraceFile) {
  const Recorded& c = GetParam();
  test::ScratchDir dir("record");
  const fs::path data = dir.path / "data";
  const std::string common = "--no-render --mute --fixed-dt 0.025 --seed 7 --ad-fill 0 --art-level " +
                             std::to_string(c.artLevel) + " --data-dir " + data.string();
  fs::create_directories(data);
  test::ProgramRun first =
      test::RunStardash(common + " " + c.player + " --record " + (dir.path / "rec.jsonl").string() + " --trace " +
                        (dir.path / "a.jsonl").string());
  ASSERT_EQ(first.code, 0) << first.output;
  // The win moved the stored level on: the replay starts from the same saved state.
  fs::remove_all(data);
  fs::create_directories(data);
  // The system clock's second moves on; the replay still lives the recorded run's dates.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  // No --frames: the recording's own quit ends the replay where the run ended.
  test::ProgramRun again = test::RunStardash(common + " --input " + (dir.path / "rec.jsonl").string() + " --trace " +
                                             (dir.path / "b.jsonl").string());
  ASSERT_EQ(again.code, 0) << again.output;

  const std::string a = ReadAll(dir.path / "a.jsonl"), b = ReadAll(dir.path / "b.jsonl");
  ASSERT_NE(a.find("\"event\":\"game_win\""), std::string::npos) << "the run wins art level " << c.artLevel;
  ASSERT_NE(a.find("\"key\":\"login_time\""), std::string::npos);
  EXPECT_TRUE(a == b) << "first parting line:\n" << FirstPartingLines(a, b);
  EXPECT_EQ(LastStateLine(a), LastStateLine(b));
  EXPECT_NE(LastStateLine(a).find(c.lastLine), std::string::npos) << LastStateLine(a);
  const std::string rec = ReadAll(dir.path / "rec.jsonl");
  const std::string head = "// recorded input: replay with --input FILE --seed 7 --fixed-dt 0.025 --art-level " +
                           std::to_string(c.artLevel) + "\n{\"type\": \"clock\", \"start\": ";
  EXPECT_EQ(rec.rfind(head, 0), 0u) << rec.substr(0, 160);
}

INSTANTIATE_TEST_SUITE_P(Runs, RecordProgram, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
