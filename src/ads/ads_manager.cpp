/*
 * Keeps a rewarded video and an interstitial loaded and carries ad events over into the game's
 * frame loop. Awake picks the single instance and copies the placement ids, Start subscribes and
 * requests the first loads, and from then on the event handlers set flags, queue callbacks, log or
 * ask for loads. Update turns those flags into callbacks and toasts, advances the timer and asks
 * the level for an interstitial at a break. The timer goes back to 0 when an interstitial is
 * shown, when its video ends and when a reward is granted.
 */
#include "ads/ads_manager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "ads/ad_account.h"
#include "ads/sdk_manager.h"
#include "data/stored_keys.h"
#include "data/stored_level.h"
#include "flow/level_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

SD_COMPONENT(AdsManager) {
  t.Field("curLevel", &AdsManager::curLevel);
  t.Field("aimInterstitialAdTime", &AdsManager::aimInterstitialAdTime);
  t.Field("InterstitialAdTime", &AdsManager::InterstitialAdTime);
}

namespace {
// Placement ids are account values: the log shows a masked form.
std::string Id(const sd::AdEventInfo& e) { return sd::MaskSecret(e.placementId); }
}  // namespace

void AdsManager::Awake() {
  // The first copy to wake owns the shared instance. A later one returns before the account is
  // read, so its ids stay empty; Start tests the instance again to keep such a copy from
  // subscribing.
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    sd::Destroy(&gameObject());
    return;
  }
  const AdAccount& account = AdAccount::Current();
  // Copied, so a later AdAccount::Reload does not reach a manager that is already awake.
  adsRewardedId = account.rewardedPlacement;
  adsInterstitialId = account.interstitialPlacement;
}

void AdsManager::Start() {
  if (instance.get() != this) return;  // a later copy, on its way out
  loadVideo();
  sd::DontDestroyOnLoad(&gameObject());
}

void AdsManager::OnDestroy() {
  // The stored pointer is compared before it is used: if the current service is another object,
  // the old one is not touched. A later copy never subscribed, so its pointer is null and it
  // leaves the shared instance alone as well.
  if (subscribedTo_ && subscribedTo_ == &sd::AdService::Get()) {
    subscribedTo_->Unsubscribe(rewardedSubscription_);
    subscribedTo_->Unsubscribe(interstitialSubscription_);
  }
  subscribedTo_ = nullptr;
  if (instance.get() == this) instance.reset();
}

void AdsManager::loadVideo() {
  sd::AdService& ads = sd::AdService::Get();
  subscribedTo_ = &ads;
  // The handlers hold a plain this, so the manager must outlive them; Unsubscribe in OnDestroy is
  // what ends them.
  auto bind = [this](void (AdsManager::*h)(sd::AdService&, const sd::AdEventInfo&)) {
    return [this, h](sd::AdService& s, const sd::AdEventInfo& e) { (this->*h)(s, e); };
  };
  sd::RewardedAdHandlers r;
  r.loaded = bind(&AdsManager::onAdLoad);
  r.loadFailed = bind(&AdsManager::onAdLoadFail);
  r.videoStarted = bind(&AdsManager::onAdVideoStartEvent);
  r.videoEnded = bind(&AdsManager::onAdVideoEndEvent);
  r.videoPlayFailed = bind(&AdsManager::onAdVideoPlayFail);
  r.clicked = bind(&AdsManager::onAdClick);
  r.rewarded = bind(&AdsManager::onReward);
  r.closed = bind(&AdsManager::onAdVideoClosedEvent);
  rewardedSubscription_ = ads.SubscribeRewarded(std::move(r));
  // Asked for after subscribing, so that the outcome of this first load reaches the handlers.
  LoadRewardAdVideo();

  sd::InterstitialAdHandlers i;
  i.loaded = bind(&AdsManager::onAdLoadInterstitial);
  i.loadFailed = bind(&AdsManager::onAdLoadFailInterstitial);
  i.shown = bind(&AdsManager::onShowInterstitial);
  i.clicked = bind(&AdsManager::onAdClickInterstitial);
  i.closed = bind(&AdsManager::onAdCloseInterstitial);
  i.showFailed = bind(&AdsManager::failVideoShowbackInterstitial);
  i.videoStarted = bind(&AdsManager::startVideoPlaybackInterstitial);
  i.videoEnded = bind(&AdsManager::endVideoPlaybackInterstitial);
  i.videoPlayFailed = bind(&AdsManager::failVideoPlaybackInterstitial);
  interstitialSubscription_ = ads.SubscribeInterstitial(std::move(i));
  LoadInterstitialAdVideo();
}

