#pragma once
// Runs another program (no shell: the arguments are passed as they are) and collects what it
// prints, for checks that play content in a process of its own, where a crash or a hang
// costs one answer and not the caller.
#include <string>
#include <vector>

namespace sd {

struct ChildRun {
  int code = -1;          // the exit code; -1 when it did not exit by itself
  std::string output;     // stdout and stderr as they came, at most kMaxChildOutput bytes
  bool timedOut = false;  // killed after the time it was given
  std::string error;      // the program could not be started, or ended by a signal
};

constexpr size_t kMaxChildOutput = 4 << 20;  // more is dropped; the process runs on

// Runs argv[0] (a path) with argv and the caller's environment, where `env` ("NAME=value"
// entries) adds to it or replaces a variable of the same name. Blocks until it ends or `timeoutSeconds` of wall time
// have passed, then kills it. Safe to call from several threads at once.
ChildRun RunChild(const std::vector<std::string>& argv, double timeoutSeconds,
                  const std::vector<std::string>& env = {});

// The path of the running program (Linux: /proc/self/exe), empty when unknown.
std::string SelfExecutable();

}  // namespace sd
