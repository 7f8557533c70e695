// Real SDL events through the input system: pixel positions with the origin at the bottom
// left, small finger ids, and the mouse copies SDL makes of touches ignored.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_test_events.h"

using namespace sd;
using F = SdlTestEvents::Finger;

namespace {

// Runs real SDL video so that events pass through SDL's own queue. The engine is a member, built
// anew for each test before SetUp runs.
class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SdlTestEvents::InitVideo());
    // SDL gives finger positions as fractions of the window, so the pixel values expected below
    // depend on this size.
    Screen::SetSize(400, 800);
    engine.AddSystem(std::make_unique<InputSystem>());
  }
  void TearDown() override {
    SdlTestEvents::QuitVideo();
    // The screen size is static and would leak into later tests, so it is set back here.
    Screen::SetSize(720, 1280);
  }
  Engine engine;
};

TEST_F(SdlInput, FingersBecomeTouchesInPixelsFromTheBottomLeft) {
  // SDL's finger ids can be large; the first finger down must still become finger 0.
  ASSERT_TRUE(SdlTestEvents::PushFinger(F::Down, 987654321, 0.25f, 0.25f));
  engine.Step(1 / 40.f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // On a 400 x 800 screen x is 0.25 * 400 = 100. SDL measures y from the top, so it is flipped: (1
  // - 0.25) * 800 = 600.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 600}));

  SdlTestEvents::PushFinger(F::Down, 42, 0.5f, 1.0f);
  SdlTestEvents::PushFinger(F::Motion, 987654321, 0.5f, 0.5f);
  engine.Step(1 / 40.f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 400}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // A fraction of 1.0 is the bottom edge, which flips to y = 0.
  EXPECT_EQ(Input::GetTouch(1).position, (Vector2{200, 0}));

  // The first finger lifts; the next finger to land takes the free id 0 again.
  SdlTestEvents::PushFinger(F::Up, 987654321, 0.5f, 0.5f);
  engine.Step(1 / 40.f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  SdlTestEvents::PushFinger(F::Down, 7, 0, 0);
  engine.Step(1 / 40.f);
  ASSERT_EQ(Input::touchCount(), 2);
  // The list is in order of landing, not of id. Finger 42 keeps id 1 and moves up to index 0, and
  // the new finger goes behind it with the freed id 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInput, MouseCopiesOfTouchesAreIgnored) {
  SdlTestEvents::PushFinger(F::Down, 5, 0.5f, 0.5f);
  // The same point as the finger: 0.5 of 400 by 800. It is marked as made from a touch, and
  // without that check one tap would count as a touch and a click.
  SdlTestEvents::PushMouseMotion(200, 400, /*fromTouch=*/true);
  SdlTestEvents::PushMouseButton(true, 1, 200, 400, /*fromTouch=*/true);
  engine.Step(1 / 40.f);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // Even the pointer stays at its starting place, so the copied motion was dropped along with the
  // press.
  EXPECT_EQ(Input::mousePosition(), (Vector2{0, 0}));
}

TEST_F(SdlInput, TheRealMouseIsReadInPixelsFromTheBottomLeft) {
  SdlTestEvents::PushMouseMotion(40, 100);
  SdlTestEvents::PushMouseButton(true, 1, 40, 100);
  engine.Step(1 / 40.f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Mouse events come in pixels, so y is just flipped: 800 - 100 = 700. SDL's left button 1 is
  // button 0 here.
  EXPECT_EQ(Input::mousePosition(), (Vector2{40, 700}));
  SdlTestEvents::PushMouseButton(true, 3, 40, 100);  // right button is button 1
  // One button goes down and the other up in the same frame, and both must show, since each button
  // has its own state.
  SdlTestEvents::PushMouseButton(false, 1, 41, 100);
  engine.Step(1 / 40.f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInput, LosingFocusCancelsFingersThatAreDown) {
  SdlTestEvents::PushFinger(F::Down, 5, 0.5f, 0.5f);
  engine.Step(1 / 40.f);
  // No finger-up event is pushed. The loss of focus alone has to end the touch, or it would stay
  // down for good.
  SdlTestEvents::PushWindow(SdlTestEvents::Window::FocusLost);
  engine.Step(1 / 40.f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // The canceled touch is listed for one frame, so that readers can react, and is gone in the
  // next.
  engine.Step(1 / 40.f);
  EXPECT_EQ(Input::touchCount(), 0);
}

// Away, no frame runs: the look the loop takes between frames (a zero wait, all the page's
// loop can do) has to see the window come back, or the game never goes on.
TEST_F(SdlInput, ALookWhileAwaySeesTheWindowComeBack) {
  using W = SdlTestEvents::Window;
  auto* input = engine.Find<InputSystem>();
  struct Case {
    const char* name;
    W away, back;
  };
  for (const Case& c : {Case{"minimised", W::Minimized, W::Restored}, Case{"hidden", W::Hidden, W::Shown}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SdlTestEvents::PushWindow(c.away));
    engine.Step(1 / 40.f);
    ASSERT_TRUE(engine.inBackground());
    EXPECT_TRUE(input->WaitForEvents(0)) << "nothing queued: still away";
    EXPECT_TRUE(engine.inBackground());
    ASSERT_TRUE(SdlTestEvents::PushWindow(c.back));
    EXPECT_TRUE(input->WaitForEvents(0));
    EXPECT_FALSE(engine.inBackground());
  }
}

}  // namespace
