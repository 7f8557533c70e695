// Files written by another version or edited by hand: unknown members are ignored with one
// warning, a member of the wrong kind keeps its default with one error naming it, and
// everything else in the file is read.
#include <gtest/gtest.h>

#include "data/data_center.h"
#include "data/data_manager.h"
#include "data/game_data.h"
#include "platform/core/log.h"
#include "temp_store.h"

namespace {

// Feeds in well-formed JSON whose members are unknown or of the wrong kind, then checks both the
// values read and the lines logged. A row of the table gives the configuration text, the level ids
// and retry maximum expected after Init, and at most one error and one warning. The last test does
// the same for saved items, where an unknown member must not cause the whole text to be set aside.
struct ConfigCase {
  const char* name;
  const char* text;
  // A level whose id cannot be read still counts and shows up here as 0, the default.
  std::vector<int> ids;  // of the levels read
  int maxRetry;          // after Init
  const char* error;     // the one error line, or nullptr
  const char* warning;   // the one warning line, or nullptr
};
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class ConfigMembers : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigMembers, AreReadOneByOne) {
  test::TempStore store;
  store.WriteResource("game_data", GetParam().text);
  // Capturing has to start before the read, since that is when the members are checked and
  // reported.
  sd::LogCapture log;
  GameData g = DataManager::GetInstance().ReadObject<GameData>("game_data");
  g.Init();
  std::vector<int> ids;
  for (auto& l : g.levels) ids.push_back(l.id);
  EXPECT_EQ(ids, GetParam().ids);
  EXPECT_EQ(g.maxRetryAdSeqId, GetParam().maxRetry);
  // The message looks at errors()[0] only when there is one, because indexing an empty vector is
  // undefined. A wrong count stops the test here, before the line below reads the first entry.
  ASSERT_EQ(log.errors().size(), GetParam().error ? 1u : 0u) << (log.errors().empty() ? "" : log.errors()[0]);
  if (GetParam().error) {
    EXPECT_NE(log.errors()[0].find(GetParam().error), std::string::npos) << log.errors()[0];
  }
  // The count is checked even when no warning is expected, so a row with an error also proves that
  // no warning came with it.
  EXPECT_EQ(log.Count("warning: "), GetParam().warning ? 1 : 0);
  if (GetParam().warning) {
    EXPECT_TRUE(log.Contains(GetParam().warning));
  }
}

// A list with one bad entry is dropped whole: [1,"x"] leaves retryAdSeq empty, so the maximum is 0
// and not 1. Damage stays within its member: with "levels" as an object the level list is empty,
// yet the 3 in retryAdSeq is still read. 5000000000 is above 2147483647, the largest 32-bit
// integer, so that id falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigMembers,
    ::testing::Values(ConfigCase{"UnknownAtTheRoot",
                                 R"({"levels":[{"id":1}],"adsConfig":{"retryAdSeq":[4]},"lvls":[]})",
                                 {1},
                                 4,
                                 nullptr,
                                 "game_data: /lvls: unknown member \"lvls\" ignored"},
                      ConfigCase{"UnknownInALevel",
                                 R"({"levels":[{"id":1,"boss":true},{"id":2}],"adsConfig":{"retryAdSeq":[]}})",
                                 {1, 2},
                                 0,
                                 nullptr,
                                 "/levels/0/boss: unknown member \"boss\" ignored"},
                      ConfigCase{"IdAsText",
                                 R"({"levels":[{"id":"2","showAd":1},{"id":3}],"adsConfig":{"retryAdSeq":[6]}})",
                                 {0, 3},
                                 6,
                                 "game_data: /levels/0/id: expected an integer, got a string; the default is used",
                                 nullptr},
                      ConfigCase{"IdBeyond32Bits",
                                 R"({"levels":[{"id":5000000000}],"adsConfig":{"retryAdSeq":[2]}})",
                                 {0},
                                 2,
                                 "/levels/0/id: integer out of the 32-bit range",
                                 nullptr},
                      ConfigCase{"SequenceWithText",
                                 R"({"levels":[{"id":1}],"adsConfig":{"retryAdSeq":[1,"x"],"masterSwitch":1}})",
                                 {1},
                                 0,
                                 "/adsConfig/retryAdSeq/1: expected an integer",
                                 nullptr},
                      ConfigCase{"LevelsNotAList",
                                 R"({"levels":{"id":1},"adsConfig":{"retryAdSeq":[3]}})",
                                 {},
                                 3,
                                 "/levels: expected an array",
                                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedItems, AnExtraMemberIsIgnoredAndTheBalanceKept) {
  test::TempStore store;
  store.WriteResource("game_data", R"({"levels":[],"adsConfig":{"retryAdSeq":[]}})");
  sd::StoredSettings::SetString("data_center", R"({"keys":["Money"],"values":[350],"gems":{"red":2}})");
  DataCenter dc;
  sd::LogCapture log;
  dc.Load();
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(log.Contains("warning: saved data \"data_center\": unknown member \"gems\" ignored"));
  EXPECT_EQ(dc.GetMoney(), 350);
  // An empty key means that no text was set aside, unlike after a Load that refuses the text.
  EXPECT_TRUE(dc.unreadableKey().empty());
  dc.AddMoney(50);
  dc.Save();
  // 350 + 50 gives 400. Save builds the text from the items alone, so the unknown "gems" member is
  // gone after the first save.
  EXPECT_EQ(sd::StoredSettings::GetString("data_center"), R"({"keys":["Money"],"values":[400]})");
}

}  // namespace
