#pragma once
// Scratch paths and folders of the running test's own: ctest runs tests as parallel
// processes, so two tests sharing one name in the temp folder would overwrite each other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace test {

// 64 random bits in hex, fresh on every call.
inline std::string NewRunToken() {
  std::random_device rd;
  const uint64_t v = (static_cast<uint64_t>(rd()) << 32) ^ rd();
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// The token of this run of the program. Not the process id: under node (the web build's
// suites) every program has the same one, and two runs at once would share folders.
inline const std::string& RunToken() {
  static const std::string token = NewRunToken();
  return token;
}

inline std::string UniqueTempPath(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string id = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
  for (char& c : id)
    if (c == '/') c = '_';
  return ::testing::TempDir() + "sd-" + RunToken() + "-" + id + "-" + name;
}

// A fresh, empty folder of the running test's own, removed with everything in it when
// this goes.
struct ScratchDir {
  std::filesystem::path path;
  explicit ScratchDir(const char* tag = "dir") : path(UniqueTempPath(tag + std::to_string(Next()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string str() const { return path.string(); }
  // Two folders of one test never share a path.
  static int Next() {
    static int n = 0;
    return n++;
  }
};

}  // namespace test
