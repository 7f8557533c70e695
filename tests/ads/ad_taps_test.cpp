// Taps stay where they were meant, through the input system: an ad that appears under a
// finger or the mouse aimed at the game screen is neither closed nor clicked by that press,
// nor by a tap in its first 0.8 s; a later tap of its own works it.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_system.h"

namespace {

constexpr const char* kPlacement = "i5d02b7e1c9a43";
constexpr float kDt = 1 / 40.0f;

enum class Kind { Finger, Mouse };

// The game's screen (one button over all of it) and the desktop ad service, in one engine
// fed through the input system.
struct TapWorld {
  test::ScratchDir dir{"adtaps"};
  sd::Engine engine{test::AdsWorld::Options()};
  sd::DesktopAdService* ads = nullptr;
  int gameClicks = 0, adClosed = 0, adClicked = 0;
  Kind kind;

  explicit TapWorld(Kind k) : kind(k) {
    sd::Screen::SetSize(720, 1280);
    engine.AddSystem(std::make_unique<sd::InputSystem>());
    engine.AddSystem(std::make_unique<sd::UISystem>(false));
    sd::DesktopAdSettings s = test::FastAds(dir.str());
    s.latency = 0;
    s.adLength = 5;
    ads = &engine.AddSystem(std::make_unique<sd::DesktopAdSystem>(s))->service();
    sd::InterstitialAdHandlers h;
    h.closed = [this](sd::AdService&, const sd::AdEventInfo&) { ++adClosed; };
    h.clicked = [this](sd::AdService&, const sd::AdEventInfo&) { ++adClicked; };
    ads->SubscribeInterstitial(h);
    ads->Initialize(AdAccount::kBuiltInAppId, AdAccount::kBuiltInAppKey);
    sd::GameObject* canvas = sd::GameObject::Create("Canvas");
    canvas->AddComponent<sd::Canvas>();
    canvas->AddComponent<sd::RectTransform>();
    sd::GameObject* photo = sd::GameObject::Create("PhotoButton", canvas);
    auto* rt = photo->AddComponent<sd::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    photo->AddComponent<sd::Image>();
    photo->AddComponent<sd::Button>()->onClick.AddListener([this] { ++gameClicks; });
    ads->LoadInterstitial(kPlacement, {});
    Frames(0.1f);
  }
  ~TapWorld() { sd::Time::SetTimeScale(1); }
  void Frames(float seconds) {
    for (int i = 0, n = int(seconds / kDt + 0.5f); i < n; ++i) engine.Step(kDt);
  }
  void Show() {
    ASSERT_TRUE(ads->IsInterstitialReady(kPlacement));
    ads->ShowInterstitial(kPlacement);
  }
  sd::Vector2 Centre(sd::Button* b) {
    sd::Vector3 c[4];
    b->gameObject().GetComponent<sd::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Down(sd::Vector2 p) {
    if (kind == Kind::Mouse)
      sd::Input::InjectMouse(p, true);
    else
      sd::Input::InjectTouch(0, sd::TouchPhase::Began, p);
  }
  void Up(sd::Vector2 p) {
    if (kind == Kind::Mouse)
      sd::Input::InjectMouse(p, false);
    else
      sd::Input::InjectTouch(0, sd::TouchPhase::Ended, p);
  }
};

TEST(AdTaps, APressFromBeforeTheAdOrInItsFirstMomentsClicksNothing) {
  struct Case {
    const char* name;
    Kind kind;
    float downAt;  // seconds after the ad showed; below 0: before it did
    float upAt;
    bool onClose;  // over the close, else over "Learn more"
    bool works;    // the ad is closed (or its page opened)
  };
  const Case cases[] = {
      {"finger down on the game, lifted over the close", Kind::Finger, -0.1f, 0.3f, true, false},
      {"mouse down on the game, let go over the close", Kind::Mouse, -0.1f, 0.3f, true, false},
      {"held from before, lifted long after", Kind::Finger, -0.1f, 2.0f, true, false},
      {"a quick tap as the ad appears", Kind::Finger, 0.0f, 0.05f, true, false},
      {"a tap meant for the game over learn more", Kind::Mouse, 0.05f, 0.15f, false, false},
      {"pressed in the guard, lifted after it", Kind::Finger, 0.6f, 1.0f, true, false},
      {"a tap of its own after the guard", Kind::Finger, 0.9f, 1.0f, true, true},
      {"a click on learn more after the guard", Kind::Mouse, 1.0f, 1.1f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapWorld w(c.kind);
    // Where the ad's buttons will be, from one built, laid out and taken down again.
    sd::AdOverlay probe = sd::AdOverlay::Build(false, "probe", [] {}, [] {});
    sd::UILayout::LayoutAll(720, 1280);
    const sd::Vector2 target = w.Centre(c.onClose ? probe.close.get() : probe.learnMore.get());
    probe.Destroy();
    w.engine.Step(kDt);
    if (c.downAt < 0) {
      w.Down(target);  // aimed at the game's button below
      w.Frames(-c.downAt);
      w.Show();
      w.Frames(c.upAt);
    } else {
      w.Show();
      w.Frames(c.downAt);
      w.Down(target);
      w.Frames(c.upAt - c.downAt);
    }
    ASSERT_NE(w.ads->adOverlay(), nullptr);
    w.Up(target);
    w.Frames(0.1f);
    EXPECT_EQ(w.gameClicks, 0) << "the game below the ad takes nothing";
    const bool worked = c.onClose ? w.adClosed == 1 : w.adClicked == 1;
    EXPECT_EQ(worked, c.works);
    EXPECT_EQ(w.ads->adOverlay() == nullptr, c.works && c.onClose);
  }
}

}  // namespace
