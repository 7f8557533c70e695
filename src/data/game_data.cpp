/*
 * Binds the JSON member names to the configuration records and derives the lookup data. Check sees
 * the parsed document before any field is filled, while Init has to run after the read, because it
 * works from the filled lists.
 */
#include "data/game_data.h"

void LevelData::Reflect(sd::RecordBuilder<LevelData>& r) {
  r.Field("id", &LevelData::id);
  r.Field("showAd", &LevelData::showAd);
}

void AdsConfig::Reflect(sd::RecordBuilder<AdsConfig>& r) {
  r.Field("masterSwitch", &AdsConfig::masterSwitch);
  r.Field("retryAdSeq", &AdsConfig::retryAdSeq);
  r.Field("retryAdPeriod", &AdsConfig::retryAdPeriod);
  r.Field("noNextLevelAdsDays", &AdsConfig::noNextLevelAdsDays);
  r.Field("nextLevelSafeDuration", &AdsConfig::nextLevelSafeDuration);
}

void GameData::Reflect(sd::RecordBuilder<GameData>& r) {
  r.Field("levels", &GameData::levels);
  r.Field("adsConfig", &GameData::adsConfig);
  r.Field("maxRetryAdSeqId", &GameData::maxRetryAdSeqId);
}

sd::Status GameData::Check(const sd::Json& doc) {
  // Init walks both lists: a file without them is not this game's configuration.
  if (!doc.is_object()) return {};  // the record reader reports the shape
  if (!doc.contains("levels")) return sd::Status::Fail("/: member \"levels\" is missing");
  if (!doc.contains("adsConfig")) return sd::Status::Fail("/: member \"adsConfig\" is missing");
  const auto& ads = doc["adsConfig"];
  // An adsConfig of another kind passes here, leaving the field reader to report it as a wrong
  // kind and not as a missing member.
  if (ads.is_object() && !ads.contains("retryAdSeq"))
    return sd::Status::Fail("/adsConfig: member \"retryAdSeq\" is missing");
  return {};
}

void GameData::Init() {
  for (const LevelData& l : levels) levelDict[l.id] = l;
  for (int n : adsConfig.retryAdSeq)
    if (maxRetryAdSeqId < n) maxRetryAdSeqId = n;
}

LevelData GameData::GetLevelData(int curLevel) const {
  // Level 0 would pass the size test and then wrap to a huge index, so anything below 1 is turned
  // away first.
  if (curLevel < 1 || static_cast<size_t>(curLevel) > levels.size()) return FakeLevelData(curLevel);
  return levels[static_cast<size_t>(curLevel) - 1];
}

LevelData GameData::FakeLevelData(int /*curLevel*/) const { return LevelData{}; }
