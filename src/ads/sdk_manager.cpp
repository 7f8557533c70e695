/*
 * Passes start-up calls and game events on to the ad and analytics services, fetching them through
 * Get() at each call and holding no state between calls. Ad answers come back through listener
 * objects, and here just the region answer leads to a further step. Each Log method sends one
 * event with its status, or its action and ad type, already fixed, so callers supply only the
 * texts.
 */
#include "ads/sdk_manager.h"

#include <fmt/format.h>

#include <memory>

#include "ads/ad_account.h"
#include "platform/services/analytics_service.h"

using sd::AdAction;
using sd::AdType;
using sd::AnalyticsService;

void SDKManager::GetLocationListener::didGetUserLocation(int location) {
  if (location != sd::kAdLocationEU) return;
  sd::AdService& ads = sd::AdService::Get();
  // Consent is read when the region arrives, not when it was asked for, so a choice made in
  // between keeps the page closed.
  if (ads.GetConsentLevel() == sd::kAdConsentUnknown) ads.ShowConsentAuthorizationPage();
}

void SDKManager::GetGDPR() { sd::AdService::Get().GetUserLocation(std::make_unique<GetLocationListener>()); }

void SDKManager::ConsentThenInitAdSdk() {
  sd::AdService::Get().ShowConsentDialog(std::make_unique<GetDismissListener>());
  InitAdSdk();
}

void SDKManager::InitAdSdk() {
  const AdAccount& account = AdAccount::Current();
  sd::AdService::Get().Initialize(account.appId, account.appKey);
}

void SDKManager::AnalyticsInit() {
  std::string build = fmt::format("{0}({1})", sd::AppVersion(), 1);
  AnalyticsService& analytics = AnalyticsService::Get();
  // Bound by reference so the writes land in the list handed out. Entries are overwritten, none
  // added: an empty list stays empty.
  std::vector<std::string>& builds = analytics.buildList();
  for (size_t i = 0; i < builds.size(); ++i) builds[i] = build;
  analytics.Initialize();
}

void SDKManager::SetLogDebug() { sd::AdService::Get().SetDebugLog(true); }

void SDKManager::LogLevelStart(const std::string& curLevel) {
  AnalyticsService::Get().ProgressionEvent(sd::ProgressionStatus::Start, curLevel);
}
void SDKManager::LogLevelComplete(const std::string& curLevel) {
  AnalyticsService::Get().ProgressionEvent(sd::ProgressionStatus::Complete, curLevel);
}
void SDKManager::LogLevelFail(const std::string& curLevel) {
  AnalyticsService::Get().ProgressionEvent(sd::ProgressionStatus::Fail, curLevel);
}
// Both arguments are strings, so a swapped pair would still compile and fill the wrong fields.
void SDKManager::LogRewardAd(const std::string& curlevel, const std::string& placement) {
  AnalyticsService::Get().AdEvent(AdAction::Show, AdType::RewardedVideo, curlevel, placement);
}
void SDKManager::LogRewardAdClick(const std::string& curlevel, const std::string& placement) {
  AnalyticsService::Get().AdEvent(AdAction::Clicked, AdType::RewardedVideo, curlevel, placement);
}
void SDKManager::LogRewardAdRewardReceived(const std::string& curlevel, const std::string& placement) {
  AnalyticsService::Get().AdEvent(AdAction::RewardReceived, AdType::RewardedVideo, curlevel, placement);
}
void SDKManager::LogInterstitial(const std::string& curlevel, const std::string& placement) {
  AnalyticsService::Get().AdEvent(AdAction::Show, AdType::Interstitial, curlevel, placement);
}
void SDKManager::LogInterstitialClick(const std::string& curlevel, const std::string& placement) {
  AnalyticsService::Get().AdEvent(AdAction::Clicked, AdType::Interstitial, curlevel, placement);
}
void SDKManager::LogUnlock(const std::string& goodsNameAndCost) {
  AnalyticsService::Get().DesignEvent(goodsNameAndCost);
}
