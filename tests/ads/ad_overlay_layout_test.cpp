// The ad and consent screens in windows of every shape: each button lies wholly on the
// screen and is what a press on its centre reaches, so the player can always answer or close.
#include <gtest/gtest.h>

#include "content_options.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/services/ad_overlay.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace {

struct Window {
  const char* name;
  int width, height;
};
// GoogleTest finds this overload through the argument's type and prints a failing window as, say,
// 720x1280 rather than as raw bytes.
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

sd::EngineOptions Headless() {
  sd::EngineOptions o = test::ContentOptions();
  o.mute = true;
  return o;
}

// Checks the button's rectangle against the window, then sends a raycast through its centre. A
// failed ASSERT in this helper leaves only the helper, so the caller goes on to the next button.
void ExpectReachable(const sd::Button* b, const Window& w) {
  ASSERT_NE(b, nullptr);
  SCOPED_TRACE(b->gameObject().name());
  sd::Vector3 c[4];
  b->gameObject().GetComponent<sd::RectTransform>()->GetWorldCorners(c);
  // Corner 0 holds the smallest x and y and corner 2 the largest. Half a pixel of slack absorbs
  // rounding: in a window 720 wide, a right edge at 720.5 still passes.
  EXPECT_GE(c[0].x, -0.5f);
  EXPECT_GE(c[0].y, -0.5f);
  EXPECT_LE(c[2].x, w.width + 0.5f);
  EXPECT_LE(c[2].y, w.height + 0.5f);
  const sd::Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  // The topmost hit may be a child of the button, such as its label, so the handler for that hit
  // is compared, not the hit itself.
  EXPECT_EQ(sd::EventSystem::HandlerFor(sd::EventSystem::RaycastTopmost(centre)), b);
}

class OverlayWindow : public ::testing::TestWithParam<Window> {};

TEST_P(OverlayWindow, EveryButtonIsOnTheScreenAndTakesItsPress) {
  const Window w = GetParam();
  sd::Engine engine(Headless());
  sd::Screen::SetSize(w.width, w.height);
  sd::AdOverlay ad = sd::AdOverlay::Build(
      false, "COMET COLA", [] {}, [] {});
  sd::UILayout::LayoutAll(w.width, w.height);
  ExpectReachable(ad.close.get(), w);
  ExpectReachable(ad.learnMore.get(), w);
  ad.Destroy();
  // A frame runs after each screen is taken down, before the next one is built, so that each is
  // tested alone.
  engine.Step(0.025f);

  // One at a time, as the service shows them; each covers the game.
  for (bool page : {false, true}) {
    SCOPED_TRACE(page ? "authorization page" : "consent dialog");
    auto consent =
        page ? sd::ConsentOverlay::BuildAuthorizationPage([] {}, [] {}) : sd::ConsentOverlay::BuildDialog([] {}, [] {});
    sd::UILayout::LayoutAll(w.width, w.height);
    ExpectReachable(consent->accept.get(), w);
    ExpectReachable(consent->decline.get(), w);
    consent.reset();
    engine.Step(0.025f);
  }
}

// The last argument names each case after its window. GoogleTest needs these names to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Shapes, OverlayWindow,
                         ::testing::Values(Window{"Portrait", 720, 1280}, Window{"Tiny", 200, 200},
                                           Window{"Wide", 2000, 400}, Window{"Landscape", 1280, 720},
                                           Window{"TallNarrow", 333, 977}, Window{"Huge", 3000, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
