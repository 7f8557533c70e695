// Rect layout on a canvas that scales from 720 x 1280, at more than one window size.
#include <cctype>
#include <string>

#include "platform/core/transform.h"
#include "ui_fixture.h"

using namespace sd;
using sd::test::UIFixture;

namespace {

// Places elements on the fixture's canvas, runs a layout pass and compares the resulting screen
// rectangles, in pixels from the lower left, with values worked out by hand. The same elements are
// then resized, moved, turned or given another screen to see what a pass changes and what it must
// keep. The last group goes through the draw list instead of calling Layout, and counts passes to
// show that a frame lays out again only when something it reads has changed.
class Layout : public UIFixture {};

struct Placement {
  const char* name;
  // In canvas units. The size is added to the area the anchors span, so it is the full size when
  // both anchors meet at a point and may be negative when they stretch. Element takes these in
  // another order, with the pivot last.
  Vector2 anchorMin, anchorMax, pivot, pos, size;
};

// Each element's screen rectangle at 720 x 1280 (scale 1) and 1080 x 1920 (scale 1.5).
struct LayoutCase {
  Placement p;
  Rect at720, at1080;
};

// In the first row the anchor is the corner (720, 1280), the offset puts the pivot at (700, 1260),
// and a 100 x 50 box hanging from its top right starts at (600, 1210). In the bottom band, 720 -
// 40 leaves a width of 680, centred, so x is 20. The second rectangle is the first times 1.5.
const LayoutCase kCases[] = {
    {{"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}}, {600, 1210, 100, 50}, {900, 1815, 150, 75}},
    {{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {200, 80}},
     {260, 700, 200, 80},
     {390, 1050, 300, 120}},
    {{"bottom band", {0, 0}, {1, 0.25f}, {0.5f, 0.5f}, {0, 0}, {-40, 0}}, {20, 0, 680, 320}, {30, 0, 1020, 480}},
    {{"left edge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {50, 50}}, {10, 615, 50, 50}, {15, 922.5f, 75, 75}},
    {{"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 720, 1280}, {0, 0, 1080, 1920}},
};

// Takes corner 0 as the lower left and corner 2 as the upper right, which holds for elements that
// are not rotated.
Rect ScreenRect(const RectTransform& rt) {
  Vector3 c[4];
  rt.GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(Layout, ElementsKeepTheirPlaceAtTwoWindowSizes) {
  std::vector<RectTransform*> rts;
  for (const LayoutCase& c : kCases)
    rts.push_back(Element(c.p.name, c.p.anchorMin, c.p.anchorMax, c.p.pos, c.p.size, c.p.pivot));
  ui->Layout();
  // rts was filled in the order of kCases, so one index serves both.
  for (size_t i = 0; i < rts.size(); ++i) {
    SCOPED_TRACE(kCases[i].p.name);
    ExpectRect(ScreenRect(*rts[i]), kCases[i].at720);
  }
  Screen::SetSize(1080, 1920);
  ui->Layout();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  for (size_t i = 0; i < rts.size(); ++i) {
    SCOPED_TRACE(kCases[i].p.name);
    ExpectRect(ScreenRect(*rts[i]), kCases[i].at1080);
    EXPECT_EQ(rts[i]->anchoredPosition(), kCases[i].p.pos);  // layout never drifts it
  }
}

// The match setting blends the width and height ratios by powers, not by a plain average: 360 x
// 1280 gives 0.5 and 1, and a match of 0.5 makes that 0.7071, not 0.75. Expand takes the smaller
// ratio and ignores the match, so the same window gives 0.5.
TEST_F(Layout, ScaleFactorFollowsTheMatchSetting) {
  struct Case {
    int w, h;
    float match, scale;
    CanvasScreenMatch mode = CanvasScreenMatch::MatchWidthOrHeight;
  };
  constexpr auto kExpand = CanvasScreenMatch::Expand;
  const Case cases[] = {
      {720, 1280, 0, 1},
      {1080, 1920, 0, 1.5f},
      {1080, 2400, 0, 1.5f},
      {1080, 2400, 1, 1.875f},
      {360, 1280, 0.5f, 0.7071068f},
      {1280, 720, 0, 1.7777778f},
      {1280, 720, 1, 0.5625f},
      // Expand: the whole 720 x 1280 area shows, whichever side is short.
      {720, 1280, 0.5f, 1, kExpand},
      {1080, 2400, 0.5f, 1.5f, kExpand},
      {1280, 720, 0.5f, 0.5625f, kExpand},
      {2000, 600, 0.5f, 0.46875f, kExpand},
      {360, 1280, 0.5f, 0.5f, kExpand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match << " mode " << EnumName(c.mode));
    canvas->screenMatchMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactorFor(c.w, c.h), c.scale, 1e-5f);
  }
}

TEST_F(Layout, ATallerScreenGivesTopAnchoredElementsMoreRoom) {
  RectTransform* top = Element("top", {0.5f, 1}, {0.5f, 1}, {0, -100}, {100, 100}, {0.5f, 0.5f});
  Screen::SetSize(1080, 2400);  // width match: the canvas is 720 x 1600 units
  ui->Layout();
  // The anchor is the top edge at 2400, and 100 units down are 150 pixels at scale 1.5.
  EXPECT_NEAR(top->transform().position().y, 2400 - 150, 1e-3f);
  EXPECT_NEAR(canvasObject->GetComponent<RectTransform>()->rect().height, 1600, 1e-3f);
}

TEST_F(Layout, ChildrenLayOutInsideTheirParent) {
  RectTransform* panel = Element("panel", {0, 0}, {0, 0}, {100, 100}, {400, 200}, {0, 0});
  RectTransform* child = Element("child", {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {1, 1}, &panel->gameObject());
  ui->Layout();
  // The panel's top right corner is (500, 300); 10 units in from it and less the child's 50 x 20
  // gives (440, 270). Shrinking the panel moves that corner to (400, 200) and the child with it.
  ExpectRect(ScreenRect(*child), {440, 270, 50, 20});
  panel->SetSizeDelta({300, 100});
  ui->Layout();
  ExpectRect(ScreenRect(*child), {340, 170, 50, 20});
}

TEST_F(Layout, AMovedTransformStaysMovedAcrossResizes) {
  RectTransform* marker = Element("marker", {0, 0}, {0, 0}, {0, 0}, {40, 40});
  ui->Layout();
  marker->transform().SetPosition({300, 500, 0});  // as a follower sets a screen position
  // Moving the Transform is written back to the anchored position. Without that the next pass
  // would return the marker to (0, 0), and the resize could not scale 300 to 450.
  EXPECT_EQ(marker->anchoredPosition(), Vector2(300, 500));
  ui->Layout();
  EXPECT_EQ(marker->transform().position(), Vector3(300, 500, 0));
  Screen::SetSize(1080, 1920);
  ui->Layout();
  EXPECT_EQ(marker->anchoredPosition(), Vector2(300, 500));
  EXPECT_NEAR(marker->transform().position().x, 450, 1e-3f);
}

TEST_F(Layout, AnElementMadeAtRunTimeIsPlacedAtOnce) {
  ui->Layout();
  RectTransform* coin = Element("coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {30, 30});
  EXPECT_EQ(coin->transform().position(), Vector3(370, 660, 0));  // before any layout pass
  // Moved before any pass has seen the element, and the first pass must not undo it.
  coin->transform().SetPosition({100, 100, 0});
  ui->Layout();
  EXPECT_EQ(coin->transform().position(), Vector3(100, 100, 0));
}

TEST_F(Layout, ScreenPointsTestAgainstRotatedAndScaledElements) {
  RectTransform* box = Element("box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  box->transform().SetLocalEulerAngles({0, 0, 90});
  ui->Layout();
  // Turned by 90 degrees, the box reaches 100 pixels up and down but 50 to each side. Scaled by
  // half later, it reaches 50 along its width, so 45 is inside and 55 is not.
  EXPECT_TRUE(box->ContainsScreenPoint({360, 640 + 90}));  // along the turned long side
  EXPECT_FALSE(box->ContainsScreenPoint({360 + 90, 640}));
  box->transform().SetLocalEulerAngles({0, 0, 0});
  box->transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_TRUE(box->ContainsScreenPoint({360 + 45, 640}));
  EXPECT_FALSE(box->ContainsScreenPoint({360 + 55, 640}));
}

// What a drawn frame sees after one change: whether it laid out again, and where the
// probe box is then. Anything a layout does not read must not bring a pass.
struct SkipScene {
  GameObject* canvasObject;
  Canvas* canvas;
  RectTransform* box;
  RectTransform* panel;
};

struct SkipCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get what they need
  // through the scene.
  void (*change)(SkipScene&);
  int passes;
  Rect box;
};

const SkipCase kSkipCases[] = {
    {"nothing", [](SkipScene&) {}, 0, {310, 615, 100, 50}},
    {"a size set to what it was",
     [](SkipScene& s) {
       s.box->SetSizeDelta({100, 50});
     },
     0,
     {310, 615, 100, 50}},
    {"an anchored position",
     [](SkipScene& s) {
       // Moves the box at once, so the new place shows without a pass.
       s.box->SetAnchoredPosition({10, 0});
     },
     0,
     {320, 615, 100, 50}},
    {"the box's Transform",
     [](SkipScene& s) {
       s.box->transform().SetPosition({100, 100, 0});
     },
     0,
     {50, 75, 100, 50}},
    {"a size delta",
     [](SkipScene& s) {
       s.box->SetSizeDelta({200, 50});
     },
     1,
     {260, 615, 200, 50}},
    {"a size",
     [](SkipScene& s) {
       s.box->SetSize({100, 150});
     },
     1,
     {310, 565, 100, 150}},
    {"a pivot",
     [](SkipScene& s) {
       s.box->SetPivot({0, 0});
     },
     1,
     {360, 640, 100, 50}},
    {"the anchors",
     [](SkipScene& s) {
       s.box->SetAnchorMin({0, 0});
       // Two setters, but one pass at the next frame. The box spans the 720 of the bottom edge
       // plus its size delta of 100, which makes 820, centred on x 360.
       s.box->SetAnchorMax({1, 0});
     },
     1,
     {-50, -25, 820, 50}},
    {"the reference resolution",
     [](SkipScene& s) {
       // Half the reference size doubles the scale. The match row below brings a pass too, though
       // both ratios are 1 and the box stays put.
       s.canvas->referenceResolution = {360, 640};
     },
     1,
     {260, 590, 200, 100}},
    {"the match setting", [](SkipScene& s) { s.canvas->matchWidthOrHeight = 1; }, 1, {310, 615, 100, 50}},
    {"the screen", [](SkipScene&) { Screen::SetSize(1080, 1920); }, 1, {465, 922.5f, 150, 75}},
    {"a new parent",
     [](SkipScene& s) { s.box->gameObject().SetParent(&s.panel->gameObject(), false); },
     1,
     {50, 75, 100, 50}},
    {"a new element",
     [](SkipScene& s) { GameObject::Create("new", s.canvasObject)->AddComponent<RectTransform>(); },
     1,
     {310, 615, 100, 50}},
    {"the canvas's Transform",
     [](SkipScene& s) {
       s.canvasObject->transform().SetPosition({0, 0, 0});
     },
     1,
     {310, 615, 100, 50}},
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class LayoutSkip : public UIFixture, public testing::WithParamInterface<SkipCase> {};

TEST_P(LayoutSkip, ADrawnFrameLaysOutOnlyAfterAChangeItReads) {
  const SkipCase& c = GetParam();
  SkipScene s{canvasObject, canvas, Element("box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}),
              Element("panel", {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0})};
  // Uses up the pass that creating the elements calls for, so the count taken next starts from a
  // settled layout.
  ui->BuildDrawList(Screen::width(), Screen::height());
  const uint64_t before = Canvas::passCount();
  ui->BuildDrawList(Screen::width(), Screen::height());
  EXPECT_EQ(Canvas::passCount(), before) << "a frame with nothing changed";
  c.change(s);
  ui->BuildDrawList(Screen::width(), Screen::height());
  EXPECT_EQ(Canvas::passCount() - before, uint64_t(c.passes));
  ExpectRect(ScreenRect(*s.box), c.box);
  // The change must be used up by the frame before, or a pass would run on each frame from then
  // on.
  ui->BuildDrawList(Screen::width(), Screen::height());
  EXPECT_EQ(Canvas::passCount() - before, uint64_t(c.passes)) << "the frame after";
}

INSTANTIATE_TEST_SUITE_P(Changes, LayoutSkip, testing::ValuesIn(kSkipCases),
                         [](const testing::TestParamInfo<SkipCase>& i) {
                           std::string n;
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so the rest is dropped; row names must still differ afterwards. The
                           // cast is needed because isalnum is undefined for negative values.
                           for (const char* p = i.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                           return n;
                         });

}  // namespace
