#pragma once
// A stored-settings store in a fresh folder, and a content folder of the test's own files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/resources.h"
#include "platform/core/stored_settings.h"

namespace test {

inline std::filesystem::path FreshDir(const char* tag) {
  static int counter = 0;
  auto p = std::filesystem::temp_directory_path() /
           (std::string("sd-") + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// Opens an empty store and points the resources at an empty content folder; undoes both.
struct TempStore {
  std::filesystem::path dir = FreshDir("store");
  std::filesystem::path content = FreshDir("content");
  TempStore() {
    EXPECT_TRUE(sd::StoredSettings::Open(dir.string()).ok());
    sd::Resources::SetContentRoot(content.string());
  }
  ~TempStore() {
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(content);
  }
  void WriteResource(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(content / "resources");
    std::ofstream(content / "resources" / (name + ".json")) << text;
  }
};

}  // namespace test
