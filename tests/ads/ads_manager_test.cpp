// The ad manager over the desktop ad service: the 30 s interstitial timer on game time,
// the reward handed over on the next frame and once, the no-ad toast, the failure
// paths, and the analytics events with their level texts.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include "ads/ad_account.h"
#include "ads_world.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"

namespace {

using test::AdsWorld;

TEST(AdsManager, LoadsBothKindsAtStartForTheAccountPlacements) {
  AdsWorld w;
  EXPECT_EQ(w.manager->adsRewardedId, AdAccount::kBuiltInRewarded);
  EXPECT_EQ(w.manager->adsInterstitialId, AdAccount::kBuiltInInterstitial);
  // One frame is enough for both requests to leave, one for each kind of ad; the answers may take
  // longer.
  w.Frames(1);
  EXPECT_EQ(w.service().requestsSent(), 2);
  EXPECT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 40));
}

TEST(AdsManager, TimedInterstitialOnlyOnceTheTimerHasPassed30SecondsOfGameTime) {
  // Three frame rates show that the limit depends on the summed frame time and not on a number of
  // frames.
  for (int fps : {20, 40, 60}) {
    SCOPED_TRACE(fps);
    AdsWorld w;
    const float dt = 1.0f / fps;
    // One frame short of the limit: at 20 frames a second this is 599 frames, or 29.95 s, so the
    // timer must still be under 30.
    int before30 = static_cast<int>(30 * fps) - 1;
    w.Frames(before30, dt);
    EXPECT_EQ(w.service().adOverlay(), nullptr);
    EXPECT_LT(w.manager->InterstitialAdTime, 30);
    // The first frame past 30 s tries, and an interstitial is ready: it shows.
    ASSERT_TRUE(w.FramesUntil([&] { return w.service().adOverlay() != nullptr; }, 3, dt));
    EXPECT_EQ(w.manager->InterstitialAdTime, 0) << "showing sets the timer back";
    auto ev = w.events();
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["action"], "show");
    EXPECT_EQ(ev[0]["ad_type"], "interstitial");
    EXPECT_EQ(ev[0]["placement"], "Interstitial");
    EXPECT_EQ(ev[0]["ad_network"], "0") << "the stored level as a bare number";
  }
}

TEST(AdsManager, ShowInterstitialIsStrictAtExactly30Seconds) {
  struct Case {
    float timer;
    bool shows;
  };
  for (Case c : {Case{29.9f, false}, Case{30.0f, false}, Case{30.01f, true}}) {
    SCOPED_TRACE(c.timer);
    AdsWorld w;
    // Both ads have to be loaded first, or the two cases that show nothing would pass merely for
    // want of an ad.
    ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 60));
    w.manager->InterstitialAdTime = c.timer;
    // Called directly, with no frame after the timer is set, so 30.0 is compared as it stands; one
    // more frame would add its own time and turn the middle case into a show.
    w.level->ShowInterstitialVideo("Retry_Interstitial");
    EXPECT_EQ(w.service().adOverlay() != nullptr, c.shows);
    EXPECT_EQ(w.events().size(), c.shows ? 1u : 0u) << "a retry that shows nothing sends nothing";
    if (c.shows) {
      EXPECT_EQ(w.events()[0]["placement"], "Retry_Interstitial");
    }
  }
}

TEST(AdsManager, FrozenGameTimeStopsTheInterstitialTimer) {
  AdsWorld w;
  // One second of play puts the timer above zero, so that a timer set back to zero by the freeze
  // would be noticed too.
  w.Frames(40);
  float t = w.manager->InterstitialAdTime;
  sd::Time::SetTimeScale(0);
  w.Frames(2000);  // 50 s of real time
  // Equality is exact here because a frame at time scale 0 adds nothing, not even a rounding
  // error.
  EXPECT_EQ(w.manager->InterstitialAdTime, t);
  EXPECT_EQ(w.service().adOverlay(), nullptr);
}

TEST(AdsManager, NoTimedInterstitialWhileTheWinOrFailScreenShowsButTheRetryStillTries) {
  for (const char* screen : {"Win", "Fail"}) {
    SCOPED_TRACE(screen);
    AdsWorld w;
    w.Screen(screen, true);
    w.Frames(40 * 60);  // a minute on the screen
    EXPECT_EQ(w.service().adOverlay(), nullptr);
    // The timer goes on counting on these screens; only the timed try is held back. That is why
    // the retry below passes the 30 s check without the test setting the timer.
    EXPECT_GT(w.manager->InterstitialAdTime, 30);
    EXPECT_TRUE(w.events().empty());
    w.level->ShowInterstitialVideo("Retry_Interstitial");
    EXPECT_NE(w.service().adOverlay(), nullptr);
  }
}

