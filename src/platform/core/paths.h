#pragma once
// Where the game keeps what it writes.
#include <string>

namespace sd {

// The user's data folder for this game (SDL's prefs path), ending without a separator.
// Falls back to ./stardash-data when the platform has none.
std::string DefaultDataDir();

// The data folder in use: set once at start-up from --data-dir or DefaultDataDir().
const std::string& DataDir();
void SetDataDir(std::string dir);

}  // namespace sd
