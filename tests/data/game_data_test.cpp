// The configuration file: reading, Init, the per-level lookup, and bad files.
#include "data/game_data.h"

#include <gtest/gtest.h>

#include "data/data_center.h"
#include "data/data_manager.h"
#include "platform/core/log.h"
#include "temp_store.h"

namespace {

// Checks how the game configuration is read, prepared and looked up, and what remains when the
// file is bad. Init has to follow a read, because it fills levelDict and works out maxRetryAdSeqId
// from retryAdSeq. Make builds a GameData without a file: it moves the lists in, sets the starting
// maximum and then calls Init. The bad files go through DataCenter::Load instead, which must still
// give an empty configuration and read the saved items.
GameData Make(std::vector<LevelData> levels, std::vector<int> seq, int startMax = 0) {
  GameData g;
  g.levels = std::move(levels);
  g.adsConfig.retryAdSeq = std::move(seq);
  g.maxRetryAdSeqId = startMax;
  g.Init();
  return g;
}

TEST(GameData, ReadsTheDocumentShape) {
  test::TempStore store;
  store.WriteResource("game_data",
                      R"({"levels":[{"id":1,"showAd":0},{"id":2,"showAd":1}],"adsConfig":{"masterSwitch":1,)"
                      R"("retryAdSeq":[1,3,5],"retryAdPeriod":2,"noNextLevelAdsDays":3,"nextLevelSafeDuration":4}})");
  GameData g = DataManager::GetInstance().ReadObject<GameData>("game_data");
  g.Init();
  ASSERT_EQ(g.levels.size(), 2u);
  EXPECT_EQ(g.levels[1].showAd, 1);
  EXPECT_EQ(g.levelDict.size(), 2u);
  // A key occurs at most once in the dictionary, so the sum is 2 only when both ids are there.
  EXPECT_EQ(g.levelDict.count(1) + g.levelDict.count(2), 2u);
  // The largest of 1, 3 and 5. The file gives no maximum of its own, so the search starts from 0.
  EXPECT_EQ(g.maxRetryAdSeqId, 5);
  EXPECT_EQ(g.adsConfig.masterSwitch, 1);
  EXPECT_EQ(g.adsConfig.nextLevelSafeDuration, 4);
  // Nothing is kept between reads: a changed resource reads as changed.
  store.WriteResource("game_data", R"({"levels":[{"id":7,"showAd":1}],"adsConfig":{"retryAdSeq":[9]}})");
  GameData again = DataManager::GetInstance().ReadObject<GameData>("game_data");
  again.Init();
  ASSERT_EQ(again.levels.size(), 1u);
  EXPECT_EQ(again.levels[0].id, 7);
  EXPECT_EQ(again.maxRetryAdSeqId, 9);
}

struct MaxCase {
  const char* name;
  std::vector<int> seq;
  // startMax is what maxRetryAdSeqId holds before Init, as if it had come from the file.
  int startMax, expected;
};

void PrintTo(const MaxCase& c, std::ostream* os) { *os << c.name; }

class RetryMaximum : public ::testing::TestWithParam<MaxCase> {};

TEST_P(RetryMaximum, IsTheLargestEntry) {
  EXPECT_EQ(Make({}, GetParam().seq, GetParam().startMax).maxRetryAdSeqId, GetParam().expected);
}

// Init starts from the value already in the field and only raises it. From 0, {2, 7, 4} climbs to
// 2 and then 7, and 4 changes nothing; {-4, -1} never gets above 0; {1, 2} cannot pass a start of
// 9.
INSTANTIATE_TEST_SUITE_P(Sequences, RetryMaximum,
                         ::testing::Values(MaxCase{"Mixed", {2, 7, 4}, 0, 7}, MaxCase{"Empty", {}, 0, 0},
                                           MaxCase{"EmptyKeepsFileValue", {}, 3, 3},
                                           MaxCase{"NegativesNeverLower", {-4, -1}, 0, 0},
                                           MaxCase{"FileValueIsTheStart", {1, 2}, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameData, DuplicateIdsAndLookupByPosition) {
  // Each pair is an id and its showAd. The list keeps all three levels, while the dictionary has
  // one entry for the two that share id 1.
  GameData g = Make({{1, 10}, {1, 20}, {3, 30}}, {});
  ASSERT_EQ(g.levelDict.size(), 2u);
  EXPECT_EQ(g.levelDict.at(1).showAd, 20) << "a later id replaces an earlier one";
  // Positions count from 1, so level 1 is levels[0] and level 2 is levels[1], although both have
  // id 1.
  EXPECT_EQ(g.GetLevelData(1).showAd, 10) << "lookup is by position, not by id";
  EXPECT_EQ(g.GetLevelData(2).showAd, 20);
  EXPECT_EQ(g.GetLevelData(3).id, 3);

  struct Beyond {
    int level;
  };
  // With three levels, 4 is the first position past the end, and 0 and -1 would turn into negative
  // indexes. Each must give a default LevelData rather than reach outside the list.
  for (Beyond b : {Beyond{4}, Beyond{100}, Beyond{0}, Beyond{-1}}) {
    LevelData l = g.GetLevelData(b.level);
    EXPECT_EQ(l.id, 0) << b.level;
    EXPECT_EQ(l.showAd, 0) << b.level;
  }
  GameData two = Make({{1, 5}, {2, 6}}, {});
  EXPECT_EQ(two.GetLevelData(3).id, 0);
  EXPECT_EQ(two.GetLevelData(3).showAd, 0);
}

struct BadFile {
  const char* name;
  const char* text;  // nullptr: no resource at all
  const char* why;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadGameData : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadGameData, OneErrorLineAndAnEmptyConfiguration) {
  test::TempStore store;
  // An empty text marks the Folder case, where a directory takes the place of the file. The
  // pointer is tested first, because the Missing case has nullptr here and reading through it
  // would be undefined.
  if (GetParam().text && !*GetParam().text)
    std::filesystem::create_directories(store.content / "resources/game_data.json");
  else if (GetParam().text)
    store.WriteResource("game_data", GetParam().text);
  // This text is well formed, so the single error counted below has to come from the
  // configuration.
  sd::StoredSettings::SetString("data_center", R"({"keys":["Money"],"values":[80]})");
  DataCenter dc;
  sd::LogCapture log;
  dc.Load();
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string& e = log.errors()[0];
  EXPECT_NE(e.find("\"game_data\""), std::string::npos) << e;
  EXPECT_NE(e.find(GetParam().why), std::string::npos) << e;
  // Load leaves an empty configuration behind rather than a null pointer. The check is an ASSERT
  // because the next lines read through gd.
  ASSERT_NE(dc.gd, nullptr);
  EXPECT_TRUE(dc.gd->levels.empty());
  EXPECT_TRUE(dc.gd->levelDict.empty());
  EXPECT_EQ(dc.gd->maxRetryAdSeqId, 0);
  EXPECT_EQ(dc.GetMoney(), 80) << "the saved items are still read";
}

// Each reason is a fragment looked for in the error line, not the whole line. The column counts
// from 1: in the 1e400 row the number starts at character 18.
INSTANTIATE_TEST_SUITE_P(
    Files, BadGameData,
    ::testing::Values(BadFile{"Missing", nullptr, "not found"}, BadFile{"NotJson", "{\"levels\":[", "line 1"},
                      BadFile{"NoLevels", R"({"adsConfig":{"retryAdSeq":[]}})", "\"levels\" is missing"},
                      BadFile{"NoAdsConfig", R"({"levels":[]})", "\"adsConfig\" is missing"},
                      BadFile{"NoRetryAdSeq", R"({"levels":[],"adsConfig":{}})", "\"retryAdSeq\" is missing"},
                      BadFile{"NumberBeyondADouble", R"({"levels":[{"id":1e400}],"adsConfig":{"retryAdSeq":[]}})",
                              "column 18: number 1e400 is beyond the range of a number"},
                      BadFile{"Folder", "", "is a folder, not a file"},
                      BadFile{"NotAnObject", "[]", "expected an object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
