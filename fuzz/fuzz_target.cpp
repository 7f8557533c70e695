/*
 * Keeps the list of fuzz targets, filled through Register before main starts, and turns each
 * target's seed rules into a sorted list of file paths.
 */
#include "fuzz_target.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace sd::fuzz {

namespace {
// A function-local static is built on first use, so Register works whichever source file is
// initialised first.
std::vector<Target>& targets() {
  static std::vector<Target> t;
  return t;
}
}  // namespace

bool Register(Target t) {
  targets().push_back(std::move(t));
  return true;
}

const std::vector<Target>& Targets() { return targets(); }

void Setup(bool logged) {
  Log::SetConsole(logged);
  Resources::SetContentRoot(SD_FUZZ_CONTENT_DIR);
}

std::vector<std::string> SeedPaths(const Target& t) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  for (const SeedFiles& s : t.seeds) {
    const fs::path root = fs::path(s.built ? SD_FUZZ_BUILT_CONTENT_DIR : SD_FUZZ_CONTENT_DIR) / s.folder;
    std::error_code ec;
    // A missing folder sets ec and ends the walk, so it adds no seeds and raises no error.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().string();
      const std::string rel = it->path().lexically_relative(root).string();
      if (!it->is_regular_file() || !name.ends_with(s.suffix)) continue;
      if (std::find(s.except.begin(), s.except.end(), rel) != s.except.end()) continue;
      out.push_back(name);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace sd::fuzz
