// The level loop in the real program, started from the bootstrap scene, headless, with
// scripted taps (make_level_loop_runs.py): a won level through the photo, the tripled reward
// and the next level; a lost level retried (too early, then in time), lost again and skipped
// after a video. Each run keeps its trace, log, stored settings, analytics file and
// screenshots in the build folder (level-loop/<case>/) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace {

namespace fs = std::filesystem;

struct LoopRun {
  fs::path out;
  std::vector<sd::Json> trace;
  sd::Json settings;

  LoopRun(const std::string& name, const std::string& script, int frames)
      : out(fs::path(STARDASH_BIN_DIR) / "level-loop" / name) {
    fs::remove_all(out);
    fs::create_directories(out);
    std::string cmd = std::string(STARDASH_APP) + " --headless --mute --content " + STARDASH_CONTENT_DIR +
                      " --data-dir " + (out / "data").string() + " --fixed-dt 0.025 --frames " +
                      std::to_string(frames) + " --ad-latency 0.2 --ad-fill 1 --ad-length 2 --input " +
                      std::string(SCENARIO_DIR) + "/" + script + " --trace " + (out / "trace.jsonl").string() +
                      " --screenshot-every 20 --screenshot-dir " + (out / "shots").string() + " > " +
                      (out / "log.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out / "trace.jsonl");
    for (std::string line; std::getline(in, line);) trace.push_back(sd::Json::parse(line));
    std::ifstream s(out / "data" / "settings.json");
    if (s) settings = sd::Json::parse(s);
  }
  std::vector<sd::Json> Events(const std::string& event) const {
    std::vector<sd::Json> found;
    for (const auto& j : trace)
      if (j["event"] == event) found.push_back(j);
    return found;
  }
  int FrameOf(const std::string& event, const std::string& key = "", const sd::Json& value = {}) const {
    for (const auto& j : trace)
      if (j["event"] == event && (key.empty() || j[key] == value)) return j["frame"];
    return -1;
  }
  double TimeOf(const std::string& event, const std::string& key = "", const sd::Json& value = {}) const {
    for (const auto& j : trace)
      if (j["event"] == event && (key.empty() || j[key] == value)) return j["t"];
    return -1;
  }
  int Stored(const char* key) const { return settings["ints"].value(key, -1); }
};

TEST(LevelLoopRun, WinPhotoTripleRewardNextLevel) {
  LoopRun run("win_triple", "level_loop_win.jsonl", 1300);
  ASSERT_GT(run.FrameOf("runner_finish"), 0);
  std::vector<sd::Json> photos = run.Events("win_photo");
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0]["width"], 300);
  EXPECT_EQ(photos[0]["image"], 400);
  EXPECT_GT(run.FrameOf("screen_show", "screen", "GameWin"), run.FrameOf("screen_show", "screen", "UICapture"));

  std::vector<sd::Json> rewards = run.Events("win_reward");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0]["amount"], 150);
  EXPECT_EQ(rewards[0]["coins"], 5);
  EXPECT_GT(rewards[0]["frame"].get<int>(), run.FrameOf("ad_event", "name", "rewarded")) << "after the video";
  std::vector<sd::Json> money = run.Events("money");
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0]["money"], 150);

  // The next level starts 1 s of game time after the coins set off, on the next art.
  double flew = run.TimeOf("coins_fly");
  std::vector<sd::Json> starts;
  for (const auto& s : run.Events("state_switch"))
    if (s["to"] == "GameStart") starts.push_back(s);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[1]["t"].get<double>() - flew, 1.0, 0.03);
  EXPECT_EQ(starts[1]["from"], "GameWin");
  std::vector<sd::Json> loads = run.Events("level_load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["template"], "GameLv/NewGameLv_2");

  EXPECT_EQ(run.Stored("Level"), 1);
  EXPECT_EQ(run.Stored("GameArtLevel"), 1);
  EXPECT_EQ(run.settings["strings"].value("data_center", ""), R"({"keys":["Money"],"values":[150]})");
  // The analytics service was told of the completed level once.
  std::ifstream analytics(run.out / "data" / "analytics.jsonl");
  int completes = 0;
  for (std::string line; std::getline(analytics, line);) {
    sd::Json e = sd::Json::parse(line);
    if (e["kind"] == "progression" && e["status"] == "complete") {
      ++completes;
      EXPECT_EQ(e["progression"], "Level0");
    }
  }
  EXPECT_EQ(completes, 1);
}

TEST(LevelLoopRun, CaughtRetryCaughtAgainSkipAfterAVideo) {
  LoopRun run("lose_retry_skip", "level_loop_lose.jsonl", 1000);
  std::vector<sd::Json> grabs = run.Events("runner_grab");
  ASSERT_EQ(grabs.size(), 6u);
  std::vector<sd::Json> fails;
  for (const auto& s : run.Events("screen_show"))
    if (s["screen"] == "GameFail") fails.push_back(s);
  ASSERT_EQ(fails.size(), 2u);
  // The fail screen opens 1.0 s after the third grab, both times.
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(fails[i]["t"].get<double>() - grabs[i * 3 + 2]["t"].get<double>(), 1.0, 0.03) << i;

  // The first retry tap came before the label had woken; only the second one counted.
  std::vector<sd::Json> retries = run.Events("fail_retry");
  ASSERT_EQ(retries.size(), 1u);
  EXPECT_GT(retries[0]["t"].get<double>() - fails[0]["t"].get<double>(), 4.0);
  std::vector<sd::Json> loads = run.Events("level_load");
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[1]["template"], "GameLv/NewGameLv_1") << "retry plays the same level";
  EXPECT_EQ(loads[1]["level"], 0);

  // Skipped after the video: the counters advance and the next art level loads.
  std::vector<sd::Json> skips = run.Events("fail_skip");
  ASSERT_EQ(skips.size(), 1u);
  EXPECT_GT(skips[0]["frame"].get<int>(), run.FrameOf("ad_event", "name", "rewarded"));
  EXPECT_EQ(loads[2]["template"], "GameLv/NewGameLv_2");
  EXPECT_EQ(run.Stored("Level"), 1);
  EXPECT_EQ(run.Stored("GameArtLevel"), 1);
  EXPECT_TRUE(run.Events("win_reward").empty());
}

}  // namespace
