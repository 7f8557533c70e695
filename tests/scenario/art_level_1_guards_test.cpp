// The guards of art level 1 in the real program, read from its trace: each group behaves as
// its type says on the scripted run to the finish, and a runner that stands still at the
// start is caught three times and lies dead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "test_paths.h"

namespace {

// The trace of the program playing art level 1 with `script` for `frames` frames at 40 fps.
std::vector<sd::Json> Play(const std::string& tag, const std::string& script, int frames) {
  test::ScratchDir scratch(tag.c_str());
  const std::filesystem::path& out = scratch.path;
  std::string trace = (out / "trace.jsonl").string();
  std::string cmd = std::string(STARDASH_APP) + " --no-render --mute --scene PlayScene --content " +
                    STARDASH_CONTENT_DIR + " --data-dir " + (out / "data").string() + " --fixed-dt 0.025 --frames " +
                    std::to_string(frames) + " --input " + std::string(SCENARIO_DIR) + "/" + script + " --trace " +
                    trace + " > " + (out / "log.txt").string() + " 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::vector<sd::Json> lines;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(sd::Json::parse(line));
  return lines;
}

std::vector<sd::Json> Events(const std::vector<sd::Json>& all, const std::string& event) {
  std::vector<sd::Json> out;
  for (const auto& j : all)
    if (j["event"] == event) out.push_back(j);
  return out;
}

int FrameOf(const std::vector<sd::Json>& all, const std::string& event, const std::string& key = "",
            const std::string& value = "") {
  for (const auto& j : all)
    if (j["event"] == event && (key.empty() || j[key] == value)) return j["frame"];
  return -1;
}

TEST(ArtLevel1Guards, EachGroupBehavesAsItsTypeOnTheRunToTheFinish) {
  std::vector<sd::Json> all = Play("run", "art_level_1_run.jsonl", 1000);
  std::vector<sd::Json> actions = Events(all, "enemy_action");
  ASSERT_FALSE(actions.empty());
  const int play = FrameOf(all, "level_status", "status", "PLAY");
  const int end = FrameOf(all, "level_status", "status", "END");
  ASSERT_GT(play, 0);
  ASSERT_GT(end, play);

  std::map<std::string, std::vector<sd::Json>> byGroup;
  for (const auto& a : actions) byGroup[a["group"]].push_back(a);
  // The sentries behind the last road's crate wall never see a runner that went round it.
  EXPECT_EQ(byGroup.count("Sentries4"), 0u);
  ASSERT_EQ(byGroup.size(), 3u);

  // Each group notices once, and all its members chase in that frame.
  for (const char* group : {"Pack", "Sentries", "Patrol"}) {
    SCOPED_TRACE(group);
    int notices = 0, noticeFrame = -1;
    for (const auto& n : Events(all, "group_notice"))
      if (n["group"] == group) ++notices, noticeFrame = n["frame"];
    EXPECT_EQ(notices, 1);
    std::set<std::string> chasing;
    for (const auto& a : byGroup[group])
      if (a["frame"] == noticeFrame && a["to"] == "CHASE") chasing.insert(a["enemy"].get<std::string>());
    EXPECT_EQ(chasing.size(), 2u);
  }

  // The pack chases the moment the level is in play, from beyond its notice distance (5).
  for (const auto& a : byGroup["Pack"]) {
    if (a["to"] != "CHASE") continue;
    EXPECT_EQ(a["frame"], play);
    EXPECT_GT(a["runnerDistance"].get<float>(), 5);
    break;
  }
  // The sentries stand until one of them has the runner within 6; they never wander.
  int firstChase = -1;
  float nearest = 1e9f;
  for (const auto& a : byGroup["Sentries"]) {
    EXPECT_NE(a["to"], "WANDER");
    if (a["to"] != "CHASE") continue;
    if (firstChase < 0) firstChase = a["frame"];
    if (a["frame"] == firstChase) nearest = std::min(nearest, a["runnerDistance"].get<float>());
  }
  EXPECT_LE(nearest, 6);
  // The patrol wanders its ring, arriving and setting off again, until it notices the runner.
  int wanders = 0, arrivals = 0;
  for (const auto& a : byGroup["Patrol"]) {
    if (a["to"] == "CHASE") break;
    wanders += a["from"] == "IDLE" && a["to"] == "WANDER";
    arrivals += a["from"] == "WANDER" && a["to"] == "IDLE";
  }
  EXPECT_GE(wanders, 3);
  EXPECT_GE(arrivals, 1);

  // Close to the runner they wait and leap; at the finish everyone stops.
  std::vector<sd::Json> leaps = Events(all, "enemy_leap");
  EXPECT_GE(leaps.size(), 2u);
  for (const auto& a : actions) {
    if (a["to"] != "ATTACK_WAIT") continue;
    EXPECT_LE(a["runnerDistance"].get<float>(), 2.5f + 1e-3f);
  }
  // The finish wins the level: every group goes in that frame and no enemy acts again.
  std::vector<sd::Json> wins = Events(all, "game_win");
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(wins[0]["frame"], end);
  EXPECT_EQ(wins[0]["activeGroups"], 0);
  for (const auto& a : actions)
    if (a["frame"].get<int>() > end) ADD_FAILURE() << "an enemy acted after the end: " << a.dump();
  EXPECT_LE(Events(all, "runner_grab").size(), 2u);
  EXPECT_GT(FrameOf(all, "runner_finish"), 0);
}

TEST(ArtLevel1Guards, ARunnerStandingAtTheStartIsCaughtThreeTimesAndLiesDead) {
  std::vector<sd::Json> all = Play("caught", "art_level_1_caught.jsonl", 600);
  std::vector<sd::Json> grabs = Events(all, "runner_grab");
  ASSERT_EQ(grabs.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(grabs[static_cast<size_t>(i)]["count"], i + 1);
  // Every grab follows a leap of one of the pack.
  std::vector<sd::Json> leaps = Events(all, "enemy_leap");
  ASSERT_FALSE(leaps.empty());
  EXPECT_LT(leaps.front()["frame"].get<int>(), grabs.front()["frame"].get<int>());
  int deathFrame = grabs.back()["frame"];
  EXPECT_EQ(FrameOf(all, "runner_finish"), -1);
  // After the last grab the runner plays dead; nothing catches it again.
  bool dead = false;
  for (const auto& j : all)
    if (j["event"] == "anim_state" && j["object"] == "Runner_Default" && j["state"] == "Dead" &&
        j["frame"].get<int>() >= deathFrame)
      dead = true;
  EXPECT_TRUE(dead);
}

}  // namespace
