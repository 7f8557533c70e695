// The scripted play of art level 1: the real play scene, every engine system, one finger
// on the joystick (art_level_1_run.jsonl, 40 frames per second), from the level start over
// a shield, a jump, a disguise, a fly-tool ride and a glide across the four roads to the
// finish, in this process and through the program's own command line and trace; and a
// run that keeps right of the middle to the first drop.
#include <gtest/gtest.h>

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
#include "test_paths.h"

namespace {

constexpr float kDt = 0.025f;
constexpr int kFrames = 1000;
const std::string kScript = std::string(SCENARIO_DIR) + "/art_level_1_run.jsonl";

std::filesystem::path Fresh(const char* tag) {
  std::filesystem::path p = test::UniqueTempPath(std::string("scenario-") + tag);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// What the run did, frame by frame.
struct RunLog {
  std::vector<GameStatues> statuses;  // each change of the level status
  std::vector<int> roads;             // each change of the runner's road
  int jumpFrames = 0, rideFrames = 0, glideFrames = 0, shieldFrames = 0, disguiseFrames = 0;
  float highest = 0, lowest = 0;
  bool died = false, cameraFollowed = true;
  float finishZ = 0;
};

// Plays `script` on the real play scene for `frames` frames.
RunLog Play(const std::string& script, int frames, const char* tag) {
  auto data = Fresh(tag);
  sd::SetDataDir(data.string());
  EXPECT_TRUE(sd::StoredSettings::Open(data.string()).ok());
  sd::EngineOptions o;
  o.noRender = true;
  o.mute = true;
  o.fixedDt = kDt;
  o.contentDir = STARDASH_CONTENT_DIR;
  o.dataDir = data.string();
  o.inputScript = script;
  RunLog log;
  {
    sd::Engine engine(o);
    sd::SystemRegistry::CreateAll(engine);
    EXPECT_EQ(engine.LoadSceneNow("PlayScene").error, "");
    for (int f = 0; f < frames; ++f) {
      engine.Step(kDt);
      GameTackManager* level = GameTackManager::Instance();
      CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
      if (!runner) {
        ADD_FAILURE() << "no runner at frame " << f;
        break;
      }
      GameStatues s = level->GetGameState();
      if (log.statuses.empty() || log.statuses.back() != s) log.statuses.push_back(s);
      if (log.roads.empty() || log.roads.back() != runner->roadId()) log.roads.push_back(runner->roadId());
      log.jumpFrames += runner->moveType() == MoveType::JUMPMOVE;
      log.rideFrames += runner->riding();
      log.glideFrames += runner->gliding();
      log.shieldFrames += runner->playerType() == PlayerType::DEFINE;
      log.disguiseFrames += runner->playerType() == PlayerType::MASK;
      log.highest = std::max(log.highest, runner->transform().position().y);
      log.lowest = std::min(log.lowest, runner->transform().position().y);
      log.died |= runner->IsDead();
      if (s == GameStatues::PLAY && level->settings.m_tCameraTarget) {
        sd::Vector3 want = runner->transform().position() + runner->m_FixedOffetPostion;
        log.cameraFollowed &= sd::Vector3::Distance(level->settings.m_tCameraTarget->transform().position(), want) < 1e-4f;
      }
      if (s == GameStatues::END && log.finishZ == 0) log.finishZ = runner->transform().position().z;
    }
  }
  sd::StoredSettings::Close();
  std::filesystem::remove_all(data);
  return log;
}

TEST(ArtLevel1Run, CrossesEveryRoadByJumpRideAndGlideToTheFinish) {
  RunLog log = Play(kScript, kFrames, "inproc");
  EXPECT_EQ(log.statuses, (std::vector<GameStatues>{GameStatues::START, GameStatues::PLAY, GameStatues::END}));
  EXPECT_EQ(log.roads, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_NEAR(log.jumpFrames, 48, 3);     // 1.2 s in the air
  EXPECT_NEAR(log.rideFrames, 62, 3);     // 1.55 s under the tool
  EXPECT_NEAR(log.glideFrames, 80, 3);    // the glider's 2 s
  EXPECT_NEAR(log.shieldFrames, 200, 3);  // its 5 s, knocking guards away on road 1
  EXPECT_GT(log.disguiseFrames, 150);     // from the shirt until the glider ends it
  EXPECT_GT(log.highest, 2.9f);
  EXPECT_FALSE(log.died);
  EXPECT_TRUE(log.cameraFollowed);
  EXPECT_GT(log.finishZ, 166.5f);
  EXPECT_LT(log.finishZ, 169);
}

// The same start, but the finger keeps right of the crates all the way to the pads: the first
// half forgives, so the middle pad, wide to near the walls, jumps the runner onto road 2 too.
TEST(ArtLevel1Run, ARunnerRightOfTheCratesStillJumpsOntoTheNextRoad) {
  auto dir = Fresh("sidepad");
  std::string script = (dir / "side_pad.jsonl").string();
  {
    std::ofstream out(script);
    out << R"({"frame": 110, "type": "touch", "finger": 0, "phase": "began", "x": 360, "y": 300})"
        << "\n";
    for (int f = 112; f < 300; f += 4)
      out << R"({"frame": )" << f << R"(, "type": "touch", "finger": 0, "phase": "moved", "x": )" << 377 + (f / 4) % 2
          << R"(, "y": 410})"
          << "\n";
  }
  RunLog log = Play(script, 520, "sidepad-run");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(log.roads, (std::vector<int>{1, 2}));
  EXPECT_NEAR(log.jumpFrames, 48, 3);  // one 1.2 s flight
  EXPECT_GT(log.lowest, -0.1f);        // never down in the water
  EXPECT_FALSE(log.died);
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
  bool shielded = false;
  int knockedByShield = 0, knockedOtherwise = 0;
  for (std::string line; std::getline(in, line);) {
    sd::Json j = sd::Json::parse(line);
    std::string ev = j["event"];
    if (ev == "level_status") statuses.push_back(j["status"]);
    if (ev == "runner_shield" || ev == "runner_shield_end") shielded = ev == "runner_shield";
    if (ev == "enemy_knocked") ++(shielded ? knockedByShield : knockedOtherwise);
    if (ev.rfind("runner_", 0) == 0)
      runner.push_back(ev + (j.contains("type") ? ":" + j["type"].get<std::string>() : ""));
  }
  std::filesystem::remove_all(out);
  EXPECT_EQ(statuses, (std::vector<std::string>{"START", "PLAY", "END"}));
  EXPECT_EQ(runner,
            (std::vector<std::string>{"runner_obstacle:SLOW", "runner_shield", "runner_jump:Normal", "runner_land",
                                      "runner_shield_end", "runner_disguise", "runner_ride", "runner_ride_end",
                                      "runner_disguise_end", "runner_glide", "runner_glide_end", "runner_finish"}));
  // The shield meets the sentries and the patrol on road 1 and knocks them away.
  EXPECT_GE(knockedByShield, 2);
  EXPECT_EQ(knockedOtherwise, 0);
}

}  // namespace
