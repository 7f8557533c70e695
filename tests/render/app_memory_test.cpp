// A long headless run with a fixed step, where nothing waits for the driver, keeps its
// memory flat: frames still being drawn are bounded, not queued for the whole run.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_paths.h"

namespace {

// Peak resident memory in MB of one run of the game, or -1 when it did not exit with 0.
double PeakMegabytes(int frames, const std::string& dataDir) {
  const std::string frameArg = std::to_string(frames);
  std::vector<std::string> args{
      STARDASH_APP, "--headless", "--mute",     "--size", "180x320",   "--fixed-dt",        "0.025",
      "--frames",   frameArg,     "--data-dir", dataDir,  "--content", STARDASH_CONTENT_DIR};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// GCC names the address sanitizer with a macro, Clang with a feature.
#if defined(__SANITIZE_ADDRESS__)
#define SD_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SD_ADDRESS_SANITIZER 1
#endif
#endif

TEST(LongHeadlessRun, TwoThousandFramesStayUnderAFixedMemoryBound) {
#ifdef SD_ADDRESS_SANITIZER
  GTEST_SKIP() << "an address sanitizer's shadow memory and quarantine swamp the resident size";
#endif
  test::ScratchDir data;
  const double shortRun = PeakMegabytes(100, data.str());
  const double longRun = PeakMegabytes(2000, data.str());
  ASSERT_GT(shortRun, 0) << "the 100-frame run failed";
  ASSERT_GT(longRun, 0) << "the 2,000-frame run failed";
  // Queued frames cost about 50 kB each at this size (2 MB at 720 x 1280): unbounded, the
  // long run would end some 100 MB above the short one.
  EXPECT_LT(longRun - shortRun, 24) << shortRun << " MB after 100 frames, " << longRun << " MB after 2,000";
  EXPECT_LT(longRun, 200);
}

}  // namespace
