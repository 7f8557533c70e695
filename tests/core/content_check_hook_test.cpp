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

namespace {

// A flood of errors that all come from one file's fault is told once, with its count.
TEST(ContentCheckCauses, AnErrorOfAFileItLoadsIsToldOnceWithHowManyPlacesMetIt) {
  struct Case {
    const char* name;
    std::vector<std::string> errors, told;
  };
  const std::string chain3 = "c/T3.json: /template (object \"T4\"): templates nested deeper than 16 at \"T20\"";
  const std::string ctl = "c/Guard.json: /components/0/controller (object \"Guard\" component Animator): "
                          "controller \"Guard\" not loaded: c/anim/Guard.controller.json: not found";
  const Case cases[] = {
      {"Chain",
       {"c/T0.json: /template (object \"T1\"): c/T1.json: /template (object \"T2\"): c/T2.json: x",
        "c/T1.json: /template (object \"T2\"): c/T2.json: /template (object \"T3\"): c/T3.json: x",
        "c/T2.json: /template (object \"T3\"): " + chain3, chain3},
       {chain3 + " (met in 3 more places that load it)"}},
      {"TemplatesOfAMissingController",
       {"c/Lv1.json: /children/0/template (object \"Lv1/G\"): " + ctl,
        "c/Lv1.json: /children/1/template (object \"Lv1/H\"): " + ctl, ctl, "c/Lv2.json: /children/0/template: " + ctl},
       {ctl + " (met in 3 more places that load it)"}},
      {"UnrelatedAndRepeated",
       {"c/A.json: /x (object \"A\"): bad", "c/B.json: /y: worse", "c/A.json: /x (object \"A\"): bad"},
       {"c/A.json: /x (object \"A\"): bad", "c/B.json: /y: worse"}},
      // A file it loads that has no error line of its own: the error is its own cause.
      {"NestedFileWithoutItsOwnLine",
       {"c/A.json: /template (object \"B\"): c/B.json: not found"},
       {"c/A.json: /template (object \"B\"): c/B.json: not found"}},
  };
  for (const Case& c : cases) EXPECT_EQ(sd::OnePerCause(c.errors), c.told) << c.name;
}

}  // namespace
