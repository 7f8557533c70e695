// Shared test set-up: no window, no sound card, quiet console.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class QuietEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The game speaks the system's language: tests expect English whatever the machine's.
    setenv("LANG", "en_US.UTF-8", 1);
    unsetenv("LANGUAGE");
  }
};
[[maybe_unused]] auto* const env = ::testing::AddGlobalTestEnvironment(new QuietEnvironment);
}  // namespace
