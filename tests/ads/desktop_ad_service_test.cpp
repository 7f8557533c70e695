// The desktop ad back-end on its own: answers after the latency with the fill rate, the
// forced failures, the ad's countdown and close, the reward once and only at the end,
// and the region and consent model that holds every request until the user decided.
#include "platform/services/desktop_ad_service.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ads/ad_account.h"
#include "ads_world.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/system_registry.h"
#include "platform/core/time.h"

namespace {

constexpr const char* kPlacement = "r4be09c1d7a352";

// The service, an engine for its overlays, and a record of the events it delivers.
struct Service {
  test::ScratchDir dir{"adsvc"};
  sd::Engine engine{test::AdsWorld::Options()};
  std::unique_ptr<sd::DesktopAdService> svc;
  // heard and infos grow together: the entry at one index in both belongs to the same event.
  // Interstitial events carry the prefix "i.", as both kinds of ad use the same placement here.
  std::vector<std::string> heard;
  std::vector<sd::AdEventInfo> infos;

  explicit Service(sd::DesktopAdSettings s = test::FastAds(""), bool init = true) {
    // A folder of its own keeps a consent record written by another test from deciding this one.
    if (s.stateDir.empty()) s.stateDir = dir.str();
    Make(s, init);
  }
  // Also called by itself to start a second service on a chosen folder. The handlers are
  // subscribed before Initialize, so an event caused by start-up is recorded as well.
  void Make(sd::DesktopAdSettings s, bool init) {
    svc = std::make_unique<sd::DesktopAdService>(s);
    auto rec = [this](const char* name) {
      return [this, name](sd::AdService&, const sd::AdEventInfo& e) {
        heard.push_back(name);
        infos.push_back(e);
      };
    };
    // The names are matched to the handler fields by position alone, so they must follow the order
    // of the fields in the struct.
    sd::RewardedAdHandlers r{rec("loaded"),          rec("loadFailed"), rec("videoStarted"), rec("videoEnded"),
                             rec("videoPlayFailed"), rec("clicked"),    rec("rewarded"),     rec("closed")};
    svc->SubscribeRewarded(r);
    sd::InterstitialAdHandlers i{rec("i.loaded"),       rec("i.loadFailed"), rec("i.shown"),
                                 rec("i.clicked"),      rec("i.closed"),     rec("i.showFailed"),
                                 rec("i.videoStarted"), rec("i.videoEnded"), rec("i.videoPlayFailed")};
    svc->SubscribeInterstitial(i);
    if (init) svc->Initialize(AdAccount::kBuiltInAppId, AdAccount::kBuiltInAppKey);
  }
  // Runs whole frames until the time is used up: 0.05 s at 0.025 s gives two. The small margin
  // keeps a sum that rounding left just under the target from adding one more frame.
  void Run(float seconds, float dt = 0.025f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
      engine.Step(dt);
      // The service is not a system of this engine, so it is ticked by hand. It gets the real dt,
      // not the scaled game time, which lets an ad go on while the game stands still.
      svc->Tick(dt);
    }
  }
  bool Heard(const std::string& name) const { return std::find(heard.begin(), heard.end(), name) != heard.end(); }
  int Count(const std::string& name) const { return int(std::count(heard.begin(), heard.end(), name)); }
};

