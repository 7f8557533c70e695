/*
 * Answers AdService::Get() with the back-end installed last that is still installed, or with a
 * do-nothing fallback when there is none, so callers need no null check. Install and Uninstall
 * change the one shared stack that Get() reads. MaskSecret stands apart and shortens identifiers
 * for log lines.
 */
#include "platform/services/ad_service.h"

#include <vector>

#include "platform/core/install_stack.h"

namespace sd {

namespace {

// Stands in when no back-end runs: nothing is ever ready, so the game shows its no-ad
// message; nothing is logged per call, as the game asks every frame.
class NoAdService final : public AdService {
 public:
  void Initialize(const std::string&, const std::string&) override {}
  void SetDebugLog(bool) override {}
  void GetUserLocation(std::unique_ptr<UserLocationListener>) override {}
  void ShowConsentDialog(std::unique_ptr<ConsentDismissListener>) override {}
  int GetConsentLevel() override { return kAdConsentUnknown; }
  void ShowConsentAuthorizationPage() override {}
  bool IsRewardedReady(const std::string&) override { return false; }
  void LoadRewarded(const std::string&, const std::map<std::string, std::string>&) override {}
  void ShowRewarded(const std::string&) override {}
  bool IsInterstitialReady(const std::string&) override { return false; }
  void LoadInterstitial(const std::string&, const std::map<std::string, nlohmann::json>&) override {}
  void ShowInterstitial(const std::string&) override {}
  // The handlers are dropped at once, as no event can come from here. Every subscriber gets the
  // same id 0, which Unsubscribe ignores.
  int SubscribeRewarded(RewardedAdHandlers) override { return 0; }
  int SubscribeInterstitial(InterstitialAdHandlers) override { return 0; }
  void Unsubscribe(int) override {}
};

NoAdService& None() {
  static NoAdService none;
  return none;
}
// Local to the function so that the stack exists on first use, even from another file's static
// initialiser.
InstallStack<AdService>& Installed() {
  static InstallStack<AdService> installed;
  return installed;
}

}  // namespace

AdService& AdService::Get() { return Installed().top() ? *Installed().top() : None(); }
void AdService::Install(AdService* service) { Installed().Push(service); }
void AdService::Uninstall(AdService* service) { Installed().Remove(service); }
bool AdService::installed() { return !Installed().empty(); }

std::string MaskSecret(const std::string& value) {
  constexpr size_t kShown = 4;
  // Four characters or fewer would be shown whole, so they become stars: "abc" gives "*** (3)",
  // while "abcdef" gives "abcd... (6 chars)".
  if (value.size() <= kShown) return std::string(value.size(), '*') + " (" + std::to_string(value.size()) + ")";
  return value.substr(0, kShown) + "... (" + std::to_string(value.size()) + " chars)";
}

}  // namespace sd
