// Templates that nest without end or multiply: one located error, no crash, bounded memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/content_loader.h"
#include "platform/core/resources.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// Points the global content root at a scratch folder for the length of one test. The member
// initializer saves the previous root before the constructor body replaces it, and the destructor
// puts it back.
struct ContentFolder {
  fs::path root = test::UniqueTempPath("templates");
  std::string previous = sd::Resources::contentRoot();
  ContentFolder() {
    fs::remove_all(root);
    fs::create_directories(root / "resources");
    sd::Resources::SetContentRoot(root.string());
  }
  ~ContentFolder() {
    sd::Resources::SetContentRoot(previous);
    fs::remove_all(root);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / "resources" / (name + ".json")) << text;
  }
};

TEST(TemplateLimits, AChainOf30000IsOneErrorAtTheNestingLimit) {
  ContentFolder c;
  const int n = 30000;
  // T0 names T1, T1 names T2 and so on up to T29999, which is a plain object and ends the chain.
  for (int i = 0; i < n; ++i)
    c.Write("T" + std::to_string(i),
            i + 1 < n ? R"({"template": "T)" + std::to_string(i + 1) + "\"}" : R"({"name": "End"})");
  auto deep = sd::Resources::LoadPrototype("T0");
  EXPECT_FALSE(deep.value);
  EXPECT_NE(deep.error.find("templates nested deeper than 16 at \"T16\""), std::string::npos)
      << deep.error.substr(0, 300);
  // A chain within the limit still loads.
  auto within = sd::Resources::LoadPrototype("T" + std::to_string(n - 10));
  EXPECT_TRUE(within.value) << within.error;
}

TEST(TemplateLimits, TemplatesThatMultiplyStopAtTheObjectLimit) {
  ContentFolder c;
  c.Write("L0", R"({"name": "Leaf"})");
  // Each level is one object plus ten copies of the level below: 1, 11, 111, 1,111 and 11,111 for
  // L0 to L4, which stays under 20,000. L5 alone would be 111,111, so loading L6 must stop while
  // its first L5 child is still being expanded, which is why the error is located in L5.json.
  for (int level = 1; level <= 6; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i)
      children += std::string(i ? "," : "") + R"({"template": "L)" + std::to_string(level - 1) + "\"}";
    c.Write("L" + std::to_string(level), R"({"name": "N", "children": [)" + children + "]}");
  }
  auto l4 = sd::Resources::LoadPrototype("L4");  // 11,111 objects
  EXPECT_TRUE(l4.value) << l4.error;
  auto l6 = sd::Resources::LoadPrototype("L6");
  EXPECT_FALSE(l6.value);
  EXPECT_NE(l6.error.find("L5.json: /children/"), std::string::npos) << l6.error.substr(0, 300);
  EXPECT_NE(l6.error.find("more than 20000 objects, templates included"), std::string::npos) << l6.error.substr(0, 300);
}

}  // namespace
