#include "run_summary.h"

#include <fmt/format.h>

#include "data/data_center.h"
#include "data/g.h"
#include "flow/g_state_config.h"
#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/time.h"

namespace {

std::string Outcome(const GameTackManager& m) {
  if (m.GetGameState() != GameStatues::END) return "still running";
  const GameControlManager* host = GameControlManager::Instance();
  GState* state = host ? host->m_CGState.get() : nullptr;
  // The fail screen also ends a level; anything else that ends it is the finish.
  const std::string name = state ? state->GetName() : std::string();
  return name == GStateConfig::GameFailName ? "lost" : "won";
}

// The art level's number as people count it, from its template's name "NewGameLv_<n>".
std::string ArtNumber(const SceneLevelData& level) {
  const std::string& name = level.gameObject().name();
  const size_t under = name.rfind('_');
  return under == std::string::npos ? name : name.substr(under + 1);
}

}  // namespace

void LevelOutcomeWatch::OnFrameEnd() {
  const GameTackManager* m = GameTackManager::Instance();
  const SceneLevelData* level = m ? m->state().m_kLevelData.get() : nullptr;
  if (!level) return;
  switch (m->GetGameState()) {
    case GameStatues::END: {
      // The end screens and the walk to the star go on after the level ended; they are not its time.
      const double at = has_ ? ended_.endedAt : sd::Time::timeAsDouble();
      ended_ = {static_cast<long long>(m->state().m_kCLevel) + 1, ArtNumber(*level), Outcome(*m), at};
      has_ = true;
      break;
    }
    case GameStatues::PLAY:
      has_ = false;  // the next level is under way: it is the one to report
      break;
    case GameStatues::START:
      break;
  }
}

std::string RunSummary(const sd::EngineOptions& options, const LevelOutcomeWatch* watch) {
  const GameTackManager* m = GameTackManager::Instance();
  const SceneLevelData* level = m ? m->state().m_kLevelData.get() : nullptr;
  if (!level) return {};
  const LevelOutcomeWatch::Ended now{static_cast<long long>(m->state().m_kCLevel) + 1, ArtNumber(*level), Outcome(*m)};
  const LevelOutcomeWatch::Ended* ended = watch ? watch->lastEnded() : nullptr;
  const LevelOutcomeWatch::Ended& shown = ended && m->GetGameState() == GameStatues::START ? *ended : now;
  // While a level is over (its end screens, or the next one's start) the watch holds when it ended.
  const double seconds = ended ? ended->endedAt : sd::Time::timeAsDouble();
  std::string line = fmt::format("level {} (art level {}): {} after {:.1f} s of game time, {} coins", shown.level,
                                 shown.artLevel, shown.outcome, seconds, G::dc().GetMoney());
  if (options.noRender) return line;  // nothing was drawn, so no picture was written
  if (options.screenshotEvery > 0) line += "; screenshots in " + options.screenshotDir;
  if (!options.screenshotFile.empty()) line += "; last frame in " + options.screenshotFile;
  return line;
}
