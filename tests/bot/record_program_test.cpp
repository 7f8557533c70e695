// The program's own --record and --input, as a player would use them: a scripted run
// recorded, then replayed into a fresh data folder of the same name, writes the same
// trace file byte for byte and ends on the same line.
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

// The login marks carry the wall clock's date and second, which no recording holds: two
// runs a second apart differ there and only there.
std::string WithoutClock(std::string trace) {
  for (const char* key : {"\"key\":\"first_login_time\",\"value\":\"", "\"key\":\"login_time\",\"value\":\""}) {
    const std::string k = key;
    for (size_t at = 0; (at = trace.find(k, at)) != std::string::npos;) {
      at += k.size();
      trace.replace(at, trace.find('"', at) - at, "CLOCK");
    }
  }
  return trace;
}

std::string LastStateLine(const std::string& trace) {
  const size_t at = trace.rfind("\"event\":\"state\"");
  if (at == std::string::npos) return {};
  const size_t begin = trace.rfind('\n', at) + 1;
  return trace.substr(begin, trace.find('\n', at) - begin);
}

TEST(RecordProgram, ARecordingReplaysToTheSameTraceFile) {
  test::ScratchDir dir("record");
  const fs::path data = dir.path / "data";
  const std::string common =
      "--no-render --mute --fixed-dt 0.025 --seed 7 --art-level 3 --ad-fill 0 --data-dir " + data.string();
  fs::create_directories(data);
  test::ProgramRun first =
      test::RunStardash(common + " --frames 1500 --input " SCENARIO_DIR "/art_level_3_run.jsonl --record " +
                        (dir.path / "rec.jsonl").string() + " --trace " + (dir.path / "a.jsonl").string());
  ASSERT_EQ(first.code, 0) << first.output;
  // The win moved the stored level on: the replay starts from the same saved state.
  fs::remove_all(data);
  fs::create_directories(data);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the login marks' second moves on
  // No --frames: the recording's own quit ends the replay where the run ended.
  test::ProgramRun again = test::RunStardash(common + " --input " + (dir.path / "rec.jsonl").string() + " --trace " +
                                             (dir.path / "b.jsonl").string());
  ASSERT_EQ(again.code, 0) << again.output;

  const std::string a = WithoutClock(ReadAll(dir.path / "a.jsonl")), b = WithoutClock(ReadAll(dir.path / "b.jsonl"));
  ASSERT_NE(a.find("\"event\":\"game_win\""), std::string::npos) << "the scripted run wins art level 3";
  EXPECT_TRUE(a == b) << "first parting line:\n"
                      << [&] {
                           std::istringstream x(a), y(b);
                           for (std::string l, m; std::getline(x, l);)
                             if (!std::getline(y, m) || l != m) return l + "\n" + m;
                           return std::string("(b is longer)");
                         }();
  EXPECT_EQ(LastStateLine(a), LastStateLine(b));
  EXPECT_NE(LastStateLine(a).find("\"frame\":1500"), std::string::npos) << LastStateLine(a);
  const std::string rec = ReadAll(dir.path / "rec.jsonl");
  EXPECT_EQ(rec.rfind("// recorded input: replay with --input FILE --seed 7 --fixed-dt 0.025 --art-level 3", 0), 0u)
      << rec.substr(0, 120);
}

}  // namespace
