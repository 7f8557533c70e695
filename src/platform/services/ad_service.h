#pragma once
// The ad-mediation service as the game sees it: start-up with the publisher's app id and
// key, the user's region and consent, and rewarded-video and interstitial ads (ready,
// load, show) whose outcome arrives later as events. Whatever back-end is installed
// stands behind Get(); without one, no ad is ever ready and loads go nowhere.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace sd {

// Location codes given to a UserLocationListener.
inline constexpr int kAdLocationUnknown = 0;
inline constexpr int kAdLocationEU = 1;
inline constexpr int kAdLocationOther = 2;

// Consent levels answered by GetConsentLevel.
inline constexpr int kAdConsentUnknown = 0;  // neither given nor refused yet
inline constexpr int kAdConsentDenied = 1;
inline constexpr int kAdConsentGranted = 2;

class UserLocationListener {
 public:
  virtual ~UserLocationListener() = default;
  virtual void didGetUserLocation(int location) = 0;
};

class ConsentDismissListener {
 public:
  virtual ~ConsentDismissListener() = default;
  virtual void onConsentDismiss() = 0;
};

// What an event carries. callbackInfo is the service's key-value description of the ad;
// errorCode and errorMessage are set for failure events only.
struct AdEventInfo {
  std::string placementId;
  nlohmann::ordered_json callbackInfo = nlohmann::ordered_json::object();
  std::string errorCode;
  std::string errorMessage;
};

class AdService;
using AdHandler = std::function<void(AdService& sender, const AdEventInfo& info)>;

// One handler per event kind; an empty one is skipped. Each is called once per event, on
// the main thread, between frames' updates (never inside a call to the service).
struct RewardedAdHandlers {
  AdHandler loaded, loadFailed, videoStarted, videoEnded, videoPlayFailed, clicked, rewarded, closed;
};
struct InterstitialAdHandlers {
  AdHandler loaded, loadFailed, shown, clicked, closed, showFailed, videoStarted, videoEnded, videoPlayFailed;
};

class AdService {
 public:
  virtual ~AdService() = default;

  // The installed service, or one that never has an ad. Never null.
  static AdService& Get();
  // Not owned; the service must stay alive until it is uninstalled. Installs nest: each
  // owner uninstalls its own, in any order, and Get() is then the latest one still
  // installed (an owner that goes first never leaves a dangling one behind).
  static void Install(AdService* service);
  static void Uninstall(AdService* service);
  static bool installed();

  // Start-up: the account's app id and app key. Loads asked for earlier wait for it.
  virtual void Initialize(const std::string& appId, const std::string& appKey) = 0;
  virtual void SetDebugLog(bool on) = 0;
  // The service owns the listener and calls it once, later, with a kAdLocation* code.
  virtual void GetUserLocation(std::unique_ptr<UserLocationListener> listener) = 0;
  // Shows the consent dialog where the user's region needs one; the listener hears when it
  // closes (at once, later, where no dialog is needed).
  virtual void ShowConsentDialog(std::unique_ptr<ConsentDismissListener> listener) = 0;
  virtual int GetConsentLevel() = 0;  // a kAdConsent* level
  virtual void ShowConsentAuthorizationPage() = 0;

  // True only when ShowRewarded would start at once.
  virtual bool IsRewardedReady(const std::string& placementId) = 0;
  // A later loaded or loadFailed event.
  virtual void LoadRewarded(const std::string& placementId, const std::map<std::string, std::string>& extras) = 0;
  virtual void ShowRewarded(const std::string& placementId) = 0;
  virtual bool IsInterstitialReady(const std::string& placementId) = 0;
  virtual void LoadInterstitial(const std::string& placementId,
                                const std::map<std::string, nlohmann::json>& extras) = 0;
  virtual void ShowInterstitial(const std::string& placementId) = 0;

  // Adds a subscriber; the id removes it. A subscriber must unsubscribe before it dies.
  virtual int SubscribeRewarded(RewardedAdHandlers handlers) = 0;
  virtual int SubscribeInterstitial(InterstitialAdHandlers handlers) = 0;
  virtual void Unsubscribe(int subscription) = 0;
};

// An identifier or key for a log line: its first four characters and its length, never
// the whole value.
std::string MaskSecret(const std::string& value);

}  // namespace sd
