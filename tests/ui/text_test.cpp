// Text labels rasterised with SDL2_ttf in the CJK-capable default font.
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/font_library.h"
#include "ui_fixture.h"

using namespace sd;
using sd::test::UIFixture;

namespace {

// Puts labels on the canvas, builds a draw list and inspects both the texture each label was
// rasterised into and the quads that draw it. Label only sets fields; the texture appears when
// Frame builds the draw list, so a test calls Frame after each change and before it reads a
// result. Tests that loop over cases hide each label before making the next, which keeps old quads
// out of the list.
class TextTest : public UIFixture {
 protected:
  Text* Label(const char* s, Vector2 size = {400, 60}, TextAnchor align = TextAnchor::MiddleCenter) {
    RectTransform* rt = Element("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = s;
    t->alignment = align;
    t->fontSize = 32;
    return t;
  }
  const UIDrawList& Frame() { return ui->BuildDrawList(Screen::width(), Screen::height()); }
};

struct Coverage {
  int inked = 0, clear = 0;
};
// Pixels with an alpha above 0 and up to 0.5, such as soft glyph edges, count as neither inked nor
// clear.
Coverage Measure(const Texture& t) {
  Coverage c;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      float a = t.GetPixel(x, y).a;
      c.inked += a > 0.5f;
      c.clear += a == 0;
    }
  return c;
}

TEST_F(TextTest, LatinAndCjkLabelsRenderVisibleGlyphs) {
  for (const char* s : {"Level 1", "关卡 1", "No ads now, try later :("}) {
    SCOPED_TRACE(s);
    Text* t = Label(s);
    Frame();
    ASSERT_NE(t->renderedTexture(), nullptr);
    Vector2 size = t->renderedSize();
    EXPECT_GT(size.x, 20);
    // The font size is 32 and the canvas scale is 1, so a line a little under 32 pixels high still
    // passes.
    EXPECT_GE(size.y, 28);  // about the font size in pixels
    Coverage c = Measure(*t->renderedTexture());
    EXPECT_GT(c.inked, 30);   // strokes
    EXPECT_GT(c.clear, 100);  // and the space between them
    t->gameObject().SetActive(false);
  }
}

TEST_F(TextTest, CjkCharactersAreRealGlyphsNotPlaceholders) {
  // A font without these glyphs draws the same box for each: the two must differ.
  auto a = FontLibrary::Rasterize("关", "default", 40, 0, TextHAlign::Left);
  auto b = FontLibrary::Rasterize("卡", "default", 40, 0, TextHAlign::Left);
  ASSERT_TRUE(a && b);
  // Equal sizes are required first, so that a difference in the pixels comes from the shapes and
  // not from the dimensions.
  ASSERT_EQ(a->width(), b->width());
  ASSERT_EQ(a->height(), b->height());
  EXPECT_NE(a->pixels(), b->pixels());
  EXPECT_GT(Measure(*a).inked, 40);
}

TEST_F(TextTest, TheLabelIsRasterisedAtTheScreensPixelSize) {
  Text* t = Label("Level 1");
  Frame();
  Vector2 small = t->renderedSize();
  Screen::SetSize(1080, 1920);
  Frame();
  Vector2 big = t->renderedSize();
  // The font size of 32 units is 32 pixels at the first size and 48 at the second. The tolerance
  // is there because rasterised heights are whole pixels and do not scale exactly.
  EXPECT_NEAR(big.y / small.y, 1.5f, 0.1f);
  // On screen it covers the same part of the canvas either way.
  const UIQuadInfo& q = Frame().quads().back();
  EXPECT_NEAR(q.bounds.height, big.y, 1e-3f);
}

TEST_F(TextTest, OnlyAChangeRasterisesAgain) {
  Text* t = Label("Level 1");
  Frame();
  const Texture* first = t->renderedTexture().get();
  t->color = {1, 0, 0, 0.5f};  // colour is applied when drawing
  Frame();
  // The same texture object as before: a new colour reaches the quad without touching the glyphs.
  EXPECT_EQ(t->renderedTexture().get(), first);
  EXPECT_NEAR(Frame().quads().back().color.a, 0.5f, 1e-5f);
  t->text = "Level 2";
  Frame();
  EXPECT_NE(t->renderedTexture().get(), first);
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsRectangle) {
  struct Case {
    TextAnchor align;
    const char* edge;  // which edges touch the rectangle
  };
  const Case cases[] = {{TextAnchor::UpperLeft, "left top"},
                        {TextAnchor::MiddleCenter, "centre"},
                        {TextAnchor::LowerRight, "right bottom"},
                        {TextAnchor::MiddleLeft, "left"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    Text* t = Label("Hi", {400, 200}, c.align);
    Frame();
    // Points into the draw list, so no further Frame may run while it is in use.
    const UIQuadInfo* q = nullptr;
    for (auto& quad : Frame().quads())
      if (quad.source == t) q = &quad;
    ASSERT_NE(q, nullptr);
    // The rectangle spans x 160..560, y 540..740.
    std::string e = c.edge;
    // The words in the case pick the checks: "left top" tests two edges, "left" one.
    if (e.find("left") != std::string::npos) {
      EXPECT_NEAR(q->bounds.x, 160, 1e-3f);
    }
    if (e.find("right") != std::string::npos) {
      EXPECT_NEAR(q->bounds.x + q->bounds.width, 560, 1e-3f);
    }
    if (e.find("top") != std::string::npos) {
      EXPECT_NEAR(q->bounds.y + q->bounds.height, 740, 1e-3f);
    }
    if (e.find("bottom") != std::string::npos) {
      EXPECT_NEAR(q->bounds.y, 540, 1e-3f);
    }
    if (e == "centre") {
      EXPECT_NEAR(q->bounds.x + q->bounds.width / 2, 360, 0.5f);
      EXPECT_NEAR(q->bounds.y + q->bounds.height / 2, 640, 0.5f);
    }
    t->gameObject().SetActive(false);
  }
}

TEST_F(TextTest, LongTextWrapsAtTheRectangleWidth) {
  const char* s = "A rather long line of text that cannot fit";
  Text* wrapped = Label(s, {200, 300});
  Frame();
  Vector2 w = wrapped->renderedSize();
  wrapped->wrap = false;
  Frame();
  Vector2 one = wrapped->renderedSize();
  EXPECT_LE(w.x, 200);
  EXPECT_GT(one.x, 200);
  // More than twice the height of the single line, so the text was broken at least twice.
  EXPECT_GT(w.y, one.y * 2);
}

TEST_F(TextTest, AMissingFontIsOneErrorAndNoText) {
  // Created before the label, so that it is listening when the font is first asked for.
  LogCapture log;
  Text* t = Label("Level 1");
  t->font = "fonts/none.ttf";
  Frame();
  Frame();
  EXPECT_EQ(t->renderedTexture(), nullptr);
  // Two frames have needed the font by now, and the failure is still reported once.
  EXPECT_EQ(log.Count("font \"fonts/none.ttf\" unavailable"), 1);
  EXPECT_TRUE(Frame().quads().empty());
}

TEST_F(TextTest, EmptyTextDrawsNothing) {
  Text* t = Label("");
  Frame();
  EXPECT_EQ(t->renderedTexture(), nullptr);
  EXPECT_TRUE(Frame().quads().empty());
}

TEST_F(TextTest, AnOutlineIsARimOfCopiesBehindTheGlyphs) {
  struct Case {
    const char* name;
    Color outline;
    float width;
    // Eight shifted copies when there is a rim to see; none when the width is zero or the outline
    // colour is fully clear.
    int rims;  // quads drawn before the face
  };
  const Case cases[] = {
      {"dark rim", {0, 0, 0, 0.8f}, 3, 8}, {"no width", {0, 0, 0, 1}, 0, 0}, {"clear colour", Color::clear(), 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = Label("Tap");
    t->color = {1, 1, 1, 0.5f};
    t->outlineColor = c.outline;
    t->outlineWidth = c.width;
    std::vector<UIQuadInfo> mine;
    for (auto& q : Frame().quads())
      if (q.source == t) mine.push_back(q);
    // The face adds one to the rim: nine quads for the first case, one for the others. Fatal,
    // because the loop below indexes the rim.
    ASSERT_EQ(static_cast<int>(mine.size()), c.rims + 1);
    const UIQuadInfo& face = mine.back();  // drawn last, on top of its rim
    EXPECT_NEAR(face.color.r, 1, 1e-5f);
    EXPECT_NEAR(face.color.a, 0.5f, 1e-5f);
    float most = 0;
    for (int i = 0; i < c.rims; ++i) {
      EXPECT_NEAR(mine[i].color.r, 0, 1e-5f);
      // The outline's alpha is multiplied by the label's: 0.8 * 0.5 is 0.4.
      EXPECT_NEAR(mine[i].color.a, c.outline.a * 0.5f, 1e-5f);  // fades with the label
      // The rim reuses the face's texture, so an outline needs no second rasterisation.
      EXPECT_EQ(mine[i].texture, face.texture);
      // Copies lie on both sides of the face, so the shift is taken without its sign; the largest
      // must equal the outline width.
      most = std::max(most, std::fabs(mine[i].bounds.x - face.bounds.x));
      EXPECT_NEAR(mine[i].bounds.width, face.bounds.width, 1e-3f);
    }
    if (c.rims) {
      EXPECT_NEAR(most, c.width, 1e-3f);  // canvas units are pixels at 720 x 1280
    }
    t->gameObject().SetActive(false);
  }
}

}  // namespace
