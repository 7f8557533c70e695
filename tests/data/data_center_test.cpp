// Saved player data: item rules, the exact saved text, round trips, and unreadable text kept.
#include "data/data_center.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/g.h"
#include "data/transform_dictionary.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "platform/core/trace.h"
#include "temp_store.h"

using sd::StoredSettings;

namespace {

// Written as the game_data resource before the tests call Load. Its single level is what the round
// trip test counts in gd->levels.
const char* kGameData = R"({"levels":[{"id":1,"showAd":0}],"adsConfig":{"retryAdSeq":[1]}})";

// Each step builds on the amount left by the one before: Gem reads 0, then 5, stays 5 after a
// refused use of 6, and is back at 0 after using 5.
TEST(DataCenter, ItemRules) {
  DataCenter dc;
  EXPECT_EQ(dc.GetItemAmount("Gem"), 0);
  EXPECT_EQ(dc.items.count("Gem"), 0u) << "reading an absent key makes no entry";
  EXPECT_FALSE(dc.HasEnoughItems("Gem", 1));
  // An absent item reads as 0, and 0 is enough when 0 is asked for.
  EXPECT_TRUE(dc.HasEnoughItems("Gem", 0));

  dc.AddItem("Gem", 5);
  EXPECT_EQ(dc.GetItemAmount("Gem"), 5);
  EXPECT_FALSE(dc.UseItem("Gem", 6));
  EXPECT_EQ(dc.GetItemAmount("Gem"), 5) << "using more than is held changes nothing";
  EXPECT_TRUE(dc.UseItem("Gem", 5));
  EXPECT_EQ(dc.GetItemAmount("Gem"), 0);
  EXPECT_EQ(dc.items.count("Gem"), 1u) << "using exactly what is held leaves a 0 entry";
  // Plain subtraction would turn 0 into 3 here, so both the refusal and the unchanged amount are
  // checked.
  EXPECT_FALSE(dc.UseItem("Gem", -3)) << "a negative use would be a hidden gain";
  EXPECT_EQ(dc.GetItemAmount("Gem"), 0);

  // 40 - 15 leaves 25, and the later 100 is more than that, so 25 must remain.
  dc.AddMoney(40);
  dc.UseMoney(15);
  dc.UseMoney(100);  // not enough: dropped
  EXPECT_EQ(dc.GetMoney(), 25);
  EXPECT_TRUE(dc.HasEnoughMoney(25));
  EXPECT_FALSE(dc.HasEnoughMoney(26));
  EXPECT_EQ(dc.items.begin()->first, "Gem") << "entries keep insertion order";
}

// The sums stop at the limit instead of wrapping: INT_MAX - 1 plus 10 would pass the top by 9, and
// INT_MIN + 1 minus 10 would pass the bottom by 9. AddItem accepts negative amounts, and an item
// other than Money may go below 0.
TEST(DataCenter, AddStopsAtThe32BitLimits) {
  DataCenter dc;
  dc.AddMoney(INT_MAX - 1);
  dc.AddMoney(10);
  EXPECT_EQ(dc.GetMoney(), INT_MAX);
  dc.AddItem("Debt", INT_MIN + 1);
  dc.AddItem("Debt", -10);
  EXPECT_EQ(dc.GetItemAmount("Debt"), INT_MIN);
}

// The stored string is compared character for character, so a change in spacing, member order or
// entry order fails here. keys and values are parallel arrays: the amount at an index belongs to
// the key at the same index.
TEST(DataCenter, SaveWritesTheExactCompactTextAndForcesAWrite) {
  test::TempStore store;
  DataCenter dc;
  dc.Save();
  EXPECT_EQ(StoredSettings::GetString("data_center"), R"({"keys":[],"values":[]})");

  dc.AddMoney(50);
  dc.Save();
  EXPECT_EQ(StoredSettings::GetString("data_center"), R"({"keys":["Money"],"values":[50]})");
  EXPECT_FALSE(StoredSettings::dirty()) << "Save must force the write to disk";

  dc.AddItem("Gem", 3);
  // Money becomes 50 + 300 = 350 and keeps its first place, although Gem was added in between.
  dc.AddMoney(300);
  dc.Save();
  EXPECT_TRUE(StoredSettings::Open(store.dir.string()).ok());  // what is on disk
  EXPECT_EQ(StoredSettings::GetString("data_center"), R"({"keys":["Money","Gem"],"values":[350,3]})");
}

TEST(DataCenter, SaveIsTracedAsASettingAndAWrite) {
  test::TempStore store;
  std::string file = (store.dir / "trace.jsonl").string();
  ASSERT_EQ(sd::Trace::Open(file).error, "");
  DataCenter dc;
  dc.AddMoney(50);
  dc.Save();
  // Closed before the file is read back, so that no line is still waiting to be written.
  sd::Trace::Close();
  std::ifstream in(file);
  std::vector<nlohmann::json> lines;
  // Every line has to be a complete JSON text of its own; parse throws on a broken one, which
  // fails the test.
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  // One Save gives exactly one set followed by one write. A second write, or a write before the
  // set, would fail.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "settings_set");
  EXPECT_EQ(lines[0]["key"], "data_center");
  EXPECT_EQ(lines[0]["value"], R"({"keys":["Money"],"values":[50]})");
  EXPECT_EQ(lines[1]["event"], "settings_write");
}

// Zed, Money, Alpha is not alphabetical, so a container that sorts its keys would fail the last
// check. The -2 shows that a negative amount is accepted on load for an item other than Money.
TEST(DataCenter, LoadRoundTripKeepsAmountsAndOrder) {
  test::TempStore store;
  store.WriteResource("game_data", kGameData);
  DataCenter a;
  a.AddItem("Zed", 1);
  a.AddMoney(7);
  a.AddItem("Alpha", -2);
  a.Save();

  DataCenter b;
  // Stale is missing from the final text, so Load replaces the whole set of items and does not
  // merge into it.
  b.AddItem("Stale", 99);  // replaced by the stored text
  b.Load();
  ASSERT_NE(b.gd, nullptr);
  EXPECT_EQ(b.gd->levels.size(), 1u);
  EXPECT_EQ(TransformDictionary(b.items).ToJson(), R"({"keys":["Zed","Money","Alpha"],"values":[1,7,-2]})");
}

// Until the first Save, memory holds the only copy of what was gathered. A Load that cleared the
// items when no text is stored would lose the 50 that the final Save has to write.
TEST(DataCenter, FirstRunLoadKeepsItemsInMemory) {
  test::TempStore store;
  store.WriteResource("game_data", kGameData);
  DataCenter dc;
  dc.Load();
  EXPECT_EQ(dc.GetMoney(), 0);
  dc.AddMoney(50);  // gathered this run but not saved yet
  dc.Load();        // no stored text: nothing replaces the items
  EXPECT_EQ(dc.GetMoney(), 50);
  dc.Save();
  EXPECT_EQ(StoredSettings::GetString("data_center"), R"({"keys":["Money"],"values":[50]})");
}

// A stored text that Load must refuse. The name becomes the test's suffix, and why is looked for
// as a substring of the single logged error.
struct BadText {
  const char* name;
  std::string text;
  const char* why;  // part of the error line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadText. Failures then show the short name instead of a dump of the struct.
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class UnreadableDataCenter : public ::testing::TestWithParam<BadText> {};

// A refused text moves to the first free numbered key, the items in memory stay as they were, and
// the original key is removed.
TEST_P(UnreadableDataCenter, KeepsItemsAndSetsTheTextAside) {
  test::TempStore store;
  store.WriteResource("game_data", kGameData);
  // Number 1 is taken beforehand, so the new text has to go to number 2 and must not overwrite the
  // older one.
  StoredSettings::SetString("data_center.unreadable-1", "an older one");
  StoredSettings::SetString("data_center", GetParam().text);
  DataCenter dc;
  dc.AddMoney(12);
  {
    // The inner block ends this capture before the second one starts further down.
    sd::LogCapture log;
    dc.Load();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("data_center"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(GetParam().why), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("data_center.unreadable-2"), std::string::npos) << log.errors()[0];
  }
  EXPECT_EQ(dc.GetMoney(), 12);
  EXPECT_EQ(dc.unreadableKey(), "data_center.unreadable-2");
  EXPECT_EQ(StoredSettings::GetString("data_center.unreadable-1"), "an older one");
  // With the key gone, the next Load finds no stored text and behaves as on a first run, which is
  // why it logs nothing.
  EXPECT_FALSE(StoredSettings::HasKey("data_center"));

  // The set-aside text is on disk, and a later Load is quiet.
  EXPECT_TRUE(StoredSettings::Open(store.dir.string()).ok());
  EXPECT_EQ(StoredSettings::GetString("data_center.unreadable-2"), GetParam().text);
  sd::LogCapture again;
  dc.Load();
  EXPECT_TRUE(again.errors().empty());
  EXPECT_EQ(dc.GetMoney(), 12);
}

// The rows cover syntax, shape, lengths, repeated keys, entry types, ranges and negative money.
// For example, 4294967296 is 2 to the 32nd and would wrap to 0 in 32 bits, and column 29 is where
// 1e400 starts, counted from 1. GoogleTest needs the names to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableDataCenter,
    ::testing::Values(BadText{"NotJson", "{\"keys\":[\"Money\"", "line 1"},
                      BadText{"NotAnObject", "[1,2]", "not a JSON object"},
                      BadText{"ValuesShorter", R"({"keys":["Money","Gem"],"values":[5]})", "has 2 entries"},
                      BadText{"RepeatedKey", R"({"keys":["Money","Money"],"values":[5,6]})", "repeats"},
                      BadText{"KeyNotString", R"({"keys":[3],"values":[5]})", "keys/0"},
                      BadText{"ValueNotInt", R"({"keys":["Money"],"values":[1.5]})", "values/0"},
                      BadText{"ValueTooBig", R"({"keys":["Money"],"values":[4294967296]})", "values/0"},
                      BadText{"NumberBeyondADouble", R"({"keys":["Money"],"values":[1e400]})",
                              "column 29: number 1e400 is beyond the range of a number"},
                      BadText{"NestedTooDeep", "{\"keys\":" + std::string(100000, '[') + "]}", "nested deeper"},
                      BadText{"MissingValues", R"({"keys":[]})", "\"values\""},
                      // Taken, it was shown and saved again: a debt the game never makes.
                      BadText{"NegativeMoney", R"({"keys":["Money"],"values":[-1000]})", "item \"Money\" is -1000, below 0"},
                      BadText{"MoneyAtTheIntLimit", R"({"keys":["Money"],"values":[-2147483648]})",
                              "item \"Money\" is -2147483648, below 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformDictionary, ReadsMembersInAnyOrderAndRejectsBadTextWithoutChangingOut) {
  TransformDictionary t;
  TransformDictionary::ReadResult read = TransformDictionary::Read(R"({"values":[1,-2],"keys":["a","b"]})", t);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(t.ToJson(), R"({"keys":["a","b"],"values":[1,-2]})");
  // One key without a value is refused. t must still hold a and b from the first read, which the
  // lines below rely on.
  EXPECT_FALSE(TransformDictionary::Read(R"({"keys":["a"],"values":[]})", t).ok());
  EXPECT_EQ(t.keys.size(), 2u);
  // Pairs are made by index, so b, the second key, gets the second value, -2.
  ItemDictionary d = t.ToDictionary();
  EXPECT_EQ(d.at("b"), -2);
}

// G::dc() is shared by the whole process, so amounts are compared with the one found at the start,
// and the 2 added are used up again to leave other tests unaffected.
TEST(G, OneSavedDataObjectAndItsKeys) {
  // Every caller reaches the same items.
  const int before = G::dc().GetItemAmount("Probe");
  G::dc().AddItem("Probe", 2);
  EXPECT_EQ(G::dc().GetItemAmount("Probe"), before + 2);
  EXPECT_TRUE(G::dc().UseItem("Probe", 2));
  EXPECT_EQ(G::dc().GetItemAmount("Probe"), before);
  // The saved text is stored under data_center and names its coins Money, so changing either
  // string would leave existing saves unread.
  EXPECT_STREQ(G::DATA_CENTER, "data_center");
  EXPECT_STREQ(G::LEVEL, "Level");
  EXPECT_STREQ(G::MONEY, "Money");
  EXPECT_FLOAT_EQ(G::FLY_COINS_DURATION, 0.5f);
  EXPECT_STREQ(Scenes::PLAY_SCENE, "PlayScene");
  EXPECT_STREQ(Messages::NO_ADS, "No ads now, try later :(");
}

}  // namespace
