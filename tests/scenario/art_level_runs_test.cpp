// A good player's run of each later art level: the real play scene and every engine system,
// one finger on the joystick (art_level_<n>_run.jsonl from make_level_runs.py, 40 frames
// per second) weaving past every crate, log and slick to the finish. The run proves the
// course can be won clean, and that a clean run takes as long as a level should; a runner
// who only stands loses every level to its guards.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "flow/first_art_level.h"
#include "flow/g_state.h"
#include "flow/g_state_config.h"
#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/services/desktop_ad_service.h"
#include "play_scene_run.h"
#include "player/charactor_controller.h"
#include "test_paths.h"

namespace {

constexpr float kDt = 0.025f;

struct Course {
  int artLevel;  // 0-based, as the game counts
  int frames;    // enough for the run and a little of the win
  int roads;     // the finish is on this road
};

void PrintTo(const Course& c, std::ostream* os) { *os << "art level " << c.artLevel + 1; }

struct RunLog {
  int playStart = -1, end = -1;
  int slowFrames = 0, downFrames = 0, obstacleFrames = 0;
  bool died = false, leftCourse = false, failed = false;
  int lastRoad = 1, grabs = 0;
  float endZ = 0, finishZ = 0;
};

// Plays `script` on art level `artLevel` for `frames` frames and logs what the runner went through.
void Play(int artLevel, const std::string& script, int frames, RunLog& log) {
  // An interstitial comes after 30 s of play and takes the screen, finger and all: a run that
  // measures the course plays without one.
  {
    test::PlaySceneRun run([&](sd::EngineOptions& o) {
      o.systems.Of<sd::DesktopAdSettings>().fillRate = 0;
      o.fixedDt = kDt;
      o.inputScript = fmt::format("{}/{}", SCENARIO_DIR, script);
    });
    sd::Engine& engine = run.engine();
    engine.AddSystem(std::make_unique<FirstArtLevel>(artLevel));
    ASSERT_EQ(engine.LoadSceneNow("PlayScene").error, "");
    for (int f = 0; f < frames; ++f) {
      engine.Step(kDt);
      GameTackManager* level = GameTackManager::Instance();
      ASSERT_TRUE(level);
      CharactorController* runner = level->GetMainPlayer();
      ASSERT_TRUE(runner);
      SceneLevelData* data = level->state().m_kLevelData.get();
      ASSERT_TRUE(data && data->m_kEndPoint);
      log.finishZ = data->m_kEndPoint->transform().position().z;
      GameStatues s = level->GetGameState();
      if (s == GameStatues::PLAY && log.playStart < 0) log.playStart = f;
      if (s == GameStatues::END && log.end < 0) {
        log.end = f;
        log.endZ = runner->transform().position().z;
      }
      log.slowFrames += runner->IsSlowState();
      log.downFrames += runner->fallPlaying();
      log.obstacleFrames += runner->AbsetVisitActive();
      log.died |= runner->IsDead();
      if (const GameControlManager* host = GameControlManager::Instance(); host && host->m_CGState)
        log.failed |= host->m_CGState->GetName() == GStateConfig::GameFailName;
      log.lastRoad = runner->roadId();
      log.grabs = std::max(log.grabs, runner->grabCount());
      sd::Vector3 p = runner->transform().position();
      log.leftCourse |= std::fabs(p.x) > 6.5f || p.z < -8;
    }
  }
}

class ArtLevelRun : public ::testing::TestWithParam<Course> {};

TEST_P(ArtLevelRun, AGoodLineWinsCleanInTwentyFiveToFortyFiveSeconds) {
  const Course c = GetParam();
  RunLog log;
  Play(c.artLevel, "art_level_" + std::to_string(c.artLevel + 1) + "_run.jsonl", c.frames, log);
  if (HasFatalFailure()) return;
  ASSERT_GE(log.playStart, 0) << "the first touch starts play";
  ASSERT_GE(log.end, 0) << "the runner never reached the finish";
  EXPECT_FALSE(log.died);
  EXPECT_FALSE(log.leftCourse);
  EXPECT_EQ(log.slowFrames, 0) << "a clean line crosses no slick";
  EXPECT_EQ(log.downFrames, 0) << "a clean line trips on no log";
  EXPECT_GT(log.obstacleFrames, 0) << "every course has hurdles across the whole road";
  EXPECT_EQ(log.lastRoad, c.roads) << "every pad and carrier on the way takes the runner a road on";
  EXPECT_EQ(log.grabs, 0) << "a good line stays clear of the guards";
  EXPECT_NEAR(log.endZ, log.finishZ, 1.5f);
  const float seconds = (log.end - log.playStart) * kDt;
  EXPECT_GE(seconds, 25);
  EXPECT_LE(seconds, 45);
}

// A runner who starts the level and stands: the pack behind the start comes, leaps and grabs
// three times, and the level is lost.
TEST_P(ArtLevelRun, ARunnerWhoStandsIsCaughtThreeTimesAndLoses) {
  const Course c = GetParam();
  RunLog log;
  Play(c.artLevel, "art_level_1_caught.jsonl", 600, log);
  if (HasFatalFailure()) return;
  EXPECT_GE(log.playStart, 0);
  EXPECT_EQ(log.grabs, 3);
  EXPECT_TRUE(log.died);
  EXPECT_TRUE(log.failed);
  EXPECT_GE(log.end, 0) << "the fail screen ends the level";
  EXPECT_LT(log.endZ, 10) << "lost near the start (each grab pushes it on a little), far from the finish";
}

// A finger dragged straight up and held: every later level has places where that loses (a
// trap pad behind crates in the middle lane, a crate wall with its way round at a side), so
// the level asks for choices.
TEST_P(ArtLevelRun, AFingerHeldStraightLoses) {
  const Course c = GetParam();
  RunLog log;
  Play(c.artLevel, "held_straight.jsonl", 2400, log);
  if (HasFatalFailure()) return;
  ASSERT_GE(log.playStart, 0);
  EXPECT_TRUE(log.failed) << "a runner held straight reached z " << log.endZ << " of " << log.finishZ;
  EXPECT_GE(log.end, 0) << "the level ended";
  EXPECT_LT(log.endZ, log.finishZ - 10) << "lost on the way, not at the finish";
}

// Art level 1 forgives a finger held straight in its first half; on the last road its crate
// wall stops it and the sentries beyond come round and catch it.
TEST(ArtLevel1Run, AFingerHeldStraightLosesOnTheLastRoad) {
  RunLog log;
  Play(0, "held_straight.jsonl", 2400, log);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(log.failed) << "a runner held straight reached z " << log.endZ << " of " << log.finishZ;
  EXPECT_EQ(log.lastRoad, 4) << "past every drop of the first half";
  EXPECT_LT(log.endZ, log.finishZ - 10);
}

const Course kCourses[] = {{1, 1450, 2}, {2, 1580, 3}, {3, 1700, 3}, {4, 1880, 3}, {5, 1600, 2},
                           {6, 1700, 3}, {7, 1720, 3}, {8, 1880, 3}, {9, 1880, 3}};

INSTANTIATE_TEST_SUITE_P(Levels, ArtLevelRun, ::testing::ValuesIn(kCourses),
                         [](const auto& info) { return "ArtLevel" + std::to_string(info.param.artLevel + 1); });

// A new art level comes with its good line and a row above: every one the play scene counts,
// from the second on (the first has its own run and tests).
TEST(ArtLevelRuns, CoverEveryCountedArtLevel) {
  test::PlaySceneRun run([](sd::EngineOptions&) {});
  ASSERT_EQ(run.engine().LoadSceneNow("PlayScene").error, "");
  run.engine().Step(kDt);
  const GameTackManager* level = GameTackManager::Instance();
  ASSERT_TRUE(level);
  const int count = level->settings.m_iSceneLvCount;
  ASSERT_EQ(std::size(kCourses), static_cast<size_t>(count - 1)) << "one row for each art level from 2 to " << count;
  for (int art = 1; art < count; ++art) {
    EXPECT_EQ(kCourses[art - 1].artLevel, art);
    EXPECT_TRUE(std::filesystem::exists(fmt::format("{}/art_level_{}_run.jsonl", SCENARIO_DIR, art + 1)))
        << "art level " << art + 1 << " has no good line: run make_level_runs.py";
  }
}

}  // namespace
