#pragma once
// The desktop ad back-end: a working ad service on this machine. Requests are answered
// after a latency with a fill rate, a shown ad is a full-screen overlay that plays for a
// few seconds with a countdown and can be closed at any time, a rewarded ad rewards once
// and only when watched to the end, and users in the EU are asked for consent before any
// request goes out. Time is real (unscaled) time, advanced by Tick. While an ad shows,
// game time stands still (the ad's own hold on Time); the close gives the hold back. A shown
// ad's buttons take no press that begins in its first kTapGuardSeconds: a tap meant for
// the game screen the ad has just covered is no click on the ad.
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/ad_overlay.h"
#include "platform/services/ad_service.h"

namespace sd {

enum class AdFailure { None, Load, Show, Play };

// A run gives them in EngineOptions::systems (Of<DesktopAdSettings>()); the ad system reads
// them when the engine creates it.
struct DesktopAdSettings {
  float latency = 0.8f;   // seconds from a request (or a location lookup) to its answer; >= 0
  float fillRate = 1.0f;  // chance 0..1 that a request gets an ad
  bool regionEU = false;  // EU users are asked for consent before any request
  // Load: every request fails as unreachable. Show: every show fails at once. Play: the
  // video stops half-way.
  AdFailure failure = AdFailure::None;
  float adLength = 5.0f;  // seconds an ad plays before it is over; > 0
  std::string stateDir;   // folder where the consent decision is kept; empty: not kept
  uint32_t seed = 1;      // of the fill draws, so a run can be repeated
};

// Checks ranges; the error says (in the settings' own words) which one is off.
Status ValidateAdSettings(const DesktopAdSettings& s);

class DesktopAdService final : public AdService {
 public:
  explicit DesktopAdService(DesktopAdSettings settings);
  ~DesktopAdService() override;
  DesktopAdService(const DesktopAdService&) = delete;
  DesktopAdService& operator=(const DesktopAdService&) = delete;

  static constexpr double kTapGuardSeconds = 0.8;
  static constexpr const char* kTimeHold = "ad";

  // Advances the service by `seconds` of real time: sends waiting requests, answers due
  // ones, plays the ad on show, and delivers the events.
  void Tick(float seconds);

  void Initialize(const std::string& appId, const std::string& appKey) override;
  void SetDebugLog(bool on) override { debugLog_ = on; }
  void GetUserLocation(std::unique_ptr<UserLocationListener> listener) override;
  void ShowConsentDialog(std::unique_ptr<ConsentDismissListener> listener) override;
  int GetConsentLevel() override { return consent_; }
  void ShowConsentAuthorizationPage() override;
  bool IsRewardedReady(const std::string& placementId) override;
  void LoadRewarded(const std::string& placementId, const std::map<std::string, std::string>& extras) override;
  void ShowRewarded(const std::string& placementId) override;
  bool IsInterstitialReady(const std::string& placementId) override;
  void LoadInterstitial(const std::string& placementId, const std::map<std::string, nlohmann::json>& extras) override;
  void ShowInterstitial(const std::string& placementId) override;
  int SubscribeRewarded(RewardedAdHandlers handlers) override;
  int SubscribeInterstitial(InterstitialAdHandlers handlers) override;
  void Unsubscribe(int subscription) override;

  // What a person sees and presses; none while nothing shows.
  AdOverlay* adOverlay() { return ad_ ? &ad_->view : nullptr; }
  ConsentOverlay* consentDialog() { return dialog_.get(); }
  ConsentOverlay* authorizationPage() { return authPage_.get(); }
  bool initialized() const { return initialized_; }
  bool consentNeeded() const { return settings_.regionEU && consent_ == kAdConsentUnknown; }
  int requestsSent() const { return requestsSent_; }
  const DesktopAdSettings& settings() const { return settings_; }

 private:
  enum class Kind { Rewarded, Interstitial };
  struct Slot {
    bool wanted = false;   // a load asked for and not yet sent
    bool loading = false;  // sent, answer due at answerAt
    bool ready = false;
    double answerAt = 0;
  };
  struct Showing {
    Kind kind;
    std::string placementId;
    nlohmann::ordered_json info;
    AdOverlay view;
    double elapsed = 0;
    bool ended = false, failed = false, rewarded = false;
    int shownCountdown = -3;  // what the countdown label says now
  };
  struct Event {
    Kind kind;
    int type;  // index into the handler table of its kind
    AdEventInfo info;
  };
  struct Timer {
    double at;
    std::function<void()> run;
  };

  std::map<std::string, Slot>& Slots(Kind k) { return k == Kind::Rewarded ? rewarded_ : interstitial_; }
  bool CanRequest() const;
  void Load(Kind k, const std::string& placementId);
  void Show(Kind k, const std::string& placementId);
  void Answer(Kind k, const std::string& placementId, Slot& slot);
  void Queue(Kind k, int type, const std::string& placementId, std::string code = {}, std::string message = {});
  void Deliver(const Event& e);
  void PlayStep(float seconds);
  void CloseAd();
  void ClickAd();
  // The current audio system's sound, held while an ad covers the game (none: nothing to hold).
  static void HoldGameSound(bool held);
  void DecideConsent(int level, bool fromDialog);
  void CloseDialog();
  void OpenAuthPage();
  void SaveConsent();
  nlohmann::ordered_json CallbackInfo(Kind k, const std::string& placementId) const;
  void Say(const std::string& line) const;

  DesktopAdSettings settings_;
  std::mt19937 rng_;
  double now_ = 0;
  bool initialized_ = false, initRefused_ = false, debugLog_ = false;
  int consent_ = kAdConsentUnknown;
  std::map<std::string, Slot> rewarded_, interstitial_;
  std::unique_ptr<Showing> ad_;
  std::unique_ptr<ConsentOverlay> dialog_, authPage_;
  bool authPageWaiting_ = false;
  std::vector<std::unique_ptr<ConsentDismissListener>> dismissListeners_;
  std::vector<Event> events_;
  std::vector<Timer> timers_;
  struct Subscriber {
    int id;
    RewardedAdHandlers rewarded;
    InterstitialAdHandlers interstitial;
    bool isRewarded;
  };
  std::vector<Subscriber> subscribers_;
  int nextSubscription_ = 1;
  int requestsSent_ = 0;
  int shows_ = 0;
};

// Runs the desktop service in the engine's frame and installs it while it lives.
class DesktopAdSystem final : public EngineSystem {
 public:
  explicit DesktopAdSystem(DesktopAdSettings settings);
  ~DesktopAdSystem() override;
  DesktopAdService& service() { return service_; }
  void OnFrameEnd() override;

 private:
  DesktopAdService service_;
};

}  // namespace sd
