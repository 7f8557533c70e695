#pragma once
// Start-up of the ad and analytics services, and every analytics event the game sends.
// Start-up order (the bootstrap's): GetGDPR, ConsentThenInitAdSdk, AnalyticsInit; none
// waits for or checks the services' answers.
//
// Events, with what each sends (texts pass through unchanged, empty ones included):
//   LogLevelStart/Complete/Fail(curLevel)    progression start/complete/fail, name curLevel
//                                            (the win screen sends "Level" + number, e.g. "Level0")
//   LogRewardAd(curlevel, placement)         ad show, rewarded video
//   LogRewardAdClick(curlevel, placement)    ad clicked, rewarded video
//   LogRewardAdRewardReceived(curlevel, placement)  ad reward received, rewarded video
//   LogInterstitial(curlevel, placement)     ad show, interstitial
//   LogInterstitialClick(curlevel, placement)  ad clicked, interstitial
//   LogUnlock(goodsNameAndCost)              design event with that id
// In the ad events the ad-network field carries `curlevel`, the stored level as a bare
// decimal ("0" on the first level), as the reports are read that way.
#include <string>

#include "platform/services/ad_service.h"

class SDKManager {
 public:
  // Told the user's region; in the EU, with no consent given or refused yet, opens the
  // consent authorisation page.
  class GetLocationListener : public sd::UserLocationListener {
   public:
    void didGetUserLocation(int location) override;
  };
  // The consent dialog's close; nothing waits for it.
  class GetDismissListener : public sd::ConsentDismissListener {
   public:
    void onConsentDismiss() override {}
  };

  static void GetGDPR();
  // Asks for the consent dialog, then initialises the ad service at once.
  static void ConsentThenInitAdSdk();
  // The ad service with the account's app id and app key (AdAccount).
  static void InitAdSdk();
  // Every build label becomes "<app version>(1)", then the analytics service starts.
  static void AnalyticsInit();
  static void SetLogDebug();

  static void LogLevelStart(const std::string& curLevel);
  static void LogLevelComplete(const std::string& curLevel);
  static void LogLevelFail(const std::string& curLevel);
  static void LogRewardAd(const std::string& curlevel, const std::string& placement);
  static void LogRewardAdClick(const std::string& curlevel, const std::string& placement);
  static void LogRewardAdRewardReceived(const std::string& curlevel, const std::string& placement);
  static void LogInterstitial(const std::string& curlevel, const std::string& placement);
  static void LogInterstitialClick(const std::string& curlevel, const std::string& placement);
  static void LogUnlock(const std::string& goodsNameAndCost);
};
