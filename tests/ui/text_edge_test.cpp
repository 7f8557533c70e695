// Text drawn on screen by the GL renderer: the label's picture ends at its own edges.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "render/render_fixture.h"

using namespace sd;

namespace {

// A text picture is one row of glyphs: a descender at its bottom must not show again at its
// top (the marks over a "g" that a wrapping texture lays above the label). The label sits
// off the pixel grid and its canvas scales, as on a phone whose screen is not the reference.
TEST(TextOnScreen, ADescenderDoesNotShowAboveTheLabel) {
  struct Case {
    const char* name;
    float offsetY;  // canvas units
    Vector2 reference;
  };
  // Centred in its box the label's picture may land on the pixel grid or between pixels.
  const Case cases[] = {
      {"moved by nothing", 0, {200, 160}},
      {"moved by a quarter pixel", 0.25f, {200, 160}},
      {"moved by half a pixel", 0.5f, {200, 160}},
      {"scaled by the canvas", 0.3f, {260, 210}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineOptions o;
    o.contentDir = STARDASH_CONTENT_DIR;  // the game's own font
    test::RenderScene s(200, 160, {}, o);
    s.AddCamera({0, 0, -5}, {}, {0, 0, 0, 1});
    s.engine.AddSystem(std::make_unique<UISystem>(true));
    GameObject* co = GameObject::Create("Canvas");
    co->SetActive(false);
    co->AddComponent<Canvas>()->referenceResolution = c.reference;
    GameObject* lo = GameObject::Create("Label", co);
    auto* rt = lo->AddComponent<RectTransform>();
    rt->SetAnchoredPosition({0, c.offsetY});
    rt->SetSizeDelta({180, 90});
    auto* text = lo->AddComponent<Text>();
    text->text = "ggg";
    text->fontSize = 70;
    text->alignment = TextAnchor::MiddleCenter;
    co->SetActive(true);
    auto shot = s.Frame();
    // The rows with any ink, top down: the glyphs' rows, and nothing apart from them.
    std::vector<int> inked;
    for (int y = shot->height() - 1; y >= 0; --y)
      for (int x = 0; x < shot->width(); ++x)
        if (Color p = shot->GetPixel(x, y); p.r + p.g + p.b > 0.02f) {
          inked.push_back(y);
          break;
        }
    ASSERT_GT(inked.size(), 20u) << "the text was drawn";
    for (size_t i = 1; i < inked.size(); ++i)
      EXPECT_EQ(inked[i - 1] - 1, inked[i]) << "a row of ink at " << inked[i - 1] << " apart from the glyphs below it";
  }
}

}  // namespace
