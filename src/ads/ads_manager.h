#pragma once
// The game's one link to the ad service: keeps a rewarded video and an interstitial
// loaded, shows a rewarded video on request and hands the reward back, and tries an
// interstitial once 30 s of game time have passed, at the first break in play: the next
// level's start before its first touch, or the moment an end screen has closed. Ad
// networks forbid an interstitial that lands while the player is playing. Ad events only set this manager's fields; everything that touches the game
// (callbacks, the no-ad toast, the timed interstitial) runs in its next Update.
//
// Asking for a rewarded video (the win and fail screens):
//   if (AdsManager* ads = AdsManager::Instance()) {
//     ads->showRewardedVideo("AdTriple_Reward");
//     AdsManager::successCallback = AdsManager::Callbacks{[this] { OnTripleGranted(); }};
//   }
// The callback runs on the frame after the reward, once, and only if the video was
// watched to the end; when no video is ready the no-ad toast shows at once, a load is
// requested and the callback stays unrun until the next request replaces it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/services/ad_service.h"

// In the play scene; survives scene loads, later copies remove themselves.
class AdsManager : public sd::Component {
 public:
  using Callbacks = std::vector<std::function<void()>>;

  static AdsManager* Instance() { return instance.get(); }

  std::string adsRewardedId;      // the account's rewarded placement (AdAccount)
  std::string adsInterstitialId;  // the account's interstitial placement
  int curLevel = 0;               // the stored "Level", refreshed every frame
  // What runs after a granted reward, in order; none when nothing waits. Shared by all.
  static inline std::optional<Callbacks> successCallback;
  bool isSuccessCallback = false;    // set by the reward event
  bool isPlayFail = false;           // set by a failed rewarded play or interstitial show
  float aimInterstitialAdTime = 30;  // seconds of game time between interstitials
  float InterstitialAdTime = 0;      // game time since the last interstitial or reward

  // Subscribes to every ad event and loads both kinds; once, at start.
  void loadVideo();
  void LoadRewardAdVideo();
  void LoadInterstitialAdVideo();
  // `placement` labels the analytics event only; the service always gets adsRewardedId.
  void showRewardedVideo(const std::string& placement);
  // Shows one only when the timer has passed aimInterstitialAdTime (strictly) and one
  // is ready; without one ready it asks for a load.
  void showInterstitialVideo(const std::string& placement);

  // Rewarded-video events.
  void onAdLoad(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdLoadFail(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdVideoStartEvent(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdVideoEndEvent(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdVideoPlayFail(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdClick(sd::AdService& sender, const sd::AdEventInfo& e);
  void onReward(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdVideoClosedEvent(sd::AdService& sender, const sd::AdEventInfo& e);
  // Interstitial events.
  void onAdLoadInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdLoadFailInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);
  void onShowInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdClickInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);
  void onAdCloseInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);
  void failVideoShowbackInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);
  void startVideoPlaybackInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);
  void endVideoPlaybackInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);
  void failVideoPlaybackInterstitial(sd::AdService& sender, const sd::AdEventInfo& e);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RewardCallback();
  // No level in play: the level manager's status is START (before the first touch), no end
  // screen shows and game time runs.
  bool AtBreak() const;
  static inline sd::Ref<AdsManager> instance;
  int rewardedSubscription_ = 0, interstitialSubscription_ = 0;
  sd::AdService* subscribedTo_ = nullptr;
};
