// Runs the fuzz targets without libFuzzer, on files:
//   sd_fuzz_replay                 every target on its seeds and on its committed corpus
//                                  (fuzz/corpus/<target>/); a shipped seed or a corpus file
//                                  named good-* that is refused fails the run (exit 1)
//   sd_fuzz_replay --seeds DIR     writes each target's starting corpus to DIR/<target>/
//   sd_fuzz_replay TARGET FILE...  one target on the given files, accepted or refused each,
//                                  with what the loader logged
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace fs = std::filesystem;
using sd::fuzz::Target;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> CorpusPaths(const Target& t) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(SD_FUZZ_CORPUS_DIR) / t.name, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) out.push_back(it->path().string());
  std::sort(out.begin(), out.end());
  return out;
}

bool Run(const Target& t, const std::string& path) {
  const std::string bytes = ReadAll(path);
  return t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

int ReplayAll() {
  int failures = 0;
  for (const Target& t : sd::fuzz::Targets()) {
    const auto start = std::chrono::steady_clock::now();
    const auto seeds = sd::fuzz::SeedPaths(t);
    const auto corpus = CorpusPaths(t);
    int musts = 0;
    for (const auto& p : seeds) {
      ++musts;
      if (!Run(t, p)) std::printf("%s: shipped seed %s refused\n", t.name, p.c_str()), ++failures;
    }
    for (const auto& p : corpus) {
      const bool must = fs::path(p).filename().string().starts_with("good-");
      musts += must;
      if (!Run(t, p) && must) std::printf("%s: %s refused\n", t.name, p.c_str()), ++failures;
    }
    if (musts == 0) std::printf("%s: no input it must accept\n", t.name), ++failures;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu seeds, %zu corpus files, %.0f ms\n", t.name, seeds.size(), corpus.size(), ms);
  }
  return failures ? 1 : 0;
}

int WriteSeeds(const fs::path& dir) {
  for (const Target& t : sd::fuzz::Targets()) {
    fs::create_directories(dir / t.name);
    auto files = sd::fuzz::SeedPaths(t);
    for (const auto& p : CorpusPaths(t)) files.push_back(p);
    int n = 0;
    for (const auto& p : files) {
      std::error_code ec;
      fs::copy_file(p, dir / t.name / ("seed-" + std::to_string(n++) + "-" + fs::path(p).filename().string()),
                    fs::copy_options::overwrite_existing, ec);
      if (ec) return std::printf("cannot copy %s: %s\n", p.c_str(), ec.message().c_str()), 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  sd::fuzz::Setup(argc > 2 && std::string(argv[1]) != "--seeds");
  if (argc == 1) return ReplayAll();
  const std::string first = argv[1];
  if (first == "--seeds" && argc == 3) return WriteSeeds(argv[2]);
  for (const Target& t : sd::fuzz::Targets()) {
    if (first != t.name) continue;
    for (int i = 2; i < argc; ++i) {
      std::printf("%s: %s\n", argv[i], Run(t, argv[i]) ? "accepted" : "refused");
      std::fflush(stdout);  // between the loader's log lines
    }
    return 0;
  }
  std::printf("usage: %s [--seeds DIR | TARGET FILE...]; targets:", argv[0]);
  for (const Target& t : sd::fuzz::Targets()) std::printf(" %s", t.name);
  std::printf("\n");
  return 2;
}