void AdsManager::LoadRewardAdVideo() {
  sd::AdService& ads = sd::AdService::Get();
  if (!ads.IsRewardedReady(adsRewardedId)) ads.LoadRewarded(adsRewardedId, {});
}

void AdsManager::LoadInterstitialAdVideo() {
  sd::AdService& ads = sd::AdService::Get();
  if (!ads.IsInterstitialReady(adsInterstitialId)) ads.LoadInterstitial(adsInterstitialId, {});
}

void AdsManager::showRewardedVideo(const std::string& placement) {
  sd::AdService& ads = sd::AdService::Get();
  if (ads.IsRewardedReady(adsRewardedId)) {
    SDKManager::LogRewardAd(std::to_string(curLevel), placement);
    sd::Log::Info("Developer show video....");
    ads.ShowRewarded(adsRewardedId);
    return;
  }
  if (LevelCalls* level = LevelCalls::Current()) level->ShowNoAdTip();
  LoadRewardAdVideo();
}

void AdsManager::showInterstitialVideo(const std::string& placement) {
  // A timer at exactly 30 is refused here, though Update already asks the level then; Update still
  // advances it at 30, so the next positive delta takes it past.
  if (InterstitialAdTime <= aimInterstitialAdTime) return;
  sd::AdService& ads = sd::AdService::Get();
  // The timer stays past its limit here, so Update asks again on the next frame that is a break.
  if (!ads.IsInterstitialReady(adsInterstitialId)) {
    LoadInterstitialAdVideo();
    return;
  }
  // Restarted before the show, so Update does not ask again while this ad starts; a show that then
  // fails also waits the full interval.
  InterstitialAdTime = 0;
  sd::Log::Info("Developer show video....");
  SDKManager::LogInterstitial(std::to_string(curLevel), placement);
  ads.ShowInterstitial(adsInterstitialId);
}

bool AdsManager::AtBreak() const {
  const LevelCalls* level = LevelCalls::Current();
  if (!level) return true;  // no level, nothing to interrupt
  // A menu (the settings, the debug screen) or an ad holds the game: the player is busy.
  if (sd::Time::IsHeld()) return false;
  if (level->EndScreenShowing()) return false;
  // From the first touch through the finish walk, the pose and the photo (or the fall and
  // the fail screen's wait) the level is in play; it starts again at the next level start.
  return level->GetGameState() == GameStatues::START;
}

void AdsManager::Update() {
  curLevel = StoredLevel();
  if (isSuccessCallback) {
    isSuccessCallback = false;
    if (successCallback) {
      // Taken first: a callback may ask for the next video and set a new list.
      Callbacks run = std::move(*successCallback);
      // Moving the list out leaves the optional holding a vector; the reset is what marks that
      // nothing waits.
      successCallback.reset();
      for (auto& cb : run)
        if (cb) cb();
    }
  }
  // Growth stops once the limit is passed: with deltas of 0.025, a timer at 30 goes to 30.025 and
  // stays there until a restart. If a reward callback has just set it to 0 above, it ends this
  // frame at one delta, so no interstitial follows directly on a reward.
  if (InterstitialAdTime <= aimInterstitialAdTime) InterstitialAdTime += sd::Time::deltaTime();
  if (isPlayFail) {
    if (LevelCalls* level = LevelCalls::Current()) level->ShowNoAdTip();
    // Cleared even without a level, so a failure that had nowhere to show is dropped, not kept for
    // the next level.
    isPlayFail = false;
  }
  if (InterstitialAdTime >= aimInterstitialAdTime && AtBreak())
    if (LevelCalls* level = LevelCalls::Current()) level->ShowInterstitialVideo("Interstitial");
}

