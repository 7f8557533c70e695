#pragma once
// The win photos the player keeps: each win's picture is also written to the data folder,
// so that it outlives the win screen, and only the newest ones are kept.
#include <chrono>
#include <string>
#include <vector>

#include "capture/camera_capture.h"

namespace sd {
class Texture;
}

namespace photo_album {

// Photos beyond this many are removed, oldest first, whenever one is kept.
inline constexpr size_t kKeep = 50;
// Below the data folder.
inline constexpr const char* kFolder = "photos";

// Writes `photo` as <dataDir>/photos/level-<level>-<YYYYMMDD-HHMMSS>.png (UTC, from `when`;
// "-2", "-3", ... before ".png" when that name is taken), making the folder, then removes the
// oldest kept photos beyond kKeep. Files in the folder that are not named so are the
// player's own and are never touched. On failure nothing of the album is removed.
SaveResult Keep(const std::string& dataDir, const sd::Texture& photo, int level,
                std::chrono::system_clock::time_point when);

// The kept photos' paths, newest first (by the time in the name, then by the number after it).
std::vector<std::string> List(const std::string& dataDir);

}  // namespace photo_album