TEST(AdsManager, ATimedInterstitialWaitsWhileALevelIsInPlayAndShowsAtTheFirstBreak) {
  struct Case {
    const char* name;
    GameStatues status;
    bool frozen;  // the settings panel or the debug screen holds game time
    bool shows;
  };
  const Case cases[] = {
      {"before the first touch", GameStatues::START, false, true},
      {"in play", GameStatues::PLAY, false, false},
      {"the finish walk, the pose, the photo, the fall", GameStatues::END, false, false},
      {"a menu open before the first touch", GameStatues::START, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 60));
    // The state is set after loading, so every case starts with an ad ready and only the state or
    // the held time can keep it from showing.
    w.level->SetGameState(c.status);
    // The timer passes 30 s in these 5 s, or has passed when the menu holds time.
    w.manager->InterstitialAdTime = c.frozen ? 31 : 29;
    // The name given here is the one released below. The release is also reached by the two cases
    // that held nothing, so it has to accept a name without a hold.
    if (c.frozen) sd::Time::Hold("a menu");
    w.Frames(40 * 5);
    EXPECT_EQ(w.service().adOverlay() != nullptr, c.shows);
    EXPECT_EQ(w.events().size(), c.shows ? 1u : 0u);
    // The case that shows its ad is finished here; what follows takes the three held-back cases to
    // their break.
    if (c.shows) continue;
    EXPECT_GT(w.manager->InterstitialAdTime, 30) << "the try waits, the timer is kept";
    // The break: the level is over and the next one waits for its first touch.
    sd::Time::Release("a menu");
    // For the frozen case the state is START already, and releasing time is what makes the break.
    // For the other two it is this change of state.
    w.level->SetGameState(GameStatues::START);
    w.Frames(1);
    EXPECT_NE(w.service().adOverlay(), nullptr) << "shown at the first frame of the break";
    ASSERT_EQ(w.events().size(), 1u);
    EXPECT_EQ(w.events()[0]["placement"], "Interstitial");
  }
}

TEST(AdsManager, WithoutAnInterstitialReadyEveryTryAsksForOneAndShowsAtTheFirstLoad) {
  sd::DesktopAdSettings s = test::FastAds("");
  // With a fill rate of 0 no request brings an ad, so the tries can go on without one ending them.
  s.fillRate = 0;
  AdsWorld w(s);
  w.Frames(40 * 31);
  EXPECT_EQ(w.service().adOverlay(), nullptr);
  // Counted after 31 s, when the timed tries have begun, so the requests made at start cannot
  // satisfy the check below.
  int sent = w.service().requestsSent();
  w.Frames(40);
  EXPECT_GT(w.service().requestsSent(), sent) << "tries keep asking for a load";
  EXPECT_TRUE(w.events().empty());
}

TEST(AdsManager, RewardRunsTheScreenCallbackThenTheManagersOnTheNextFrameOnce) {
  AdsWorld w;
  ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 60));
  // This stored level is where the "1" in the ad_network of both events comes from.
  sd::StoredSettings::SetInt("Level", 1);
  w.Frames(1);
  // A timer well above zero tells the order of the callbacks: it must still be at least 12 inside
  // the screen's callback and near zero once the manager's own has run.
  w.manager->InterstitialAdTime = 12;
  std::vector<std::string> order;
  w.manager->showRewardedVideo("AdTriple_Reward");
  // Set after the request, so this list holds one callback at first. The reward event adds the
  // manager's own behind it, which gives the size of 2 checked below.
  AdsManager::successCallback = AdsManager::Callbacks{[&] {
    order.push_back("screen");
    EXPECT_GE(w.manager->InterstitialAdTime, 12) << "the manager's own callback runs after the screen's";
  }};
  ASSERT_NE(w.service().adOverlay(), nullptr);
  // Watch to the end: the reward event only sets the flag; the update runs the list.
  ASSERT_TRUE(w.FramesUntil([&] { return w.manager->isSuccessCallback; }, 200));
  EXPECT_TRUE(order.empty()) << "nothing runs inside the event";
  ASSERT_TRUE(AdsManager::successCallback.has_value());
  EXPECT_EQ(AdsManager::successCallback->size(), 2u);
  // This one frame runs both callbacks and then empties the list, so a later frame finds nothing
  // to run again.
  w.Frames(1);
  EXPECT_EQ(order, std::vector<std::string>{"screen"});
  EXPECT_FALSE(AdsManager::successCallback.has_value());
  EXPECT_LT(w.manager->InterstitialAdTime, 0.1f) << "the reward sets the timer back";
  // The ad stays on the screen after its reward until it is closed; neither the wait nor the close
  // may grant a second time.
  w.Frames(200);
  w.service().adOverlay()->close->Press();
  w.Frames(5);
  EXPECT_EQ(order.size(), 1u) << "once";

  auto ev = w.events();
  // The show and the reward make two events; closing the ad adds none.
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0]["action"], "show");
  EXPECT_EQ(ev[0]["ad_type"], "rewarded_video");
  EXPECT_EQ(ev[0]["placement"], "AdTriple_Reward");
  EXPECT_EQ(ev[0]["ad_network"], "1");
  EXPECT_EQ(ev[1]["action"], "reward_received");
  EXPECT_EQ(ev[1]["placement"], "Reward_RewardReceived");
  EXPECT_EQ(ev[1]["ad_network"], "1");
}

