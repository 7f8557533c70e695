// Sprites written in content: a picture that cannot be had is reported and left out, and the
// rest of the scene loads; a malformed value still fails the file.
#include <gtest/gtest.h>

#include "platform/core/content_loader.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"

using namespace sd;

namespace {

// Builds a small two-object scene from JSON for each kind of sprite value and checks what the
// loader returns. A picture that cannot be found leaves both objects loaded and the Image without
// a sprite, with one entry in leftOut; a value of the wrong form gives no objects and one entry in
// errors.
struct SpriteCase {
  const char* name;
  Json value;
  bool loads, shown;
  const char* message;  // in the one report, nullptr: none
};

TEST(SpriteField, AMissingPictureCostsOnlyThatPicture) {
  EngineOptions o;
  o.contentDir = STARDASH_CONTENT_DIR;
  o.noRender = true;
  Engine engine(o);
  const SpriteCase cases[] = {
      {"a shipped picture", "sprites/coin.png", true, true, nullptr},
      {"no such file", "sprites/none.png", true, false, "sprite \"sprites/none.png\": "},
      {"an object without its path", Json{{"rect", {0, 0, 1, 1}}}, false, false, "needs a \"path\""},
      {"not a path", 7, false, false, "expected a sprite"},
  };
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The second object has no picture; its presence in the result shows that the rest of the
    // scene survived.
    Json doc = {{"objects", Json::array({{{"name", "Badge"},
                                          {"components", Json::array({{{"type", "Image"}, {"sprite", c.value}}})}},
                                         {{"name", "Other"}}})}};
    LoadResult r = ContentLoader::BuildScene(doc, "Badge.json");
    // Fatal, since roots[0] is read further down.
    ASSERT_EQ(r.roots.size(), c.loads ? 2u : 0u) << r.message();
    const std::vector<std::string>& reported = c.loads ? r.leftOut : r.errors;
    if (!c.message) {
      EXPECT_TRUE(r.errors.empty() && r.leftOut.empty()) << r.message();
    } else {
      ASSERT_EQ(reported.size(), 1u) << r.message();
      EXPECT_NE(reported[0].find(c.message), std::string::npos) << reported[0];
      // The report also has to say where in the document the value stands.
      EXPECT_NE(reported[0].find("/components/0/sprite"), std::string::npos) << reported[0];
      if (c.loads) {
        EXPECT_NE(reported[0].find("left out"), std::string::npos) << reported[0];
      }
    }
    if (c.loads) {
      EXPECT_EQ(static_cast<bool>(r.roots[0]->GetComponent<Image>()->sprite), c.shown);
    }
  }
}

}  // namespace
