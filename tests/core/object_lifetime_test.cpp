// Objects kept by statics (a template cache) may outlive every other static of the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"

namespace {

#if GTEST_HAS_DEATH_TEST  // it needs a fresh process, which node's single one cannot give
TEST(ObjectRegistryDeathTest, ObjectsHeldByStaticsAreReleasedAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the holder comes first
  EXPECT_EXIT(
      {
        // Torn down after the registry's own statics, as a template cache is.
        static std::vector<std::unique_ptr<sd::GameObject>> held;
        for (int i = 0; i < 200; ++i) {
          held.push_back(std::make_unique<sd::GameObject>("kept"));
          held.back()->AddComponent<sd::Component>();
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