TEST(AdsManager, RewardWithoutAScreenCallbackStillResetsTheTimerAndReports) {
  AdsWorld w;
  ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 60));
  w.manager->InterstitialAdTime = 20;
  // The list is static and outlives any one world, so it is emptied here and not taken to be
  // empty.
  AdsManager::successCallback.reset();
  w.manager->showRewardedVideo("Next_RewardAd");
  // An empty list alone would end the wait at once, as it was emptied above. The second event is
  // what tells that the reward came and its callbacks ran.
  ASSERT_TRUE(w.FramesUntil([&] { return !AdsManager::successCallback && w.events().size() == 2; }, 200));
  EXPECT_LT(w.manager->InterstitialAdTime, 1);
  EXPECT_EQ(w.events()[1]["action"], "reward_received");
}

TEST(AdsManager, ClosingEarlyGrantsNothingAndTheNextRequestFindsNoneReady) {
  AdsWorld w;
  ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 60));
  bool granted = false;
  w.manager->showRewardedVideo("AdTriple_Reward");
  AdsManager::successCallback = AdsManager::Callbacks{[&] { granted = true; }};
  w.Frames(40);  // one of the two seconds
  w.service().adOverlay()->close->Press();
  // Five seconds, well past the point where the ad would have ended, so that a late grant would
  // show up.
  w.Frames(200);
  EXPECT_FALSE(granted);
  EXPECT_TRUE(AdsManager::successCallback.has_value()) << "the screen's callback stays unrun";
  EXPECT_EQ(w.events().size(), 1u) << "only the show";
  // Not reloaded on an early close: the next request shows the no-ad toast and loads.
  w.manager->showRewardedVideo("AdTriple_Reward");
  // No frame runs between the request and this check: with no ad ready the toast comes up inside
  // the call, unlike the toast for a failed play, which waits for the next frame.
  EXPECT_TRUE(w.toast()->activeSelf());
  EXPECT_EQ(w.toastText(), "No ads now, try later :(");
}

TEST(AdsManager, NoVideoReadyShowsTheToastAtOnceAndAsksForOne) {
  sd::DesktopAdSettings s = test::FastAds("");
  s.fillRate = 0;
  AdsWorld w(s);
  w.Frames(60);
  bool ran = false;
  // Taken after 60 frames, so the requests made at start are already in the count. The timer is
  // then near 1.5 s, and no interstitial try can add to it either.
  int sent = w.service().requestsSent();
  w.manager->showRewardedVideo("AdTriple_Reward");
  AdsManager::successCallback = AdsManager::Callbacks{[&] { ran = true; }};
  EXPECT_TRUE(w.toast()->activeSelf());
  EXPECT_EQ(w.toastText(), "No ads now, try later :(");
  w.Frames(1);
  // One request asks for one load; it is not repeated each frame as the timed interstitial's tries
  // are.
  EXPECT_EQ(w.service().requestsSent(), sent + 1);
  // 100 frames are 2.5 s, longer than the toast stays.
  w.Frames(100);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(w.events().empty());
  EXPECT_FALSE(w.toast()->activeSelf()) << "gone after 1.4 s";
}

