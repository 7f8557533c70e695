#pragma once
// The line the program prints when a run ends: what became of the level and where the
// pictures are, so that a run without a window says how it went.
#include <string>

#include "platform/core/engine.h"

// Remembers the last level that ended in the run (its number, art level and outcome), so
// that a run stopping at the next level's start (the bot after its last level) reports the
// level it played rather than the untouched next one. One per engine, added by main.
class LevelOutcomeWatch final : public sd::EngineSystem {
 public:
  struct Ended {
    long long level = 0;  // as the player counts
    std::string artLevel, outcome;
    double endedAt = 0;  // the run's game time, in seconds, when the level ended
  };
  void OnFrameEnd() override;
  // The level that ended last, while the next one waits for its first touch; none otherwise.
  const Ended* lastEnded() const { return has_ ? &ended_ : nullptr; }

 private:
  Ended ended_;
  bool has_ = false;
};

// "level 1 (art level 1): won after 11.9 s of game time, 50 coins", then the screenshots
// written; levels are numbered as the player sees them. The seconds are the run's game time
// when the level ended (or now, while it is still running), not when the frames ran out. Empty when no level was loaded.
// With `watch`, a run that stopped before the next level's first touch names the level
// that ended.
std::string RunSummary(const sd::EngineOptions& options, const LevelOutcomeWatch* watch = nullptr);
