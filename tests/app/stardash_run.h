#pragma once
// Runs the stardash program and a copy of the shipped content a test may break.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "test_paths.h"

namespace test {

struct ProgramRun {
  int code = -1;
  std::string output;  // stdout and stderr
};

inline ProgramRun RunCommand(const std::string& command) {
  ProgramRun r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  const int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline ProgramRun RunStardash(const std::string& args) {
  // Run from anywhere (ctest runs in the build folder): the shipped content unless named.
  const std::string content = args.find("--content") == std::string::npos ? " --content " STARDASH_CONTENT_DIR : "";
  return RunCommand("SDL_AUDIODRIVER=dummy " STARDASH_BIN_DIR "/app/stardash " + args + content);
}

// Runs the program from `workDir` exactly as given: no content folder is added.
inline ProgramRun RunStardashIn(const std::filesystem::path& workDir, const std::string& args) {
  return RunCommand("cd '" + workDir.string() + "' && SDL_AUDIODRIVER=dummy " STARDASH_BIN_DIR "/app/stardash " + args);
}

// A fresh copy of the shipped content with the build's baked meshes beside its levels.
inline std::filesystem::path CopyOfContent(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dst = UniqueTempPath(name);
  fs::remove_all(dst);
  fs::copy(STARDASH_CONTENT_DIR, dst, fs::copy_options::recursive);
  const fs::path baked = fs::path(STARDASH_BIN_DIR) / "content/resources/GameLv";
  for (auto& e : fs::directory_iterator(baked))
    fs::copy_file(e.path(), dst / "resources/GameLv" / e.path().filename(), fs::copy_options::overwrite_existing);
  return dst;
}

}  // namespace test