TEST(DesktopAdService, AnswersALoadAfterItsLatency) {
  for (float latency : {0.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(latency);
    sd::DesktopAdSettings s = test::FastAds("");
    s.latency = latency;
    Service t(s);
    t.svc->LoadRewarded(kPlacement, {});
    // With a latency of 0.5 s the ad is still missing at 0.45 s and there at 0.55 s. With no
    // latency there is no earlier moment to look at.
    if (latency > 0) {
      t.Run(latency - 0.05f);
      EXPECT_FALSE(t.svc->IsRewardedReady(kPlacement));
      EXPECT_TRUE(t.heard.empty());
    }
    t.Run(0.1f);
    EXPECT_TRUE(t.svc->IsRewardedReady(kPlacement));
    EXPECT_EQ(t.heard, std::vector<std::string>{"loaded"});
    EXPECT_EQ(t.infos[0].placementId, kPlacement);
  }
}

TEST(DesktopAdService, FillRateDecidesHowManyRequestsGetAnAd) {
  struct Case {
    float fill;
    int minFilled, maxFilled;  // of 200
  };
  // At a rate of 0.5 about 100 of 200 requests are filled, with a standard deviation of about 7.
  // The limits 70 and 130 are thus some four deviations away, while rates 0 and 1 must be exact.
  for (Case c : {Case{0, 0, 0}, Case{1, 200, 200}, Case{0.5f, 70, 130}}) {
    SCOPED_TRACE(c.fill);
    sd::DesktopAdSettings s = test::FastAds("");
    s.fillRate = c.fill;
    s.latency = 0;
    Service t(s);
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
      t.svc->LoadInterstitial(kPlacement, {});
      t.Run(0.025f);
      if (t.svc->IsInterstitialReady(kPlacement)) {
        ++filled;
        // The ad has to be shown and closed before the next round: a loaded ad is kept, and the
        // next load would send no new request.
        t.svc->ShowInterstitial(kPlacement);
        t.svc->adOverlay()->close->Press();
        t.Run(0.025f);
      }
    }
    EXPECT_GE(filled, c.minFilled);
    EXPECT_LE(filled, c.maxFilled);
    if (c.fill == 0) {
      // Stops the test before back() is called on an empty list.
      ASSERT_FALSE(t.infos.empty());
      EXPECT_EQ(t.infos.back().errorCode, "no_fill");
    }
  }
}

TEST(DesktopAdService, OneRequestPerPlacementAtATime) {
  Service t;
  // All ten calls come before the first tick, so nine of them find a request already under way.
  for (int i = 0; i < 10; ++i) t.svc->LoadRewarded(kPlacement, {});
  t.Run(1);
  EXPECT_EQ(t.svc->requestsSent(), 1);
  t.svc->LoadRewarded(kPlacement, {});
  t.Run(1);
  EXPECT_EQ(t.svc->requestsSent(), 1) << "a loaded ad is kept";
}

TEST(DesktopAdService, RewardedAdCountsDownRewardsOnceAtTheEndAndClosesOnRequest) {
  Service t;
  t.svc->LoadRewarded(kPlacement, {});
  t.Run(1);
  // Drops "loaded", so the lists compared below begin with the show.
  t.heard.clear();
  t.svc->ShowRewarded(kPlacement);
  ASSERT_NE(t.svc->adOverlay(), nullptr);
  EXPECT_FALSE(t.svc->IsRewardedReady(kPlacement)) << "the ad is used up";
  EXPECT_EQ(t.svc->adOverlay()->countdown->text, "Reward in 2");
  t.Run(1.5f);
  // The remaining time is rounded up: after 1.5 s of the two-second ad half a second is left, and
  // it reads 1 rather than 0.
  EXPECT_EQ(t.svc->adOverlay()->countdown->text, "Reward in 1");
  EXPECT_EQ(t.heard, std::vector<std::string>{"videoStarted"});
  t.Run(1.0f);
  // The reward comes at the end of the video and before "videoEnded", while the overlay is still
  // open. A listener must not wait for "closed" to learn of it.
  EXPECT_EQ(t.heard, (std::vector<std::string>{"videoStarted", "rewarded", "videoEnded"}));
  // Long past the end, to show that neither a second reward nor a close comes by itself.
  t.Run(10);
  EXPECT_EQ(t.Count("rewarded"), 1);
  EXPECT_NE(t.svc->adOverlay(), nullptr) << "stays until closed";
  t.svc->adOverlay()->close->Press();
  t.Run(0.05f);
  EXPECT_EQ(t.svc->adOverlay(), nullptr);
  EXPECT_EQ(t.heard.back(), "closed");
  EXPECT_EQ(t.Count("rewarded"), 1);
}

TEST(DesktopAdService, ClosedEarlyMeansNoReward) {
  // From closing before a single frame has passed up to a moment before the two seconds are over.
  for (float watched : {0.0f, 1.0f, 1.9f}) {
    SCOPED_TRACE(watched);
    Service t;
    t.svc->LoadRewarded(kPlacement, {});
    t.Run(1);
    t.svc->ShowRewarded(kPlacement);
    if (watched > 0) t.Run(watched);
    t.svc->adOverlay()->close->Press();
    // Longer than the whole ad, so a reward still running on a timer after the close would be
    // heard.
    t.Run(5);
    EXPECT_FALSE(t.Heard("rewarded"));
    EXPECT_FALSE(t.Heard("videoEnded"));
    EXPECT_TRUE(t.Heard("closed"));
  }
}

