// A quick flick on art level 1: the finger goes down and moves in the same frame, then
// rests. The runner runs on the drag of that one frame until something stops it, the oil
// on its way slowing it a moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "stardash_run.h"

namespace {

namespace fs = std::filesystem;

TEST(Flick, PressAndFirstMoveInOneFrameDriveTheRunner) {
  const fs::path dir = test::UniqueTempPath("flick");
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Up the screen (y grows upwards): straight ahead.
  std::ofstream(dir / "flick.jsonl")
      << R"({"frame": 110, "type": "touch", "finger": 0, "phase": "began", "x": 360, "y": 300})"
      << "\n"
      << R"({"frame": 110, "type": "touch", "finger": 0, "phase": "moved", "x": 360, "y": 420})"
      << "\n";
  test::ProgramRun r = test::RunStardash("--no-render --mute --fixed-dt 0.025 --frames 480 --art-level 1 --data-dir " +
                                         (dir / "d").string() + " --input " + (dir / "flick.jsonl").string() +
                                         " --trace " + (dir / "trace.jsonl").string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(dir / "trace.jsonl");
  bool playing = false;
  double furthest = 0, across = 0;
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    if (j["event"] == "level_status" && j.value("status", "") == "PLAY") playing = true;
    // Every runner event carries where the runner was: obstacles, jumps, landings.
    const std::string event = j["event"];
    if (event.rfind("runner_", 0) == 0 && j.contains("z") && j["z"].get<double>() > furthest) {
      furthest = j["z"].get<double>();
      across = j["x"].get<double>();
    }
  }
  EXPECT_TRUE(playing) << "the flick's press started the level";
  EXPECT_GT(furthest, 20.0) << "the runner ran the course on the one frame's drag\n" << r.output;
  EXPECT_NEAR(across, 0.0, 1.0) << "straight ahead, as the flick pointed";
  fs::remove_all(dir);
}

}  // namespace
