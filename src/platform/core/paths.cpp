/*
 * Finds the default folder for written data through SDL, and separately holds the folder in use,
 * which stays empty until it is set.
 */
#include "platform/core/paths.h"

#include <SDL.h>

namespace sd {

namespace {
std::string& dataDir() {
  static std::string d;
  return d;
}
}  // namespace

std::string DefaultDataDir(const std::string& organisation, const std::string& app, const std::string& fallback) {
  std::string out = fallback;
  if (char* p = SDL_GetPrefPath(organisation.c_str(), app.c_str())) {
    // Copied first, because the string SDL returned is released on the next line.
    out = p;
    SDL_free(p);
    while (!out.empty() && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  }
  return out;
}

const std::string& DataDir() { return dataDir(); }
void SetDataDir(std::string dir) { dataDir() = std::move(dir); }

}  // namespace sd
