#pragma once
// The configuration file "game_data": per-level records and the ad-pacing block.
#include <map>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/result.h"

// One level's record.
struct LevelData {
  int id = 0;      // key of GameData::levelDict
  int showAd = 0;  // carried, read by nothing
  static void Reflect(sd::RecordBuilder<LevelData>& r);
};

// Ad pacing; only the largest entry of retryAdSeq is taken.
struct AdsConfig {
  int masterSwitch = 0;
  std::vector<int> retryAdSeq;
  int retryAdPeriod = 0;
  int noNextLevelAdsDays = 0;
  int nextLevelSafeDuration = 0;
  static void Reflect(sd::RecordBuilder<AdsConfig>& r);
};

// The document's root. levelDict and maxRetryAdSeqId are derived by Init().
struct GameData {
  std::vector<LevelData> levels;  // in level order: element 0 is level 1
  AdsConfig adsConfig;
  std::map<int, LevelData> levelDict;  // by id; never read from the file
  int maxRetryAdSeqId = 0;             // a value in the file is the starting point of the maximum

  // Indexes levels by id (a later id wins) and raises maxRetryAdSeqId to the largest retryAdSeq entry.
  void Init();
  // The record at position curLevel - 1 (1-based, by position, not by id); a placeholder
  // (FakeLevelData) when there is no such position, including curLevel < 1.
  LevelData GetLevelData(int curLevel) const;
  // A placeholder record: id 0, showAd 0.
  LevelData FakeLevelData(int curLevel) const;

  static void Reflect(sd::RecordBuilder<GameData>& r);
  // The members this file must carry; the error names the first one missing.
  static sd::Status Check(const sd::Json& doc);
};
