#pragma once
// The line the program prints when a run ends: what became of the level and where the
// pictures are, so that a run without a window says how it went.
#include <string>

#include "platform/core/engine.h"

// "level 1 (art level 1): won after 11.9 s of game time, 50 coins", then the screenshots
// written; levels are numbered as the player sees them. Empty when no level was loaded.
std::string RunSummary(const sd::EngineOptions& options);