TEST(AdsManager, FailedPlayOrShowBringsTheToastOnTheNextFrame) {
  struct Case {
    sd::AdFailure failure;
    bool rewarded;
  };
  // The rewarded ad is tried with both failures, the interstitial with a failed show only.
  for (Case c : {Case{sd::AdFailure::Show, true}, Case{sd::AdFailure::Play, true}, Case{sd::AdFailure::Show, false}}) {
    SCOPED_TRACE(testing::Message() << int(c.failure) << c.rewarded);
    sd::DesktopAdSettings s = test::FastAds("");
    s.failure = c.failure;
    AdsWorld w(s);
    ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 60));
    if (c.rewarded) {
      w.manager->showRewardedVideo("AdTriple_Reward");
    } else {
      // Anything above 30 will do; at 30 or below the retry would ask for no show and nothing
      // could fail.
      w.manager->InterstitialAdTime = 31;
      w.level->ShowInterstitialVideo("Retry_Interstitial");
    }
    // Stops as soon as the event has set the flag, before the manager has acted on it. The single
    // frame below gives it that update, which clears the flag and brings up the toast.
    ASSERT_TRUE(w.FramesUntil([&] { return w.manager->isPlayFail; }, 100));
    EXPECT_FALSE(w.toast()->activeSelf()) << "the event only sets the flag";
    w.Frames(1);
    EXPECT_FALSE(w.manager->isPlayFail);
    EXPECT_TRUE(w.toast()->activeSelf());
    if (!c.rewarded) {
      // Under 1 and not exactly 0, because the timer has been counting again since it was set
      // back.
      EXPECT_LT(w.manager->InterstitialAdTime, 1) << "set back when the show was asked for";
    }
  }
}

TEST(AdsManager, ClicksAreReportedWithTheirOwnPlacements) {
  AdsWorld w;
  ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 60));
  w.manager->showRewardedVideo("AdTriple_Reward");
  // Learn more leaves the ad open, so it still has to be closed before the interstitial can be
  // shown.
  w.service().adOverlay()->learnMore->Press();
  w.Frames(2);
  // Closed long before its end, so no reward event comes between the clicks, and four events are
  // the whole list.
  w.service().adOverlay()->close->Press();
  w.Frames(2);
  w.manager->InterstitialAdTime = 31;
  w.level->ShowInterstitialVideo("Retry_Interstitial");
  ASSERT_NE(w.service().adOverlay(), nullptr);
  w.service().adOverlay()->learnMore->Press();
  w.Frames(2);
  auto ev = w.events();
  ASSERT_EQ(ev.size(), 4u);
  struct Want {
    const char *action, *type, *placement;
  };
  // In the order of sending. A show carries the placement text its caller passed in, while a click
  // has a fixed text for its kind of ad.
  Want want[] = {{"show", "rewarded_video", "AdTriple_Reward"},
                 {"clicked", "rewarded_video", "Reward_Onclick"},
                 {"show", "interstitial", "Retry_Interstitial"},
                 {"clicked", "interstitial", "Interstitial_Onclick"}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ev[i]["action"], want[i].action) << i;
    EXPECT_EQ(ev[i]["ad_type"], want[i].type) << i;
    EXPECT_EQ(ev[i]["placement"], want[i].placement) << i;
  }
}

TEST(AdsManager, EventLogLinesBeginWithDeveloperAndNeverHoldAPlacementInFull) {
  // The false leaves the world unbuilt until the capture below is in place; otherwise the lines
  // written while building would be lost to it.
  AdsWorld w(test::FastAds(""), false);
  sd::LogCapture log;
  w.Build();
  ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 60));
  w.manager->showRewardedVideo("AdTriple_Reward");
  // Five seconds, more than the two the ad lasts, so the start, reward and end lines are written
  // before the close.
  w.Frames(200);
  w.service().adOverlay()->close->Press();
  w.Frames(2);
  EXPECT_TRUE(log.Contains("Developer callback onAdLoad :"));
  EXPECT_TRUE(log.Contains("Developer callback onInterstitialAdLoad :"));
  EXPECT_TRUE(log.Contains("Developer show video...."));
  EXPECT_TRUE(log.Contains("Developer onAdVideoStartEvent------->{"));
  EXPECT_TRUE(log.Contains("Developer onReward------->{"));
  EXPECT_TRUE(log.Contains("Developer onAdVideoEndEvent------->{"));
  EXPECT_TRUE(log.Contains("Developer onAdVideoClosedEvent------->{"));
  for (auto& line : log.lines()) {
    // Only the whole id is searched for, so a line that holds a part of one still passes.
    EXPECT_EQ(line.find(AdAccount::kBuiltInRewarded), std::string::npos) << line;
    EXPECT_EQ(line.find(AdAccount::kBuiltInInterstitial), std::string::npos) << line;
  }
}

TEST(AdsManager, LaterCopyRemovesItself) {
  AdsWorld w;
  AdsManager* first = w.manager;
  // Builds a second time in the same engine, which brings a second manager while the first is
  // alive.
  w.Build();
  w.Frames(2);
  EXPECT_EQ(AdsManager::Instance(), first);
  int managers = 0;
  // Both root lists are searched, since a manager kept across scenes is not among the scene's own
  // roots. Managers on child objects would not be counted.
  for (auto* roots : {&w.engine.world().roots(), &w.engine.world().persistentRoots()})
    for (auto& r : *roots)
      if (r->GetComponent<AdsManager>()) ++managers;
  EXPECT_EQ(managers, 1);
}

}  // namespace
