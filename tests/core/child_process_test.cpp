// Another program run as a check runs it: its words, its exit code, its environment, and
// an end when it hangs or cannot start, from several threads at once.
#include "platform/core/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host_features.h"

namespace {

struct ChildCase {
  const char* name;
  std::vector<std::string> argv;
  double timeout;
  int code;
  const char* output;  // part of it
  bool timedOut;
  const char* error;  // part of it; "" for none
};

TEST(ChildProcess, RunsAndReportsHowItEnded) {
  SD_SKIP_WITHOUT_PROCESSES();
  const ChildCase cases[] = {
      {"exit code and both streams", {"/bin/sh", "-c", "echo out; echo err >&2; exit 3"}, 10, 3, "out\nerr\n", false, ""},
      {"arguments as they are", {"/bin/sh", "-c", "printf '%s|' \"$@\"", "sh", "a b", "'c'", ""}, 10, 0, "a b|'c'||",
       false, ""},
      {"no input to wait for", {"/bin/sh", "-c", "cat; echo done"}, 10, 0, "done", false, ""},
      {"a hang is ended", {"/bin/sh", "-c", "echo started; sleep 30"}, 0.5, -1, "started", true, ""},
      {"a crash", {"/bin/sh", "-c", "kill -SEGV $$"}, 10, -1, "", false, "ended by signal 11"},
      {"no such program", {"/nonexistent/program"}, 10, -1, "", false, "/nonexistent/program: cannot be started"},
      {"nothing to run", {}, 10, -1, "", false, "no program to run"},
  };
  for (const ChildCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto start = std::chrono::steady_clock::now();
    const sd::ChildRun r = sd::RunChild(c.argv, c.timeout);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.code, c.code) << r.output << r.error;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
    EXPECT_EQ(r.timedOut, c.timedOut);
    if (*c.error)
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    else
      EXPECT_EQ(r.error, "");
    EXPECT_LT(took, c.timeout + 5) << "it ended when it was told to";
  }
}

TEST(ChildProcess, AddsAndReplacesEnvironmentVariables) {
  SD_SKIP_WITHOUT_PROCESSES();
  ::setenv("SD_CHILD_TEST_KEPT", "kept", 1);
  ::setenv("SD_CHILD_TEST_REPLACED", "old", 1);
  const sd::ChildRun r = sd::RunChild(
      {"/bin/sh", "-c", "echo $SD_CHILD_TEST_KEPT $SD_CHILD_TEST_REPLACED $SD_CHILD_TEST_ADDED; env | grep -c REPLACED"},
      10, {"SD_CHILD_TEST_REPLACED=new", "SD_CHILD_TEST_ADDED=added"});
  EXPECT_EQ(r.output, "kept new added\n1\n");
  ::unsetenv("SD_CHILD_TEST_KEPT");
  ::unsetenv("SD_CHILD_TEST_REPLACED");
}

// Children started at once from several threads each end, though each could inherit the
// others' pipes: a reader must not wait for a writer that belongs to another child.
TEST(ChildProcess, ChildrenFromSeveralThreadsEndOnTheirOwn) {
  SD_SKIP_WITHOUT_PROCESSES();
  constexpr int kThreads = 6;
  std::vector<sd::ChildRun> runs(kThreads);
  std::vector<double> took(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&runs, &took, i] {
      // Odd ones live longer, so that a short one's reader would wait for them if they held its pipe.
      const auto start = std::chrono::steady_clock::now();
      runs[i] = sd::RunChild({"/bin/sh", "-c", i % 2 ? "sleep 3; echo long" : "echo short"}, 20);
      took[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    EXPECT_EQ(runs[i].output, i % 2 ? "long\n" : "short\n") << i;
    if (i % 2 == 0) {
      EXPECT_LT(took[i], 2.5) << "a short child's run waited for a long one";
    }
  }
}

// The same, without a race to win: a child holds its pipe only as its output and error, so no
// copy of either end reaches a child, its own or one another thread starts at that moment.
TEST(ChildProcess, AChildHoldsItsPipeOnlyAsItsOutputAndError) {
  SD_SKIP_WITHOUT_PROCESSES();
  const sd::ChildRun run = sd::RunChild(
      {"/bin/sh", "-c",
       "out=$(readlink /proc/$$/fd/1); n=0; for f in /proc/$$/fd/*; do "
       "[ \"$(readlink \"$f\")\" = \"$out\" ] && n=$((n + 1)); done; echo $n"},
      10);
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.output, "2\n") << "descriptors of the child's pipe open in it";
}

TEST(ChildProcess, KnowsItsOwnProgram) {
  SD_SKIP_WITHOUT_PROCESSES();
  EXPECT_NE(sd::SelfExecutable().find("core_tests"), std::string::npos);
}

}  // namespace
