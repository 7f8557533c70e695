#pragma once
// A stored-settings store in a fresh folder, and a content folder of the test's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/resources.h"
#include "platform/core/stored_settings.h"
#include "test_paths.h"

namespace test {

// Opens an empty store and points the resources at an empty content folder; undoes both.
struct TempStore {
  ScratchDir storeDir{"store"}, contentDir{"content"};
  std::filesystem::path dir = storeDir.path, content = contentDir.path;
  TempStore() {
    EXPECT_TRUE(sd::StoredSettings::Open(dir.string()).ok());
    sd::Resources::SetContentRoot(content.string());
  }
  ~TempStore() {
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
  }
  void WriteResource(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(content / "resources");
    std::ofstream(content / "resources" / (name + ".json")) << text;
  }
};

}  // namespace test
