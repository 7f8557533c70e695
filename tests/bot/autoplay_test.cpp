// The bot on the shipped levels through the finger alone: it wins each art level, and a
// recording of its run replays without it to the same trace.
#include "bot/autoplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bot/state_hash.h"
#include "data/data_center.h"
#include "data/g.h"
#include "flow/first_art_level.h"
#include "flow/game_tack_manager.h"
#include "platform/core/trace.h"
#include "play_scene_run.h"
#include "player/charactor_controller.h"
#include "test_paths.h"

namespace {

constexpr float kDt = 0.025f;
constexpr int kFrames = 4000;  // a level, its photo and end screens, and the next start

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BotRun {
  std::vector<BotLevelResult> results;
  std::string trace;
  sd::Vector3 end;
};

BotRun PlayBot(int artLevel, bool bot, const std::string& input, const std::string& record, const std::string& trace) {
  BotRun out;
  std::string dataDir;
  EXPECT_EQ(sd::Trace::Open(trace).error, "");
  // The saved data outlives an engine as it outlives a level; a new program starts empty.
  G::dc().items.clear();
  {
    test::PlaySceneRun run([&](sd::EngineOptions& o) {
      o.fixedDt = kDt;
      o.inputScript = input;
      o.inputRecord = record;
    });
    dataDir = sd::DataDir();
    sd::Engine& engine = run.engine();
    engine.AddSystem(std::make_unique<FirstArtLevel>(artLevel));
    engine.AddSystem(std::make_unique<StateTraceSystem>());
    Autoplay* autoplay = bot ? engine.AddSystem(std::make_unique<Autoplay>(BotSettings{1, false})) : nullptr;
    EXPECT_EQ(engine.LoadSceneNow("PlayScene").error, "");
    for (int f = 0; f < kFrames && !engine.quitRequested(); ++f) engine.Step(kDt);
    if (autoplay) out.results = autoplay->results();
    if (GameTackManager* m = GameTackManager::Instance(); m && m->GetMainPlayer())
      out.end = m->GetMainPlayer()->transform().position();
  }
  sd::Trace::Close();
  out.trace = ReadAll(trace);
  for (size_t at = 0; (at = out.trace.find(dataDir, at)) != std::string::npos;)
    out.trace.replace(at, dataDir.size(), "DATA");
  return out;
}

class AutoplayLevel : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayLevel, WinsAndItsRecordingReplaysTheSame) {
  test::ScratchDir dir("bot");
  const std::string rec = dir.str() + "/bot.jsonl";
  BotRun played = PlayBot(GetParam(), true, "", rec, dir.str() + "/a.jsonl");
  ASSERT_EQ(played.results.size(), 1u) << "the bot finished its one level, end screens and all";
  const BotLevelResult& r = played.results[0];
  EXPECT_TRUE(r.won) << Autoplay::Line(r);
  EXPECT_EQ(r.artLevel, std::to_string(GetParam() + 1));
  EXPECT_GT(r.seconds, 10);
  EXPECT_GT(r.coins, 0) << "the win's coins arrive before the next level";
  EXPECT_NE(Autoplay::Line(r).find("won in"), std::string::npos);

  BotRun again = PlayBot(GetParam(), false, rec, "", dir.str() + "/b.jsonl");
  EXPECT_TRUE(played.trace == again.trace) << "the bot's touches alone, replayed, play the same run\n"
                                           << [&] {
                                                std::istringstream x(played.trace), y(again.trace);
                                                for (std::string l, m; std::getline(x, l);)
                                                  if (!std::getline(y, m) || l != m) return l + "\n" + m;
                                                return std::string("(b is longer)");
                                              }();
  EXPECT_EQ(played.end.x, again.end.x);
  EXPECT_EQ(played.end.z, again.end.z);
}

INSTANTIATE_TEST_SUITE_P(ArtLevels, AutoplayLevel, ::testing::Range(0, 5),
                         [](const auto& info) { return "ArtLevel" + std::to_string(info.param + 1); });

}  // namespace
