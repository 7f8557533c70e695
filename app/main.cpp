// stardash: command line, start-up, the frame loop, and an orderly shutdown.
#include <cstdio>

#include "app_options.h"
#include "bot/autoplay.h"
#include "bot/state_hash.h"
#include "check_play.h"
#include "flow/art_levels.h"
#include "flow/first_art_level.h"
#include "flow/level_watch.h"
#include "flow/play_scene_guard.h"
#include "linked_types.h"
#include "output_paths.h"
#include "platform/core/content_check.h"
#include "platform/core/engine.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/output_failures.h"
#include "platform/core/paths.h"
#include "platform/core/quit_signals.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/core/trace.h"
#include "platform/services/desktop_ad_service.h"
#include "run_summary.h"

int main(int argc, char** argv) {
  AppOptions opt;
  if (int code = ParseAppOptions(argc, argv, opt); code >= 0) return code;
  if (auto linked = sd::CheckRegistrations(LinkedComponentTypes()); !linked.ok()) {
    std::fprintf(stderr, "stardash: %s\n", linked.message().c_str());
    return 1;
  }
  // How many art levels there are is the content's to say, so this waits for the types it is
  // made of; a content folder that cannot tell leaves the count to the content's own errors.
  if (opt.artLevel >= 0 && !opt.checkContent) {
    if (const int count = CountedArtLevels(opt.engine.contentDir); count > 0 && opt.artLevel >= count) {
      std::fprintf(stderr,
                   "stardash: --art-level: must be a whole number from 1 to %d (the content's art levels), "
                   "got \"%d\"\n(see stardash --help)\n",
                   count, opt.artLevel + 1);
      return 2;
    }
  }

  if (sd::Status opened = opt.engine.logFile.empty() ? sd::Status{} : sd::Log::OpenFile(opt.engine.logFile);
      !opened.ok()) {
    std::fprintf(stderr, "stardash: --log-file: %s\n", opened.error.c_str());
    return 2;
  }
  if (opt.checkContent) {
    sd::ContentCheckResult r = sd::CheckContent(opt.engine.contentDir);
    // The scenes are checked as files; the one this run would start on has to be among them.
    const std::string first = opt.engine.contentDir + "/scenes/" + opt.firstScene + ".json";
    if (sd::ReadTextFile(first).missing) r.errors.push_back(first + ": the scene the program starts on does not exist");
    // Loading cleanly is not enough: each art level has to be one a player can finish.
    LevelPlayCheck played = PlayEveryArtLevel(opt.engine.contentDir, r.errors);
    r.errors.insert(r.errors.end(), played.errors.begin(), played.errors.end());
    r.errors = sd::OnePerCause(r.errors);
    for (auto& e : r.errors) sd::Log::Error(e);
    sd::Log::Infof("content check: {} scenes, {} templates, {} text resources, {} art levels won by the bot, {} errors",
                   r.scenes, r.templates, r.texts, played.won, r.errors.size());
    return r.errors.empty() ? 0 : 1;
  }
  if (sd::Status opened = opt.engine.traceFile.empty() ? sd::Status{} : sd::Trace::Open(opt.engine.traceFile);
      !opened.ok()) {
    std::fprintf(stderr, "stardash: --trace: %s\n", opened.error.c_str());
    return 2;
  }

  // From here on SIGINT and SIGTERM wait for the frame loop, which writes the settings.
  sd::QuitSignals quitSignals;
  sd::SetDataDir(EffectiveDataDir(opt));
  if (sd::Status opened = sd::StoredSettings::Open(sd::DataDir()); !opened.ok()) {
    // Starting without the player's saved data would look like lost progress.
    sd::Log::Error(opened.error);
    sd::Trace::Close();
    sd::Log::Close();
    return 1;
  }

  int code;
  {
    opt.engine.systems.Of<sd::DesktopAdSettings>() = opt.ads;
    sd::Engine engine(opt.engine);
    sd::SystemRegistry::CreateAll(engine);
    if (opt.artLevel >= 0) engine.AddSystem(std::make_unique<FirstArtLevel>(opt.artLevel));
    engine.AddSystem(std::make_unique<StateTraceSystem>());
    if (opt.watch) engine.AddSystem(std::make_unique<LevelWatch>());
    engine.AddSystem(std::make_unique<PlaySceneGuard>());
    if (opt.autoplay)
      engine.AddSystem(std::make_unique<Autoplay>(BotSettings{opt.levels, opt.botSkill, opt.engine.seed}));
    const LevelOutcomeWatch* outcomes = engine.AddSystem(std::make_unique<LevelOutcomeWatch>());
    if (engine.quitRequested()) {
      code = 1;  // a system could not start; it said why
    } else if (sd::Status loaded = engine.LoadSceneNow(opt.firstScene); !loaded.ok()) {
      sd::Log::Error(loaded.error);
      code = 1;
    } else {
      code = engine.Run();
      TraceGameState();  // where the run ended, for comparing a replay with its recording
      if (std::string summary = RunSummary(opt.engine, outcomes); !summary.empty()) sd::Log::Info(summary);
    }
  }
  sd::StoredSettings::Close();
  sd::Trace::Close();
  const int failedWrites = sd::OutputFailures::count();
  if (failedWrites > 0) sd::Log::Errorf("{} output(s) could not be written; see the errors above", failedWrites);
  sd::Log::Close();
  // A run whose pictures, trace or settings were lost did not work, whatever else went well.
  if (code == 0 && sd::OutputFailures::count() > 0) code = 1;
  return code;
}
