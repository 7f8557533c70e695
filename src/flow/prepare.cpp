/*
 * Runs the start-up steps in order: consent and ads, analytics, the two login stamps, then the
 * change to the play scene. Both stamps use one conversion to local calendar fields, stored as a
 * number and logged as text.
 */
#include "flow/prepare.h"

#include <ctime>

#include "ads/sdk_manager.h"
#include "data/g.h"
#include "data/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/stored_settings.h"
#include "platform/core/wall_clock.h"

SD_COMPONENT(Prepare) {}

namespace {
std::tm Local(std::chrono::system_clock::time_point t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  // localtime_r fills the struct given to it, where localtime would share one static result.
  localtime_r(&tt, &tm);
  return tm;
}
}  // namespace

int64_t LocalDateTimeValue(std::chrono::system_clock::time_point t) {
  std::tm tm = Local(t);
  // tm counts years from 1900 and months from 0, hence the additions: 20260000 + 1200 + 24 =
  // 20261224.
  int64_t date = int64_t(tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  // The factor frees six digits for the time; 01:45:09 adds 10000 + 4500 + 9 = 14509.
  return date * 1000000 + tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec;
}

std::string LocalDateTimeText(std::chrono::system_clock::time_point t) {
  std::tm tm = Local(t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

void Prepare::Start() {
  SDKManager::GetGDPR();
  SDKManager::ConsentThenInitAdSdk();
  SDKManager::AnalyticsInit();
  FirstLoginMark();
  LoginMark();
  // This scene shows nothing: staying in it would hide the error behind an empty screen.
  sd::SceneManager::LoadScene(Scenes::PLAY_SCENE, sd::SceneLoadFailure::Quit);
}

void Prepare::FirstLoginMark() {
  if (sd::StoredSettings::HasKey(StoredKeys::FirstLoginTime)) return;
  const auto now = sd::WallClock::Now();
  sd::StoredSettings::SetString(StoredKeys::FirstLoginTime, std::to_string(LocalDateTimeValue(now)));
  sd::Log::Info("Saving first login time:" + LocalDateTimeText(now));
}

void Prepare::LoginMark() {
  const auto now = sd::WallClock::Now();
  sd::StoredSettings::SetString(StoredKeys::LoginTime, std::to_string(LocalDateTimeValue(now)));
  sd::Log::Info("Saving login time:" + LocalDateTimeText(now));
}
