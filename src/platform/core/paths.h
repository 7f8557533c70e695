#pragma once
// Where the app keeps what it writes.
#include <string>

namespace sd {

// The user's data folder for `app` of `organisation` (SDL's prefs path), ending without a
// separator; `fallback` (relative to the working folder) when the platform has none.
std::string DefaultDataDir(const std::string& organisation, const std::string& app, const std::string& fallback);

// What the engine keeps in the data folder.
inline constexpr const char* kSettingsFileName = "settings.json";
inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";
inline constexpr const char* kConsentFileName = "ad_consent.json";

// The data folder in use: set once at start-up by the app.
const std::string& DataDir();
void SetDataDir(std::string dir);

}  // namespace sd
