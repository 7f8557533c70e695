// The ad manager and the desktop service run every frame: waiting for the timer, trying
// an interstitial every frame while a load is in flight, and playing an ad allocate
// nothing per frame.
#include <gtest/gtest.h>

#include "ads_world.h"
#include "alloc_counter.h"

namespace {

TEST(AdsFrames, AllocateNothingWhileWaitingTryingOrShowing) {
  sd::DesktopAdSettings s = test::FastAds("");
  s.latency = 0.2f;
  s.adLength = 100;
  {
    test::AdsWorld w(s);
    ASSERT_TRUE(w.FramesUntil([&] { return w.BothLoaded(); }, 40));
    {
      bench::AllocCounter allocs;
      w.Frames(40);
      EXPECT_EQ(allocs.count(), 0u) << "waiting for the 30 s";
    }
    // An ad playing, between the countdown's once-a-second label changes.
    w.manager->showRewardedVideo("AdTriple_Reward");
    w.Frames(2);
    {
      bench::AllocCounter allocs;
      w.Frames(30);
      EXPECT_EQ(allocs.count(), 0u) << "showing";
    }
  }
  // Past 30 s with the interstitial used up and the next one still on its way: the
  // manager tries every frame.
  test::AdsWorld slow(s);
  ASSERT_TRUE(slow.FramesUntil([&] { return slow.BothLoaded(); }, 40));
  slow.manager->InterstitialAdTime = 31;
  slow.Frames(1);
  ASSERT_NE(slow.service().adOverlay(), nullptr);
  slow.service().adOverlay()->close->Press();
  slow.Frames(1);
  slow.manager->InterstitialAdTime = 31;
  slow.Frames(1);  // the first try asks for a load
  {
    bench::AllocCounter allocs;
    slow.Frames(5);  // answers come after 0.2 s = 8 frames
    EXPECT_EQ(allocs.count(), 0u) << "trying every frame";
  }
}

}  // namespace
