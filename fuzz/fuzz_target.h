#pragma once
// A fuzz target: bytes in, one loader, the result dropped. The same entry runs under
// libFuzzer (one program per target, scripts/fuzz.sh) and in the corpus replay that the
// test suite runs, so that the targets build and stay right between fuzzing runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sd::fuzz {

// Shipped files that make a target's seed corpus: every file below `folder` (relative to
// the content root, or to the build's content folder when `built`) whose name ends in `suffix`.
struct SeedFiles {
  SeedFiles(std::string folder, std::string suffix, bool built = false, std::vector<std::string> except = {})
      : folder(std::move(folder)), suffix(std::move(suffix)), built(built), except(std::move(except)) {}
  std::string folder, suffix;
  bool built;
  std::vector<std::string> except;  // names relative to `folder` that are not this kind
};

struct Target {
  const char* name;
  std::vector<SeedFiles> seeds;  // each of these must load
  // True when the loader accepted the bytes.
  bool (*run)(const uint8_t* data, size_t size);
};

// Adds a target at static initialisation; true, to initialise a constant.
bool Register(Target t);
const std::vector<Target>& Targets();
// Shared set-up, once before the first input: the shipped content folder, and the log
// quiet unless `logged` (to see why an input was refused).
void Setup(bool logged = false);
// The seed files of `t`, sorted.
std::vector<std::string> SeedPaths(const Target& t);

}  // namespace sd::fuzz
