// The bootstrap scene: the services start in their order, the first and the latest start
// are recorded, and the play scene replaces it; the region answer that opens the consent
// page; the stored date-time form; the account file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

#include "ads/ad_account.h"
#include "ads/sdk_manager.h"
#include "ads_world.h"
#include "flow/prepare.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/services/analytics_service.h"
#include "platform/services/desktop_ad_service.h"

namespace {

// The app's start: every system, the bootstrap scene, a data folder of the test's own.
struct AppStart {
  test::ScratchDir dir{"boot"};
  // Set before the constructor body runs, so it holds the folder that was in use before SetDataDir
  // below replaces it.
  std::string previousDataDir = sd::DataDir();
  AppStart() {
    sd::SetDataDir(dir.str());
    EXPECT_TRUE(sd::StoredSettings::Open(dir.str()).ok());
    AdAccount::Reload(dir.str());
  }
  // Runs before the members are destroyed, so the settings are closed while the scratch folder
  // object still exists, and the earlier data folder is back for the next test.
  ~AppStart() {
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
    sd::SetDataDir(previousDataDir);
  }
  // One run of the app for `frames` frames; returns the log.
  std::vector<std::string> Run(int frames, bool eu = false) {
    // Declared outside the inner block so that it outlives the engine: lines logged while the
    // engine shuts down are in the returned log too.
    sd::LogCapture log;
    {
      sd::EngineOptions o = test::AdsWorld::Options();
      // A reference into the options, so the assignments below change what the engine is built
      // with. They have to come before the Engine is constructed.
      sd::DesktopAdSettings& given = o.systems.Of<sd::DesktopAdSettings>();
      given = test::FastAds("");
      // Set after the whole-struct assignment, which would overwrite it.
      given.regionEU = eu;
      sd::Engine engine(o);
      sd::SystemRegistry::CreateAll(engine);
      EXPECT_EQ(engine.LoadSceneNow("Bootstrap").error, "");
      EXPECT_NE(sd::GameObject::Find("Prepare"), nullptr);
      for (int i = 0; i < frames; ++i) engine.Step(1 / 40.0f);
      // The engine ends with this block, so everything the tests ask about is copied into members
      // of AppStart while the systems are still alive. A missing ad system reads as false instead
      // of crashing.
      sceneAfter = engine.world().sceneName;
      auto* ads = engine.Find<sd::DesktopAdSystem>();
      adInitialized = ads && ads->service().initialized();
      dialogShown = ads && ads->service().consentDialog() != nullptr;
      analyticsStarted = sd::AnalyticsService::Get().initialized();
    }
    return log.lines();
  }
  std::string sceneAfter;
  bool adInitialized = false, dialogShown = false, analyticsStarted = false;
};

// Checks the form only: 14 digits as year, month, day, hour, minute and second, with a year from
// 2000 to 2099. "20261225010509" passes; a text with dashes or colons does not.
bool IsDateTimeValue(const std::string& v) {
  if (v.size() != 14 || v.find_first_not_of("0123456789") != std::string::npos) return false;
  return v.rfind("20", 0) == 0;
}

TEST(Prepare, FirstStartStartsTheServicesRecordsBothTimesAndLoadsThePlayScene) {
  AppStart app;
  auto log = app.Run(2, true);
  EXPECT_EQ(app.sceneAfter, "PlayScene");
  EXPECT_TRUE(app.adInitialized);
  EXPECT_TRUE(app.dialogShown) << "an EU user is asked";
  EXPECT_TRUE(app.analyticsStarted);
  std::string first = sd::StoredSettings::GetString("first_login_time");
  std::string latest = sd::StoredSettings::GetString("login_time");
  EXPECT_TRUE(IsDateTimeValue(first)) << first;
  EXPECT_TRUE(IsDateTimeValue(latest)) << latest;
  // -1 stands for "not logged". When a line occurs more than once, the last one counts.
  int firstLine = -1, latestLine = -1, adLine = -1, analyticsLine = -1;
  for (int i = 0; i < int(log.size()); ++i) {
    if (log[i].rfind("Saving first login time:", 0) == 0) firstLine = i;
    if (log[i].rfind("Saving login time:", 0) == 0) latestLine = i;
    if (log[i].rfind("ad service: started", 0) == 0) adLine = i;
    if (log[i].rfind("analytics: started", 0) == 0) analyticsLine = i;
  }
  // Has to stop the test, since firstLine is used as an index into the log further down.
  ASSERT_GE(firstLine, 0);
  ASSERT_GE(latestLine, 0);
  // The order is services first, then the times: ads, analytics, first time, latest time. As
  // adLine is at least 0 and each comparison is strict, a missing analytics line (-1) fails here
  // as well.
  EXPECT_TRUE(adLine >= 0 && adLine < analyticsLine && analyticsLine < firstLine && firstLine < latestLine);
  // The log's text form: "YYYY-MM-DD hh:mm:ss", directly after the colon.
  std::string shown = log[firstLine].substr(std::string("Saving first login time:").size());
  // Ten characters of date, one space and eight of time make 19; a space after the colon would
  // make it 20.
  EXPECT_EQ(shown.size(), 19u) << shown;
  // The logged text and the stored digits both begin with the four-digit year, so this part can be
  // compared without converting either.
  EXPECT_EQ(shown.substr(0, 4), first.substr(0, 4));
}

TEST(Prepare, LaterStartKeepsTheFirstTimeAndOverwritesTheLatest) {
  AppStart app;
  // Written after AppStart has opened the settings in its own folder and before the run, so the
  // app finds them as an earlier start would have left them.
  sd::StoredSettings::SetString("first_login_time", "20200101000000");
  sd::StoredSettings::SetString("login_time", "20200101000000");
  auto log = app.Run(2);
  EXPECT_EQ(sd::StoredSettings::GetString("first_login_time"), "20200101000000");
  EXPECT_NE(sd::StoredSettings::GetString("login_time"), "20200101000000");
  for (auto& line : log) EXPECT_EQ(line.rfind("Saving first login time:", 0), std::string::npos);
  EXPECT_FALSE(app.dialogShown) << "outside the EU nobody is asked";
}

TEST(Prepare, StoredDateTimeFormIsTheLocalDateAndTimeAsDigits) {
  const char* oldTz = std::getenv("TZ");
  // Copied at once, because setenv may invalidate the pointer that getenv returned. After this,
  // oldTz only tells whether TZ was set at all.
  std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  struct Case {
    long long epoch;
    // Needs 64 bits: the fields are decimal digits side by side, year * 10^10 + month * 10^8 and
    // so on, far above the range of a 32-bit int.
    int64_t value;
    const char* text;
  };
  // The cases cover the epoch itself, fields that need a leading zero (01:05:09 gives ...010509),
  // the leap day of 2000 and the last second of 2099.
  for (Case c :
       {Case{0, 19700101000000, "1970-01-01 00:00:00"}, Case{1798160709, 20261225010509, "2026-12-25 01:05:09"},
        Case{951782400, 20000229000000, "2000-02-29 00:00:00"},
        Case{4102444799, 20991231235959, "2099-12-31 23:59:59"}}) {
    auto t = std::chrono::system_clock::from_time_t(static_cast<std::time_t>(c.epoch));
    EXPECT_EQ(LocalDateTimeValue(t), c.value);
    EXPECT_EQ(LocalDateTimeText(t), c.text);
  }
  setenv("TZ", "Asia/Tokyo", 1);  // local time, not UTC
  tzset();
  // Tokyo is nine hours ahead of UTC, so the same instant 0 now reads 09:00:00 on the same day.
  EXPECT_EQ(LocalDateTimeValue(std::chrono::system_clock::from_time_t(0)), 19700101090000);
  // An unset TZ is not the same as an empty one, so it is removed again rather than set to "". The
  // final tzset makes the C library take up the restored zone.
  if (oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(SDKManager, RegionAnswerOpensTheConsentPageOnlyForAnUndecidedEuUser) {
  struct Case {
    int location;
    int consent;
    bool page;
  };
  for (Case c :
       {Case{sd::kAdLocationEU, sd::kAdConsentUnknown, true}, Case{sd::kAdLocationEU, sd::kAdConsentGranted, false},
        Case{sd::kAdLocationEU, sd::kAdConsentDenied, false}, Case{sd::kAdLocationOther, sd::kAdConsentUnknown, false},
        Case{sd::kAdLocationUnknown, sd::kAdConsentUnknown, false}}) {
    SCOPED_TRACE(testing::Message() << c.location << "/" << c.consent);
    test::AdsWorld w(test::FastAds(""), false);
    sd::DesktopAdSettings s = test::FastAds((w.dir.path / "consent").string());
    std::filesystem::create_directories(w.dir.path / "consent");
    // An undecided user is one without a record, so no file is written for that case. The file
    // must be there before the service is constructed, which is when the record is read.
    if (c.consent != sd::kAdConsentUnknown)
      std::ofstream(w.dir.path / "consent" / "ad_consent.json") << "{\"consent\": " << c.consent << "}";
    sd::DesktopAdService svc(s);
    // The listener is given only the location and reaches the service through the installed one.
    // No frame runs here, so the page has to open within the call itself.
    sd::AdService::Install(&svc);
    SDKManager::GetLocationListener().didGetUserLocation(c.location);
    // svc is a local object, so it is taken out before it goes out of scope; its page can still be
    // inspected afterwards.
    sd::AdService::Uninstall(&svc);
    EXPECT_EQ(svc.authorizationPage() != nullptr, c.page);
  }
}

TEST(AdAccount, FileReplacesBuiltInValuesAndABadFileIsRefusedWhole) {
  struct Case {
    const char* text;  // nullptr: no file
    bool ok;
    const char* appId;
    const char* rewarded;
  };
  // Accepted ids have a letter and 13 more characters, all lowercase. The refused ones have a
  // capital, are one character short, or contain a "g". The case with appSecret shows that one
  // unknown key also discards the valid placement beside it.
  const Case cases[] = {
      {nullptr, true, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
      {"{}", true, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
      {R"({"appId": "a0123456789abc", "rewardedPlacement": "b00000000000ff"})", true, "a0123456789abc",
       "b00000000000ff"},
      {R"({"appId": "A0123456789abc"})", false, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
      {R"({"appId": "a0123456789ab"})", false, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
      {R"({"appId": "a0123456789abg"})", false, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
      {R"({"appKey": 12})", false, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
      {R"({"rewardedPlacement": "b00000000000ff", "appSecret": "x"})", false, AdAccount::kBuiltInAppId,
       AdAccount::kBuiltInRewarded},
      {"[1, 2]", false, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
      {"{ not json", false, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
      {"{\"appId\": 1e999}", false, AdAccount::kBuiltInAppId, AdAccount::kBuiltInRewarded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(none)");
    test::ScratchDir dir("account");
    // Without a text no file is written: a missing file is a normal start with the built-in
    // values, not an error.
    if (c.text) std::ofstream(dir.path / "ad_account.json") << c.text;
    sd::Result<AdAccount> r = ReadAdAccount(dir.str());
    EXPECT_EQ(r.ok(), c.ok) << r.error;
    // Checked for refused files too: the result then carries an error and still a complete, usable
    // set of built-in values.
    EXPECT_EQ(r.value.appId, c.appId);
    EXPECT_EQ(r.value.rewardedPlacement, c.rewarded);
    EXPECT_EQ(r.value.appKey, AdAccount::kBuiltInAppKey);
    if (!c.ok) {
      EXPECT_NE(r.error.find("ad_account.json"), std::string::npos);
      EXPECT_EQ(r.error.find("A0123456789abc"), std::string::npos) << "values stay out of the message";
    }
  }
}

TEST(AdAccount, ManagerTakesThePlacementsOfTheFile) {
  test::AdsWorld w(test::FastAds(""), false);
  std::ofstream(w.dir.path / "ad_account.json") << R"({"interstitialPlacement": "c1111111111111"})";
  // Has to come before Build, so that the manager is built with the placements from the file.
  AdAccount::Reload(w.dir.str());
  w.Build();
  EXPECT_EQ(w.manager->adsInterstitialId, "c1111111111111");
  // The file names only the interstitial placement; a key left out keeps its built-in value.
  EXPECT_EQ(w.manager->adsRewardedId, AdAccount::kBuiltInRewarded);
  // The account is shared by the whole process. Reloading from a folder that has no account file
  // keeps this placement from reaching later tests.
  AdAccount::Reload(w.dir.str() + "/none");
}

}  // namespace
