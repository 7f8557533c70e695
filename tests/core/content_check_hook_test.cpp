// Asset kinds registered with the content check are read by it, file by file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/content_check.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// Registers a check for one file suffix and confirms that CheckContent runs it on the matching
// files in anim and in a folder below it. The check notes the file's name in Seen() and adds an
// error when the document has no "ok". The list is a function's static, so it is ready whenever
// the check is called, and the test empties it before its run.
std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}

// Registered once for the whole test program, as a module does during static initialisation.
[[maybe_unused]] const bool kProbe = sd::RegisterAnimContentCheck(
    ".probe.json", [](const std::string& file, const nlohmann::json& doc, std::vector<std::string>& errors) {
      Seen().push_back(fs::path(file).filename().string());
      if (!doc.contains("ok")) errors.push_back(file + ": /: no \"ok\"");
    });

TEST(ContentCheckHook, RunsRegisteredChecksOnMatchingAnimFiles) {
  test::ScratchDir root("content");
  fs::create_directories(root.path / "anim/deep");
  fs::create_directories(root.path / "scenes");
  std::ofstream(root.path / "scenes/Empty.json") << R"({"objects": []})";
  std::ofstream(root.path / "anim/good.probe.json") << R"({"ok": true})";
  std::ofstream(root.path / "anim/deep/bad.probe.json") << R"({"nope": 1})";
  // Lacks "ok" too, but its name does not end in .probe.json, so it must add neither a name nor an
  // error.
  std::ofstream(root.path / "anim/other.json") << R"({"nope": 1})";
  std::ofstream(root.path / "anim/broken.probe.json") << R"({"ok": )";
  Seen().clear();
  sd::ContentCheckResult r = sd::CheckContent(root.str());

  // The order in which a folder's files are visited is not fixed, so the names are sorted before
  // they are compared.
  std::sort(Seen().begin(), Seen().end());
  EXPECT_EQ(Seen(), (std::vector<std::string>{"bad.probe.json", "good.probe.json"}));  // not the unparsable one
  // One error comes from the registered check, for bad.probe.json. The other is the parse error of
  // broken.probe.json, which never reaches the check.
  ASSERT_EQ(r.errors.size(), 2u);
  auto reported = [&](const std::string& text) {
    return std::any_of(r.errors.begin(), r.errors.end(), [&](auto& e) { return e.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(reported("deep/bad.probe.json: /: no \"ok\""));
  EXPECT_TRUE(reported("broken.probe.json: line 1"));
}

}  // namespace
