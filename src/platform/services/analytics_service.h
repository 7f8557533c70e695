#pragma once
// The analytics service as the game sees it: a build label per configured platform, a
// start-up, and three kinds of event. Whatever back-end is installed stands behind Get();
// without one, events go nowhere.
#include <string>
#include <vector>

namespace sd {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, Clicked, RewardReceived };
enum class AdType { RewardedVideo, Interstitial };

const char* ToString(ProgressionStatus s);
const char* ToString(AdAction a);
const char* ToString(AdType t);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  // The installed service, or one that drops everything. Never null.
  static AnalyticsService& Get();
  // Not owned; the service must stay alive until it is uninstalled. Installs nest as the
  // ad service's do: Get() is the latest one still installed.
  static void Install(AnalyticsService* service);
  static void Uninstall(AnalyticsService* service);

  // The settings' build labels, one per platform configured; callers may rewrite entries
  // but the length is the settings' own.
  virtual std::vector<std::string>& buildList() = 0;
  // Starts sending with the labels as they are now. Events reported before it are kept
  // and sent then, in order.
  virtual void Initialize() = 0;
  virtual bool initialized() const = 0;

  virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  virtual void AdEvent(AdAction action, AdType type, const std::string& adNetwork, const std::string& placement) = 0;
  virtual void DesignEvent(const std::string& eventId) = 0;
};

// The version of the app package ("0.1.0").
const char* AppVersion();

}  // namespace sd
