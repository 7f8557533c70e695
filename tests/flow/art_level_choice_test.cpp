// Which art level a stored or asked-for number plays on, whatever the number is.
#include <gtest/gtest.h>

#include <climits>

#include "flow/art_levels.h"
#include "level_fixture.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"

namespace {

struct Choice {
  const char* name;
  int stored;
  const char* level;  // the template that is played
  bool error;         // one error line naming what was asked for and what is played
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.name; }

class StoredArtLevel : public ::testing::TestWithParam<Choice> {};

TEST_P(StoredArtLevel, PlaysTheLevelItMapsTo) {
  test::LevelScene s(5);
  sd::StoredSettings::SetInt("GameArtLevel", GetParam().stored);
  sd::LogCapture log;
  s.Start();
  EXPECT_EQ(s.LevelName(), GetParam().level);
  ASSERT_EQ(log.errors().size(), GetParam().error ? 1u : 0u);
  if (GetParam().error) {
    EXPECT_NE(log.errors()[0].find("is outside 0 to 4; playing art level"), std::string::npos) << log.errors()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredArtLevel,
    ::testing::Values(Choice{"First", 0, "NewGameLv_1", false}, Choice{"Last", 4, "NewGameLv_5", false},
                      Choice{"OneBeyond", 5, "NewGameLv_1", true}, Choice{"FromAnOlderBuild", 7, "NewGameLv_3", true},
                      Choice{"Negative", -1, "NewGameLv_5", true}, Choice{"Largest", INT_MAX, "NewGameLv_3", true},
                      Choice{"Smallest", INT_MIN, "NewGameLv_3", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArtLevels, PathsAndMappingHoldForEveryInt) {
  EXPECT_EQ(ArtLevelPath(0), "GameLv/NewGameLv_1");
  EXPECT_EQ(ArtLevelPath(INT_MAX), "GameLv/NewGameLv_2147483648");
  EXPECT_EQ(ArtLevelWithin(INT_MIN, 7), 5);  // -2147483648 = -306783379 * 7 + 5
  EXPECT_EQ(ArtLevelWithin(3, 0), 0);
  EXPECT_EQ(ArtLevelWithin(3, -2), 0);
  EXPECT_EQ(ArtLevelWithin(3, INT_MAX), 3);  // the wrap of a negative one overflowed an int
  EXPECT_EQ(ArtLevelWithin(-1, INT_MAX), INT_MAX - 1);
  EXPECT_EQ(ArtLevelWithin(INT_MIN, INT_MAX), INT_MAX - 1);
}

}  // namespace
