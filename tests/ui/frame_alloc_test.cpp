// Once a screen is built, a UI frame (layout, hit tests, drawing, a joystick drag with its
// event) allocates nothing.
#include "alloc_counter.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace sd;
using sd::test::UIFixture;

namespace {

// Builds a panel of ten labelled, partly filled rows and a joystick, and holds a pointer down on
// the joystick while frames run. The first three frames let caches and lists grow to size; the
// next twenty must then allocate nothing. Both loops move the pointer every frame, so the drag
// event is part of what is measured.
class FrameAllocations : public UIFixture {};

TEST_F(FrameAllocations, ASteadyFrameAllocatesNothing) {
  RectTransform* panel = Element("Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.8f);
  for (int i = 0; i < 10; ++i) {
    Image* img = Box("Row", {0, 500.0f - 60 * i}, {600, 50}, &panel->gameObject());
    img->fillAmount = 0.1f * i;
    RectTransform* label = Element("Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, &img->gameObject());
    label->gameObject().AddComponent<Text>()->text = "关卡 " + std::to_string(i + 1);
  }
  RectTransform* zone = Element("Joystick", {0, 0}, {1, 0.3f}, {0, 0}, {0, 0});
  zone->gameObject().AddComponent<Image>()->color = Color::clear();
  auto* joy = zone->gameObject().AddComponent<Joystick>();
  Vector2 last;
  joy->onDrag.AddListener([&last](Vector2 v) { last = v; });

  Down({360, 100});
  for (int i = 0; i < 3; ++i) {  // warm up: rasterise labels, grow lists
    Move({360.0f + i, 120});
    ui->BuildDrawList(720, 1280);
    engine.Step(1 / 40.f);
  }
  // Created only after the warm-up, so that its allocations don't count.
  bench::AllocCounter allocs;
  for (int i = 0; i < 20; ++i) {
    Move({370.0f + i, 130});
    EventSystem::IsPointerOverUI(0);
    ui->BuildDrawList(720, 1280);
    engine.Step(1 / 40.f);
  }
  EXPECT_EQ(allocs.count(), 0u);
  // Proves that the drag listener ran; without it a dead joystick would pass too.
  EXPECT_GT(last.x, 0);
}

}  // namespace