TEST(DesktopAdService, GameTimeStandsStillWhileAnAdShows) {
  // A scale of 0.5 shows that the value from before the ad comes back, not simply 1.
  for (float scale : {1.0f, 0.5f}) {
    Service t;
    sd::Time::SetTimeScale(scale);
    t.svc->LoadInterstitial(kPlacement, {});
    t.Run(1);
    t.svc->ShowInterstitial(kPlacement);
    EXPECT_EQ(sd::Time::timeScale(), 0);
    double before = sd::Time::timeAsDouble();
    t.Run(3);
    // Exact equality is right here: at scale 0 each frame adds exactly nothing to the game time.
    EXPECT_EQ(sd::Time::timeAsDouble(), before);
    EXPECT_TRUE(t.Heard("i.videoEnded")) << "the ad itself runs on real time";
    t.svc->adOverlay()->close->Press();
    // The scale is back as soon as the button is pressed; no frame runs in between.
    EXPECT_EQ(sd::Time::timeScale(), scale);
    // The time scale is static and would otherwise carry over into the next test.
    sd::Time::SetTimeScale(1);
  }
}

TEST(DesktopAdService, TheGameIsSilentWhileAnAdShows) {
  // The ad closes with the app on the screen, while it is away, or the service goes first.
  enum class End { Close, CloseWhileAway, ServiceGoes };
  for (End end : {End::Close, End::CloseWhileAway, End::ServiceGoes}) {
    SCOPED_TRACE(static_cast<int>(end));
    Service t;
    sd::AudioSystem* audio = t.engine.AddSystem(std::make_unique<sd::AudioSystem>(false));
    ASSERT_TRUE(audio->deviceOpen());
    auto* music = sd::GameObject::Create("Music")->AddComponent<sd::AudioSource>();
    music->clip = sd::AudioClip("audio/bgm.wav");
    music->loop = true;
    music->Play();
    t.svc->LoadInterstitial(kPlacement, {});
    t.Run(1);
    // Without music that really sounds beforehand, the silence checked below would prove nothing.
    ASSERT_EQ(audio->soundingCount(), 1);
    t.svc->ShowInterstitial(kPlacement);
    t.Run(0.5f);
    EXPECT_EQ(audio->soundingCount(), 0);
    if (end == End::ServiceGoes) {
      // Destroying the service with its ad still up has to lift the silence too, or the game would
      // stay mute with nothing left to end it.
      t.svc.reset();
    } else if (end == End::CloseWhileAway) {
      // The ad and the background each silence the game on their own. Closing the ad takes away
      // only one of the two reasons, so the sound returns when the app does.
      audio->OnAppBackground(true);
      t.svc->adOverlay()->close->Press();
      t.Run(0.1f);
      EXPECT_EQ(audio->soundingCount(), 0) << "still away";
      audio->OnAppBackground(false);
    } else {
      // The same two reasons the other way round: coming back to the app must not end the silence
      // that the ad still needs.
      audio->OnAppBackground(true);  // away and back while the ad is still up
      audio->OnAppBackground(false);
      EXPECT_EQ(audio->soundingCount(), 0) << "the ad is still up";
      t.svc->adOverlay()->close->Press();
    }
    // Steps the engine directly, because Run also ticks the service and svc is null in the
    // ServiceGoes case.
    t.engine.Step(0.025f);
    EXPECT_EQ(audio->soundingCount(), 1);
    EXPECT_TRUE(music->isPlaying());
  }
}

TEST(DesktopAdService, InterstitialEventsInOrder) {
  Service t;
  t.svc->LoadInterstitial(kPlacement, {});
  t.Run(1);
  t.svc->ShowInterstitial(kPlacement);
  // Pressed before any frame has run, and still "i.shown" and "i.videoStarted" come before the
  // click in the list.
  t.svc->adOverlay()->learnMore->Press();
  t.Run(3);
  t.svc->adOverlay()->close->Press();
  t.Run(0.05f);
  EXPECT_EQ(t.heard, (std::vector<std::string>{"i.loaded", "i.shown", "i.videoStarted", "i.clicked", "i.videoEnded",
                                               "i.closed"}));
}

