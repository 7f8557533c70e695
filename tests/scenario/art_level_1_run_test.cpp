// The scripted play of art level 1: the real play scene, every engine system, one finger
// on the joystick (art_level_1_run.jsonl, 40 frames per second), from the level start to
// the finish, in this process and through the program's own command line and trace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flow/game_tack_manager.h"
#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/core/reflection.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "player/charactor_controller.h"

namespace {

constexpr float kDt = 0.025f;
constexpr int kFrames = 520;
const std::string kScript = std::string(SCENARIO_DIR) + "/art_level_1_run.jsonl";

std::filesystem::path Fresh(const char* tag) {
  auto p =
      std::filesystem::temp_directory_path() / (std::string("sd-scenario-") + tag + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// What the run did, frame by frame.
struct RunLog {
  std::vector<GameStatues> statuses;  // each change of the level status
  int slowFrames = 0, downFrames = 0, mostFootprints = 0;
  bool died = false, cameraFollowed = true;
  float finishZ = 0;
};

TEST(ArtLevel1Run, ReachesTheFinishThroughOilAndAFall) {
  auto data = Fresh("inproc");
  sd::SetDataDir(data.string());
  EXPECT_TRUE(sd::StoredSettings::Open(data.string()).ok());
  sd::EngineOptions o;
  o.noRender = true;
  o.mute = true;
  o.fixedDt = kDt;
  o.contentDir = STARDASH_CONTENT_DIR;
  o.dataDir = data.string();
  o.inputScript = kScript;
  RunLog log;
  {
    sd::Engine engine(o);
    sd::SystemRegistry::CreateAll(engine);
    std::string why;
    ASSERT_TRUE(engine.LoadSceneNow("PlayScene", &why)) << why;
    for (int f = 0; f < kFrames; ++f) {
      engine.Step(kDt);
      GameTackManager* level = GameTackManager::Instance();
      ASSERT_TRUE(level);
      CharactorController* runner = level->GetMainPlayer();
      ASSERT_TRUE(runner);
      GameStatues s = level->GetGameState();
      if (log.statuses.empty() || log.statuses.back() != s) log.statuses.push_back(s);
      log.slowFrames += runner->IsSlowState();
      log.downFrames += runner->m_isDown;
      log.died |= runner->IsDead();
      if (s == GameStatues::PLAY && level->m_tCameraTarget) {
        sd::Vector3 want = runner->transform().position() + runner->m_FixedOffetPostion;
        log.cameraFollowed &= sd::Vector3::Distance(level->m_tCameraTarget->transform().position(), want) < 1e-4f;
      }
      if (s == GameStatues::END && log.finishZ == 0) log.finishZ = runner->transform().position().z;
      int prints = 0;
      for (auto& root : engine.world().roots()) prints += root->name().rfind("footprint_", 0) == 0;
      log.mostFootprints = std::max(log.mostFootprints, prints);
    }
    int left = 0;
    for (auto& root : engine.world().roots()) left += root->name().rfind("footprint_", 0) == 0;
    EXPECT_EQ(left, 0);  // each footprint ends itself
  }
  sd::StoredSettings::Close();
  std::filesystem::remove_all(data);

  EXPECT_EQ(log.statuses, (std::vector<GameStatues>{GameStatues::START, GameStatues::PLAY, GameStatues::END}));
  EXPECT_GT(log.slowFrames, 80);  // the oil holds it for 2.5 s
  EXPECT_GT(log.downFrames, 40);  // the log knocks it down for 1.3 s
  EXPECT_FALSE(log.died);
  EXPECT_TRUE(log.cameraFollowed);
  EXPECT_GT(log.finishZ, 58.5f);
  EXPECT_LT(log.finishZ, 61);
  EXPECT_GE(log.mostFootprints, 3);  // steps in the oil leave prints
}

TEST(ArtLevel1Run, TheProgramTracesStartPlayEnd) {
  auto out = Fresh("app");
  std::string trace = (out / "trace.jsonl").string();
  std::string cmd = std::string(STARDASH_APP) + " --no-render --mute --scene PlayScene --content " +
                    STARDASH_CONTENT_DIR + " --data-dir " + (out / "data").string() + " --fixed-dt 0.025 --frames " +
                    std::to_string(kFrames) + " --input " + kScript + " --trace " + trace + " > " +
                    (out / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  std::ifstream in(trace);
  std::vector<std::string> statuses, runner;
  for (std::string line; std::getline(in, line);) {
    sd::Json j = sd::Json::parse(line);
    std::string ev = j["event"];
    if (ev == "level_status") statuses.push_back(j["status"]);
    if (ev.rfind("runner_", 0) == 0)
      runner.push_back(ev + (j.contains("type") ? ":" + j["type"].get<std::string>() : ""));
  }
  std::filesystem::remove_all(out);
  EXPECT_EQ(statuses, (std::vector<std::string>{"START", "PLAY", "END"}));
  // The guards on the way catch the runner twice; it gets away.
  EXPECT_EQ(runner, (std::vector<std::string>{"runner_obstacle:SLOW", "runner_obstacle:FALL", "runner_grab",
                                              "runner_grab", "runner_finish"}));
}

}  // namespace
