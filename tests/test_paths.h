#pragma once
// A scratch path of the running test's own: ctest runs tests as parallel processes, so
// two tests sharing one file name in the temp folder would overwrite each other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace test {

inline std::string UniqueTempPath(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string id = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
  for (char& c : id)
    if (c == '/') c = '_';
  return ::testing::TempDir() + "sd-" + std::to_string(::getpid()) + "-" + id + "-" + name;
}

}  // namespace test