TEST(DesktopAdService, ForcedFailures) {
  struct Case {
    sd::AdFailure failure;
    bool rewarded;
    std::vector<std::string> heard;
    std::string code;
  };
  // A rewarded ad has no event of its own for a failed show: both Show and Play arrive as
  // "videoPlayFailed" and differ in the error code and in whether "videoStarted" came first. An
  // interstitial reports a failed show as "i.showFailed".
  const Case cases[] = {
      {sd::AdFailure::Load, true, {"loadFailed"}, "network"},
      {sd::AdFailure::Load, false, {"i.loadFailed"}, "network"},
      {sd::AdFailure::Show, true, {"loaded", "videoPlayFailed"}, "show"},
      {sd::AdFailure::Show, false, {"i.loaded", "i.showFailed"}, "show"},
      {sd::AdFailure::Play, true, {"loaded", "videoStarted", "videoPlayFailed"}, "playback"},
      {sd::AdFailure::Play, false, {"i.loaded", "i.shown", "i.videoStarted", "i.videoPlayFailed"}, "playback"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.failure) << " rewarded " << c.rewarded);
    sd::DesktopAdSettings s = test::FastAds("");
    s.failure = c.failure;
    Service t(s);
    if (c.rewarded)
      t.svc->LoadRewarded(kPlacement, {});
    else
      t.svc->LoadInterstitial(kPlacement, {});
    t.Run(1);
    // After a failed load nothing is ready, and a show would add a second failure to the list.
    if (c.rewarded && t.svc->IsRewardedReady(kPlacement)) t.svc->ShowRewarded(kPlacement);
    if (!c.rewarded && t.svc->IsInterstitialReady(kPlacement)) t.svc->ShowInterstitial(kPlacement);
    t.Run(3);
    EXPECT_EQ(t.heard, c.heard);
    EXPECT_EQ(t.infos.back().errorCode, c.code);
    EXPECT_FALSE(t.infos.back().errorMessage.empty());
    EXPECT_FALSE(t.Heard("rewarded"));
  }
}

TEST(DesktopAdService, ShowWithoutAReadyAdFails) {
  Service t;
  // A show with nothing loaded is answered with a failure event and not ignored, so a caller
  // waiting for the end of the ad is not left hanging.
  t.svc->ShowRewarded(kPlacement);
  t.svc->ShowInterstitial(kPlacement);
  t.Run(0.05f);
  EXPECT_EQ(t.heard, (std::vector<std::string>{"videoPlayFailed", "i.showFailed"}));
  EXPECT_EQ(t.svc->adOverlay(), nullptr);
}

TEST(DesktopAdService, NoRequestBeforeStartUpAndAStartUpWithBadCredentialsIsRefused) {
  Service t(test::FastAds(""), false);
  // Asked before start-up, the load is held: no request goes out and no event comes. Once start-up
  // is refused, it is answered with "loadFailed" and the code "init".
  t.svc->LoadRewarded(kPlacement, {});
  t.Run(2);
  EXPECT_EQ(t.svc->requestsSent(), 0);
  {
    sd::LogCapture log;
    t.svc->Initialize("not-an-id", "secretsecretsecret");
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0].find("secretsecretsecret"), std::string::npos) << "never in full";
  }
  t.Run(2);
  EXPECT_EQ(t.heard, std::vector<std::string>{"loadFailed"});
  EXPECT_EQ(t.infos[0].errorCode, "init");
}

