// The window's side of the frame: frames are paced to the target rate, and screen overlays
// (the UI) draw after the scene in their order. Its events: app_background_test.cpp.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/time.h"
#include "platform/render/render_target.h"
#include "platform/render/screen_overlay.h"
#include "render_fixture.h"

using namespace sd;

namespace {

TEST(FramePacing, WaitsOutTheRestOfATargetFrame) {
  using clock = std::chrono::steady_clock;
  test::RenderScene s(32, 32);
  Time::SetTargetFrameRate(40);
  constexpr double kFrame = 1.0 / 40, kElapsed = 0.005;
  const auto start = clock::now();
  const double paced = s.render->PaceFrame(kElapsed);
  const double waited = std::chrono::duration<double>(clock::now() - start).count();
  // A loaded machine may oversleep by any amount, so there is no upper bound on the wait;
  // the rest of the frame must be waited out, and the frame time is the time that passed.
  EXPECT_GE(paced, kFrame - 1e-4);
  EXPECT_GE(waited, kFrame - kElapsed - 1e-3);
  EXPECT_LE(paced - kElapsed, waited + 1e-6) << "more time reported than went by";
  // A frame that already took longer is not held back. Timed over many calls, so that one
  // stall of a busy machine cannot pass for a wait, while a wait of any frame adds up.
  constexpr int kCalls = 10;
  const auto start2 = clock::now();
  for (int i = 0; i < kCalls; ++i) EXPECT_EQ(s.render->PaceFrame(0.08), 0.08);
  EXPECT_LT(std::chrono::duration<double>(clock::now() - start2).count(), kCalls * kFrame / 2);
}

struct Overlay : ScreenOverlay {
  Overlay(std::vector<std::string>& log, std::string name, int order) : log(log), name(name), order(order) {}
  int overlayOrder() const override { return order; }
  void DrawScreenOverlay(int w, int h) override {
    log.push_back(name + " " + std::to_string(w) + "x" + std::to_string(h));
  }
  std::vector<std::string>& log;
  std::string name;
  int order;
};

TEST(ScreenOverlays, DrawnAfterTheSceneInAscendingOrderUntilUnregistered) {
  test::RenderScene s(48, 80);
  s.AddCamera();
  std::vector<std::string> log;
  Overlay top(log, "top", 10), hud(log, "hud", 0), back(log, "back", -5);
  RegisterScreenOverlay(&top);
  RegisterScreenOverlay(&hud);
  RegisterScreenOverlay(&back);
  RegisterScreenOverlay(&hud);  // twice is once
  s.engine.Step(0.025f);
  EXPECT_EQ(log, (std::vector<std::string>{"back 48x80", "hud 48x80", "top 48x80"}));
  log.clear();
  UnregisterScreenOverlay(&hud);
  s.engine.Step(0.025f);
  EXPECT_EQ(log, (std::vector<std::string>{"back 48x80", "top 48x80"}));
  UnregisterScreenOverlay(&top);
  UnregisterScreenOverlay(&back);
  log.clear();
  s.engine.Step(0.025f);
  EXPECT_TRUE(log.empty());
}

TEST(ScreenReadBack, BlocksOfTheWindowImage) {
  test::RenderScene s(40, 30);
  s.AddCamera({0, 0, -5}, {}, {0.2f, 0.4f, 0.6f, 1});
  s.engine.Step(0.025f);
  auto tex = Texture::Create(10, 10);
  ASSERT_EQ(s.render->ReadScreen(*tex, 30, 20, 10, 10, 0, 0).error, "");
  EXPECT_TRUE(test::Near(tex->GetPixel(9, 9), {0.2f, 0.4f, 0.6f}, 0.01f));
  const std::string why = s.render->ReadScreen(*tex, 31, 20, 10, 10, 0, 0).error;
  EXPECT_NE(why.find("is not inside the 40 x 30 screen"), std::string::npos) << why;
  // Drawing into a target in between leaves the window's image alone.
  RenderTarget rt(8, 8);
  ASSERT_TRUE(Camera::main()->RenderToTexture(rt).ok());
  ASSERT_TRUE(s.render->ReadScreen(*tex, 0, 0, 10, 10).ok());
  EXPECT_TRUE(test::Near(tex->GetPixel(0, 0), {0.2f, 0.4f, 0.6f}, 0.01f));
}

}  // namespace
