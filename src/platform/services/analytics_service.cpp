/*
 * Hands out the analytics back-end installed last, or a fallback that discards events when none is
 * installed, and turns the event enums into text names. The fallback still keeps a label list and
 * a started flag, so code that edits labels and then calls Initialize() can run unchanged.
 */
#include "platform/services/analytics_service.h"

#include <vector>

#include "platform/core/install_stack.h"

namespace sd {

namespace {

class NoAnalytics final : public AnalyticsService {
 public:
  // Nothing fills this list, so it starts empty; callers must go by its size.
  std::vector<std::string>& buildList() override { return builds_; }
  void Initialize() override { started_ = true; }
  bool initialized() const override { return started_; }
  void ProgressionEvent(ProgressionStatus, const std::string&) override {}
  void AdEvent(AdAction, AdType, const std::string&, const std::string&) override {}
  void DesignEvent(const std::string&) override {}

 private:
  std::vector<std::string> builds_;
  bool started_ = false;
};

NoAnalytics& None() {
  static NoAnalytics none;
  return none;
}
InstallStack<AnalyticsService>& Installed() {
  static InstallStack<AnalyticsService> installed;
  return installed;
}

}  // namespace

AnalyticsService& AnalyticsService::Get() { return Installed().top() ? *Installed().top() : None(); }
void AnalyticsService::Install(AnalyticsService* service) { Installed().Push(service); }
void AnalyticsService::Uninstall(AnalyticsService* service) { Installed().Remove(service); }

// There is no default label, so a compiler that checks switches can point out an enumerator
// without a name. The "?" is reached only for a value outside the enum.
const char* ToString(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "?";
}
const char* ToString(AdAction a) {
  switch (a) {
    case AdAction::Show:
      return "show";
    case AdAction::Clicked:
      return "clicked";
    case AdAction::RewardReceived:
      return "reward_received";
  }
  return "?";
}
const char* ToString(AdType t) {
  switch (t) {
    case AdType::RewardedVideo:
      return "rewarded_video";
    case AdType::Interstitial:
      return "interstitial";
  }
  return "?";
}

// The pointer is handed out without an owner, so SD_APP_VERSION must be a string that lives as
// long as the program.
const char* AppVersion() { return SD_APP_VERSION; }

}  // namespace sd
