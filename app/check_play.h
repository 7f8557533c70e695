#pragma once
// --check-content's proof that every counted art level can be won: the good bot plays each
// one in a run of this program of its own, headless and drawing nothing, without ads, the
// levels in parallel; a level it cannot finish is an error naming the level and where the
// bot stopped (z and the nearest object).
#include <string>
#include <vector>

struct LevelPlayCheck {
  int won = 0;  // art levels the bot won
  std::vector<std::string> errors;
};

// Plays the art levels counted by the play scene of `contentDir`, leaving out those whose
// template file `earlier` errors name already (their first error is the one to fix).
LevelPlayCheck PlayEveryArtLevel(const std::string& contentDir, const std::vector<std::string>& earlier);
