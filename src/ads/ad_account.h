#pragma once
// The publisher's ad-service account values: app id, app key and the two placement
// identifiers. The built-in values are the defaults; a file "ad_account.json" in the
// data folder may replace any of them:
//   {"appId": "...", "appKey": "...", "rewardedPlacement": "...", "interstitialPlacement": "..."}
// The values are never logged in full (see sd::MaskSecret).
#include <string>

#include "platform/core/result.h"

struct AdAccount {
  static constexpr const char* kFileName = "ad_account.json";
  static constexpr const char* kBuiltInAppId = "k3f9a27c61e0d4";
  static constexpr const char* kBuiltInAppKey = "m7c2e91d04b5a68f3e1c09d7a26b48e5f";
  static constexpr const char* kBuiltInRewarded = "r4be09c1d7a352";
  static constexpr const char* kBuiltInInterstitial = "s9d13f5e0b2c7a";

  std::string appId = kBuiltInAppId;
  std::string appKey = kBuiltInAppKey;
  std::string rewardedPlacement = kBuiltInRewarded;
  std::string interstitialPlacement = kBuiltInInterstitial;

  // The values in use: read from the data folder once, on first use.
  static const AdAccount& Current();
  // Reads the file in `dir` now and makes it current (tests, and a changed data folder).
  static void Reload(const std::string& dir);
};

// Reads `dir`/ad_account.json. A file that cannot be read, is not a JSON object, has an
// unknown key, a value that is not text, or a value not of its account form is refused
// as a whole with one message; the built-in values stay. No file is no error. The
// account holds the defaults wherever the file says nothing.
sd::Result<AdAccount> ReadAdAccount(const std::string& dir);
// The same for the file's text, `path` only naming it in the message.
sd::Result<AdAccount> ParseAdAccount(const std::string& text, const std::string& path);
