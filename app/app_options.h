#pragma once
// The command line of stardash.
#include <string>

#include "platform/core/engine.h"

struct AppOptions {
  sd::EngineOptions engine;
  bool checkContent = false;
  std::string firstScene = "PlayScene";  // the bootstrap scene takes over once it exists
};

// Parses argv. Returns -1 to go on, or the exit code to leave with (0 after --help or
// --version, 2 after a bad option, with one clear message on stderr).
int ParseAppOptions(int argc, char** argv, AppOptions& out);