TEST(DesktopAdService, EuUserIsAskedBeforeAnyRequestAndTheAnswerIsKept) {
  struct Case {
    const char* press;  // on the dialog, then (when it opens) on the page
    int consent;
    bool requests;
  };
  // Denying also lets requests go out. What holds them back is the missing decision, not the
  // answer, so only the user who chose "later" and nothing more sends none.
  for (Case c : {Case{"accept", sd::kAdConsentGranted, true}, Case{"later,deny", sd::kAdConsentDenied, true},
                 Case{"later,allow", sd::kAdConsentGranted, true}, Case{"later", sd::kAdConsentUnknown, false}}) {
    SCOPED_TRACE(c.press);
    sd::DesktopAdSettings s = test::FastAds("");
    s.regionEU = true;
    // Service fills in the folder on its own copy, so s keeps an empty stateDir. That is why the
    // later start below has to be given the folder of t explicitly.
    Service t(s);
    EXPECT_TRUE(t.svc->consentNeeded());
    bool dismissed = false;
    // The service takes ownership of the listener, so the result is written through a pointer to a
    // local that the test can still read.
    struct Dismiss : sd::ConsentDismissListener {
      bool* flag;
      explicit Dismiss(bool* f) : flag(f) {}
      void onConsentDismiss() override { *flag = true; }
    };
    t.svc->ShowConsentDialog(std::make_unique<Dismiss>(&dismissed));
    t.svc->LoadRewarded(kPlacement, {});
    t.svc->ShowConsentAuthorizationPage();  // asked while the dialog is open: it follows it
    // Far longer than the latency, so a request that did not wait for the consent would have been
    // sent by now.
    t.Run(3);
    ASSERT_NE(t.svc->consentDialog(), nullptr);
    EXPECT_EQ(t.svc->authorizationPage(), nullptr);
    EXPECT_EQ(t.svc->requestsSent(), 0) << "nothing before consent";
    std::string press = c.press;
    if (press.rfind("accept", 0) == 0) t.svc->consentDialog()->accept->Press();
    if (press.rfind("later", 0) == 0) t.svc->consentDialog()->decline->Press();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(t.svc->consentDialog(), nullptr);
    if (press == "later,deny" || press == "later,allow") {
      ASSERT_NE(t.svc->authorizationPage(), nullptr);
      (press == "later,deny" ? t.svc->authorizationPage()->decline : t.svc->authorizationPage()->accept)->Press();
      EXPECT_EQ(t.svc->authorizationPage(), nullptr);
    }
    t.Run(2);
    EXPECT_EQ(t.svc->GetConsentLevel(), c.consent);
    EXPECT_EQ(t.svc->requestsSent() > 0, c.requests);
    // A later start of the app remembers the decision and asks nothing.
    Service again(s);
    // Removes the service made on the wrong folder before another one is made in the same engine.
    again.svc = nullptr;
    sd::DesktopAdSettings same = s;
    same.stateDir = t.dir.str();
    again.Make(same, true);
    EXPECT_EQ(again.svc->GetConsentLevel(), c.consent);
    again.svc->ShowConsentDialog(nullptr);
    again.Run(0.1f);
    // A decision that was stored suppresses the dialog; without one the user is asked again at the
    // next start.
    EXPECT_EQ(again.svc->consentDialog() != nullptr, c.consent == sd::kAdConsentUnknown);
  }
}

TEST(DesktopAdService, UserOutsideTheEuIsNotAskedAndRequestsAtOnce) {
  Service t;
  bool dismissed = false;
  struct Dismiss : sd::ConsentDismissListener {
    bool* flag;
    explicit Dismiss(bool* f) : flag(f) {}
    void onConsentDismiss() override { *flag = true; }
  };
  t.svc->ShowConsentDialog(std::make_unique<Dismiss>(&dismissed));
  t.svc->LoadRewarded(kPlacement, {});
  t.Run(0.05f);
  EXPECT_EQ(t.svc->consentDialog(), nullptr);
  // The listener is told even though no dialog opened, so code that waits for the dismissal goes
  // on the same way inside and outside the EU.
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(t.svc->requestsSent(), 1);
}

TEST(DesktopAdService, LocationIsAnsweredAfterTheLatencyWithTheRegion) {
  for (bool eu : {true, false}) {
    sd::DesktopAdSettings s = test::FastAds("");
    s.regionEU = eu;
    Service t(s);
    int got = -1;
    struct Listener : sd::UserLocationListener {
      int* out;
      explicit Listener(int* o) : out(o) {}
      void didGetUserLocation(int location) override { *out = location; }
    };
    t.svc->GetUserLocation(std::make_unique<Listener>(&got));
    // The answer is not there after 0.4 s and is after 0.6 s in total; -1 marks that nothing has
    // been written yet.
    t.Run(0.4f);
    EXPECT_EQ(got, -1);
    t.Run(0.2f);
    EXPECT_EQ(got, eu ? sd::kAdLocationEU : sd::kAdLocationOther);
  }
}

