// What the canvas draws: sibling order, opacity groups, fills, and tweened opacity.
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_fixture.h"

using namespace sd;
using sd::test::UIFixture;

namespace {

// Builds small scenes and checks the quads the canvas emits for them. Frame() rebuilds the draw
// list on every call and QuadOf() looks a graphic up in the fresh list, so a change to a component
// shows up without stepping the engine. The button test and the fade tests are the exceptions:
// they step the engine first, because tints and tweens are applied there.
class Draw : public UIFixture {
 protected:
  const UIDrawList& Frame() { return ui->BuildDrawList(Screen::width(), Screen::height()); }
  // Null means the graphic was not drawn, which several tests check for. The pointer leads into
  // the list that Frame() returned, so use it before the list is built again.
  const UIQuadInfo* QuadOf(const Graphic* g) {
    for (auto& q : Frame().quads())
      if (q.source == g) return &q;
    return nullptr;
  }
};

TEST_F(Draw, SiblingOrderIsDrawingOrder) {
  Image* a = Box("A", {0, 0}, {100, 100});
  Image* b = Box("B", {0, 0}, {100, 100});
  Image* child = Box("A child", {0, 0}, {10, 10}, &a->gameObject());
  auto order = [&] {
    std::vector<const Graphic*> out;
    for (auto& q : Frame().quads()) out.push_back(q.source);
    return out;
  };
  // A parent draws before its children, and a whole subtree before the parent's next sibling. That
  // is why raising A below carries its child along.
  EXPECT_EQ(order(), (std::vector<const Graphic*>{a, child, b}));
  a->gameObject().SetAsLastSibling();
  EXPECT_EQ(order(), (std::vector<const Graphic*>{b, a, child}));
  b->gameObject().SetActive(false);
  EXPECT_EQ(order(), (std::vector<const Graphic*>{a, child}));
}

TEST_F(Draw, OpacityGroupsMultiplyDownTheTree) {
  RectTransform* outer = Element("Outer", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
  outerGroup->SetAlpha(0.5f);
  Image* plain = Box("Plain", {0, 0}, {10, 10}, &outer->gameObject());
  plain->color.a = 0.8f;
  RectTransform* inner = Element("Inner", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, &outer->gameObject());
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  innerGroup->SetAlpha(0.5f);
  Image* deep = Box("Deep", {0, 0}, {10, 10}, &inner->gameObject());
  Image* outside = Box("Outside", {0, 0}, {10, 10});

  struct Case {
    const char* name;
    std::function<void()> change;
    float plain, deep, outside;  // final alphas; < 0: not drawn
  };
  // The cases share one scene and run in order, each change building on the last, so they can't be
  // reordered. At first Plain is 0.8 * 0.5 = 0.4 and Deep is 1 * 0.5 * 0.5 = 0.25. Ignoring the
  // parents leaves Deep only its own group's 0.5, and disabling the outer group gives Plain its
  // 0.8 back.
  const Case cases[] = {
      {"nested groups", [] {}, 0.4f, 0.25f, 1},
      {"inner ignores its parents", [&] { innerGroup->ignoreParentGroups = true; }, 0.4f, 0.5f, 1},
      {"outer group disabled",
       [&] {
         innerGroup->ignoreParentGroups = false;
         outerGroup->SetEnabled(false);
       },
       0.8f, 0.5f, 1},
      {"outer at zero draws nothing below it",
       [&] {
         outerGroup->SetEnabled(true);
         outerGroup->SetAlpha(0);
       },
       -1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    for (auto [img, want] : {std::pair{plain, c.plain}, {deep, c.deep}, {outside, c.outside}}) {
      const UIQuadInfo* q = QuadOf(img);
      if (want < 0) {
        EXPECT_EQ(q, nullptr) << img->gameObject().name();
      } else {
        ASSERT_NE(q, nullptr) << img->gameObject().name();
        EXPECT_NEAR(q->color.a, want, 1e-5f) << img->gameObject().name();
      }
    }
  }
}

TEST_F(Draw, FillAmountCutsFromTheLeft) {
  Image* bar = Box("Bar", {0, 0}, {200, 20});
  struct Case {
    float fill, width;  // width < 0: not drawn
  };
  // The fill is clamped to 0..1 before it scales the 200 wide bar: 1.7 draws as 1, and -0.5 as 0.
  // An empty bar emits no quad at all rather than one of zero width.
  for (Case c : {Case{1, 200}, Case{0.5f, 100}, Case{0.25f, 50}, Case{1.7f, 200}, Case{0, -1}, Case{-0.5f, -1}}) {
    SCOPED_TRACE(c.fill);
    bar->fillAmount = c.fill;
    const UIQuadInfo* q = QuadOf(bar);
    if (c.width < 0) {
      EXPECT_EQ(q, nullptr);
      continue;
    }
    ASSERT_NE(q, nullptr);
    // The bar is centred at x = 360, so its left end is 360 - 100 = 260.
    EXPECT_NEAR(q->bounds.x, 260, 1e-3f);  // the left end never moves
    EXPECT_NEAR(q->bounds.width, c.width, 1e-3f);
  }
}

TEST_F(Draw, AFilledSpriteShowsThatPartOfThePicture) {
  Image* img = Box("Pic", {0, 0}, {100, 100});
  auto tex = Texture::Create(64, 32);
  // The sprite covers x 16 to 48 of a texture 64 wide, so u runs from 0.25 to 0.75. Half filled,
  // it ends at 32 / 64 = 0.5.
  img->sprite = Sprite::Create(tex, 16, 0, 32, 32);
  img->fillAmount = 0.5f;
  Frame();
  const auto& v = Frame().vertices();
  // One quad is two triangles of three vertices each.
  ASSERT_EQ(v.size(), 6u);
  EXPECT_FLOAT_EQ(v[0].u, 0.25f);  // left edge of the sprite's rectangle
  EXPECT_FLOAT_EQ(v[1].u, 0.5f);   // half of its width
  EXPECT_EQ(Frame().batches().size(), 1u);
  EXPECT_EQ(Frame().batches()[0].texture, tex.get());
}

TEST_F(Draw, ButtonsTintTheirGraphic) {
  int clicks = 0;
  Button* b = MakeButton("B", {0, 0}, {100, 100}, &clicks);
  b->interactable = false;
  engine.Step(1 / 40.f);
  const UIQuadInfo* q = QuadOf(b->graphic());
  ASSERT_NE(q, nullptr);
  EXPECT_NEAR(q->color.a, b->disabledColor.a, 1e-5f);
  EXPECT_NEAR(q->color.r, b->disabledColor.r, 1e-5f);
}

// Opacity tweens drive the UI through the alpha interface, on game time.
class TweenedOpacity : public Draw, public ::testing::WithParamInterface<int> {};

TEST_P(TweenedOpacity, AGroupFadesInOverItsDuration) {
  const int fps = GetParam();
  engine.AddSystem(std::make_unique<TweenSystem>());
  RectTransform* panel = Element("Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  Image* img = Box("Img", {0, 0}, {10, 10}, &panel->gameObject());
  Tweens::FadeTo(group, 1.0f, 0.5f);
  // A quarter of a second is half of the fade. The bounds below are wide, so the test doesn't
  // depend on the easing curve.
  for (int i = 0; i < fps / 4; ++i) engine.Step(1.0f / fps);
  const UIQuadInfo* q = QuadOf(img);
  ASSERT_NE(q, nullptr);
  EXPECT_GT(q->color.a, 0.05f);
  EXPECT_LT(q->color.a, 0.95f);
  // Half a second more brings the total to 0.75 s, past the 0.5 s duration, so the alpha must rest
  // at exactly 1.
  for (int i = 0; i < fps / 2; ++i) engine.Step(1.0f / fps);
  EXPECT_FLOAT_EQ(QuadOf(img)->color.a, 1.0f);
}

// Each rate divides by 4, so fps / 4 is a whole number of frames: 5, 10 and 15.
INSTANTIATE_TEST_SUITE_P(Fps, TweenedOpacity, ::testing::Values(20, 40, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
