/*
 * Runs a program through posix_spawn with stdout and stderr joined in one pipe, and reads that
 * pipe until every writer has closed it or the deadline passes. The child is then killed if it
 * overran, and reaped for its exit code or signal. Failures before the child runs come back in the
 * error text.
 */
#include "platform/core/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace sd {

std::string SelfExecutable() {
  // With an error_code the read reports failure here instead of throwing.
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

ChildRun RunChild(const std::vector<std::string>& argv, double timeoutSeconds, const std::vector<std::string>& env) {
  ChildRun r;
  if (argv.empty()) {
    r.error = "no program to run";
    return r;
  }
  int fds[2];
  // Close-on-exec, so that a child started by another thread at the same moment does not
  // hold this pipe open and keep its reader waiting.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    r.error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return r;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envStrings;
  // Cuts after the '=': "PATH=/bin" gives "PATH=". Without a '=' the result is empty, as npos + 1
  // wraps to 0.
  auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=') + 1); };
  for (char** e = environ; e && *e; ++e) {
    const std::string entry(*e);
    bool replaced = false;
    for (const std::string& mine : env) replaced = replaced || nameOf(mine) == nameOf(entry);
    if (!replaced) envStrings.push_back(entry);
  }
  envStrings.insert(envStrings.end(), env.begin(), env.end());
  // The pointers are taken once envStrings has its final size, since growing it could move the
  // strings.
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 copies do not inherit close-on-exec, so the child keeps these two while the pipe's own
  // descriptors close.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, hence strerror(spawned) below and not errno.
  const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  // The parent's write end must close next, or the read loop would not see end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    r.error = argv[0] + ": cannot be started: " + std::strerror(spawned);
    return r;
  }

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
  char buf[8192];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      r.timedOut = true;
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    // Waits a second at most, which also keeps the value within an int; the loop then looks at the
    // deadline again.
    const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // every writer has closed: the child is ending
    // Past the cap the bytes are still read and dropped, so the child does not block on a full
    // pipe.
    if (r.output.size() < kMaxChildOutput)
      r.output.append(buf, std::min(static_cast<size_t>(n), kMaxChildOutput - r.output.size()));
  }
  ::close(fds[0]);
  if (r.timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    r.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status) && !r.timedOut) {
    r.error =
        std::string("ended by signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  }
  return r;
}

}  // namespace sd
