#include "platform/core/paths.h"

#include <SDL.h>

namespace sd {

namespace {
std::string& dataDir() {
  static std::string d;
  return d;
}
}  // namespace

std::string DefaultDataDir() {
  std::string out = "stardash-data";
  if (char* p = SDL_GetPrefPath("StarDashStudio", "StarDash")) {
    out = p;
    SDL_free(p);
    while (!out.empty() && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  }
  return out;
}

const std::string& DataDir() { return dataDir(); }
void SetDataDir(std::string dir) { dataDir() = std::move(dir); }

}  // namespace sd
