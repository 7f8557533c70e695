// The tests' shared scratch names: one run's folders never meet another run's, even where
// every process has the same id (the web build's suites under node).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "test_paths.h"

namespace {

TEST(ScratchPaths, EachRunHasItsOwnToken) {
  std::set<std::string> tokens;
  for (int i = 0; i < 8; ++i) tokens.insert(test::NewRunToken());
  EXPECT_EQ(tokens.size(), 8u);  // 64 random bits each: a repeat is a fault, not bad luck
  EXPECT_EQ(test::RunToken(), test::RunToken());
}

TEST(ScratchPaths, PathsNameTheRunAndTheTest) {
  const std::string p = test::UniqueTempPath("x");
  EXPECT_NE(p.find("sd-" + test::RunToken() + "-"), std::string::npos) << p;
  EXPECT_NE(p.find("ScratchPaths.PathsNameTheRunAndTheTest-x"), std::string::npos) << p;

  std::filesystem::path kept;
  {
    test::ScratchDir a, b;
    EXPECT_NE(a.path, b.path);
    EXPECT_TRUE(std::filesystem::is_directory(a.path));
    EXPECT_TRUE(std::filesystem::is_directory(b.path));
    kept = a.path;
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