TEST(DesktopAdService, UnreadableConsentRecordIsReportedAndAskedAgain) {
  // Broken JSON, a text instead of a number, a level that does not exist, a list instead of an
  // object, and a fraction, which must not be cut down to the level 2.
  for (const char* text : {"{ broken", "{\"consent\": \"yes\"}", "{\"consent\": 7}", "[2]", "{\"consent\": 2.5}"}) {
    SCOPED_TRACE(text);
    test::ScratchDir dir("consent");
    std::ofstream(dir.path / "ad_consent.json") << text;
    sd::DesktopAdSettings s = test::FastAds(dir.str());
    s.regionEU = true;
    // The record is read in the constructor of the service, so the capture has to be in place
    // before that.
    sd::LogCapture log;
    sd::DesktopAdService svc(s);
    EXPECT_EQ(log.errors().size(), 1u);
    // A record that cannot be read counts as no decision, never as an agreement.
    EXPECT_EQ(svc.GetConsentLevel(), sd::kAdConsentUnknown);
  }
}

// Each engine's ad system is made with the settings in that engine's options and nothing
// left over from an engine before it.
TEST(DesktopAdSystem, TakesTheSettingsOfItsEnginesOptions) {
  test::ScratchDir dir{"adsys"};
  sd::DesktopAdSettings given = test::FastAds(dir.str());
  given.fillRate = 0.25f;
  given.regionEU = true;
  given.adLength = 2;
  struct Case {
    const char* what;
    bool set;
    uint32_t seed;
  };
  // The order matters: the second engine sets nothing and must get the defaults, which would fail
  // if the first engine's settings were kept anywhere. The seeds differ for the same reason.
  for (Case c : {Case{"set", true, 7}, Case{"not set, after an engine that set them", false, 9}}) {
    SCOPED_TRACE(c.what);
    sd::EngineOptions o = test::AdsWorld::Options();
    o.seed = c.seed;
    if (c.set) o.systems.Of<sd::DesktopAdSettings>() = given;
    sd::Engine engine(o);
    sd::SystemRegistry::CreateAll(engine);
    auto* ads = engine.Find<sd::DesktopAdSystem>();
    ASSERT_NE(ads, nullptr);
    const sd::DesktopAdSettings& got = ads->service().settings();
    const sd::DesktopAdSettings want = c.set ? given : sd::DesktopAdSettings{};
    EXPECT_EQ(got.fillRate, want.fillRate);
    EXPECT_EQ(got.latency, want.latency);
    EXPECT_EQ(got.regionEU, want.regionEU);
    EXPECT_EQ(got.adLength, want.adLength);
    // The system fills in an empty folder itself, so this is the one field that differs from the
    // plain defaults besides the seed.
    EXPECT_EQ(got.stateDir, c.set ? dir.str() : sd::DataDir()) << "no folder given: the data folder";
    // The seed comes from the engine's options even when ad settings are given, since given never
    // sets one.
    EXPECT_EQ(got.seed, c.seed) << "the fill draws follow the run's seed";
  }
}

TEST(DesktopAdSettings, RangesAreChecked) {
  struct Case {
    float latency, fill, length;
    bool ok;
  };
  // Both ends of the fill rate, 0 and 1, are allowed, as are a latency of 0 and times of 600. An
  // ad of length 0 is refused. NaN has its own case because it compares false with every limit, so
  // a test for "too small or too large" alone would let it through.
  for (Case c : {Case{0, 0, 0.1f, true}, Case{600, 1, 600, true}, Case{-1, 1, 5, false}, Case{1, 1.5f, 5, false},
                 Case{1, -0.1f, 5, false}, Case{1, 1, 0, false}, Case{std::nanf(""), 1, 5, false}}) {
    sd::DesktopAdSettings s;
    s.latency = c.latency;
    s.fillRate = c.fill;
    s.adLength = c.length;
    EXPECT_EQ(sd::ValidateAdSettings(s).ok(), c.ok) << c.latency << " " << c.fill << " " << c.length;
  }
}

}  // namespace