void AdsManager::RewardCallback() {
  InterstitialAdTime = 0;
  SDKManager::LogRewardAdRewardReceived(std::to_string(curLevel), "Reward_RewardReceived");
}

// --- rewarded-video events: fields, log lines and service calls only ---------------------

void AdsManager::onAdLoad(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer callback onAdLoad :" + Id(e));
}
void AdsManager::onAdLoadFail(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer callback onAdLoadFail :" + Id(e) + "--erg.code:" + e.errorCode + "--msg:" + e.errorMessage);
}
void AdsManager::onAdVideoStartEvent(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer onAdVideoStartEvent------->" + e.callbackInfo.dump());
}
void AdsManager::onAdVideoEndEvent(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer onAdVideoEndEvent------->" + e.callbackInfo.dump());
  LoadRewardAdVideo();
}
void AdsManager::onAdVideoPlayFail(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info(nlohmann::json(e.errorMessage).dump());
  // Several failures before the next Update give one toast, since they share this flag.
  isPlayFail = true;
}
void AdsManager::onAdClick(sd::AdService&, const sd::AdEventInfo& e) {
  SDKManager::LogRewardAdClick(std::to_string(curLevel), "Reward_Onclick");
  sd::Log::Info("Developer callback onAdClick :" + Id(e));
}
void AdsManager::onReward(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer onReward------->" + e.callbackInfo.dump());
  isSuccessCallback = true;
  if (!successCallback) successCallback.emplace();
  // Appended, so it runs after the callbacks already listed. The list is static and can outlast
  // this manager, so the entry holds a Ref and does nothing once the object is gone. Two rewards
  // before one Update run the caller's callbacks once and RewardCallback twice.
  successCallback->push_back([self = sd::Ref<AdsManager>(this)] {
    if (AdsManager* m = self.get()) m->RewardCallback();
  });
}
// Only logged: the reward hangs on onReward, so closing the video neither grants nor cancels it.
void AdsManager::onAdVideoClosedEvent(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer onAdVideoClosedEvent------->" + e.callbackInfo.dump());
}

// --- interstitial events ------------------------------------------------------------------

void AdsManager::onAdLoadInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer callback onInterstitialAdLoad :" + Id(e));
}
void AdsManager::onAdLoadFailInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer callback onInterstitialAdLoadFail :" + Id(e) + "--erg.code:" + e.errorCode +
                "--msg:" + e.errorMessage);
}
void AdsManager::onShowInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer callback onInterstitialAdShow :" + Id(e));
}
void AdsManager::onAdClickInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  SDKManager::LogInterstitialClick(std::to_string(curLevel), "Interstitial_Onclick");
  sd::Log::Info("Developer callback onInterstitialAdClick :" + Id(e));
}
void AdsManager::onAdCloseInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer callback onInterstitialAdClose :" + Id(e));
}
void AdsManager::failVideoShowbackInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  isPlayFail = true;
  sd::Log::Info("Developer callback onInterstitialAdFailedToShow :" + Id(e));
}
void AdsManager::startVideoPlaybackInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  sd::Log::Info("Developer callback onInterstitialAdStartPlayingVideo :" + Id(e));
}
void AdsManager::endVideoPlaybackInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  // A second restart after the one at the show, so game time that ran during the video does not
  // count towards the next interval.
  InterstitialAdTime = 0;
  LoadInterstitialAdVideo();
  sd::Log::Info("Developer callback onInterstitialAdEndPlayingVideo :" + Id(e));
}
void AdsManager::failVideoPlaybackInterstitial(sd::AdService&, const sd::AdEventInfo& e) {
  // Unlike a failed show, this leaves isPlayFail alone, so no toast follows.
  sd::Log::Info("Developer callback onInterstitialAdFailedToPlayVideo :" + Id(e));
}
