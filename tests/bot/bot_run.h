#pragma once
// One traced run of the play scene on a shipped art level, as the bot tests replay them: a
// finger script or the bot as the input, optionally recorded, then the trace read back.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bot/autoplay.h"
#include "bot/state_hash.h"
#include "data/data_center.h"
#include "data/g.h"
#include "data/stored_keys.h"
#include "flow/first_art_level.h"
#include "flow/game_tack_manager.h"
#include "platform/core/trace.h"
#include "platform/services/desktop_ad_service.h"
#include "play_scene_run.h"
#include "player/charactor_controller.h"

namespace bottest {

constexpr float kDt = 0.025f;

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct RunSetup {
  int artLevel = 0;  // from 0
  int frames = 0;
  std::string input, record, trace;  // files; input and record may be empty
  bool bot = false;                  // the bot plays one level
  BotSkill skill = BotSkill::Good;
  uint32_t seed = 12345;      // the bot's
  uint32_t gameSeed = 12345;  // the game's shared generator
  int width = 720, height = 1280;    // the window
  float adFill = 1;                  // 0: no interstitial over the run
  int levels = 1;                    // the bot's, before it quits
  int storedLevel = -1;              // the stored "Level" to start from; -1 leaves it unset
  int money = 0;                     // the saved balance to start from
};

struct PlayedRun {
  std::string trace;  // the data folder's path written as DATA
  sd::Vector3 end;    // the runner at the last frame
  int stateLines = 0;
  std::vector<BotLevelResult> results;  // the bot's
  bool quit = false;                    // the run asked to end before its frames ran out
};

inline PlayedRun PlayRun(const RunSetup& setup) {
  PlayedRun out;
  std::string dataDir;
  EXPECT_EQ(sd::Trace::Open(setup.trace).error, "");
  // The saved data outlives an engine as it outlives a level; a new program starts empty.
  G::dc().items.clear();
  {
    test::PlaySceneRun run([&](sd::EngineOptions& o) {
      o.fixedDt = kDt;
      o.seed = setup.gameSeed;
      o.inputScript = setup.input;
      o.inputRecord = setup.record;
      o.windowWidth = setup.width;
      o.windowHeight = setup.height;
      o.systems.Of<sd::DesktopAdSettings>().fillRate = setup.adFill;
    });
    dataDir = sd::DataDir();
    if (setup.storedLevel >= 0) sd::StoredSettings::SetInt(StoredKeys::Level, setup.storedLevel);
    if (setup.money) G::dc().AddMoney(setup.money), G::dc().Save();
    sd::Engine& engine = run.engine();
    engine.AddSystem(std::make_unique<FirstArtLevel>(setup.artLevel));
    engine.AddSystem(std::make_unique<StateTraceSystem>());
    Autoplay* autoplay = setup.bot ? engine.AddSystem(std::make_unique<Autoplay>(BotSettings{setup.levels, setup.skill, setup.seed})) : nullptr;
    EXPECT_EQ(engine.LoadSceneNow("PlayScene").error, "");
    for (int f = 0; f < setup.frames && !engine.quitRequested(); ++f) engine.Step(kDt);
    TraceGameState();
    if (autoplay) out.results = autoplay->results();
    out.quit = engine.quitRequested();
    if (GameTackManager* m = GameTackManager::Instance(); m && m->GetMainPlayer())
      out.end = m->GetMainPlayer()->transform().position();
  }
  sd::Trace::Close();
  out.trace = ReadAll(setup.trace);
  // Each run has a data folder of its own; a player replays into the same one.
  for (size_t at = 0; !dataDir.empty() && (at = out.trace.find(dataDir, at)) != std::string::npos;)
    out.trace.replace(at, dataDir.size(), "DATA");
  for (size_t at = 0; (at = out.trace.find("\"event\":\"state\"", at)) != std::string::npos; ++at) ++out.stateLines;
  return out;
}

}  // namespace bottest
