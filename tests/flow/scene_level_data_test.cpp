// Level scene data: the end light, the navigation mesh and the art name.
#include <gtest/gtest.h>

#include <climits>

#include "level_fixture.h"
#include "platform/core/log.h"
#include "flow/level_stage.h"

using test::LevelScene;

namespace {

// Starts small levels from template text and checks what the level data makes of them: the end
// light, the navigation mesh and the art name. Most tests cut or swap one piece of the template
// with this helper, write it back and then start the level, so the edit has to come before the
// start that reads it. It swaps the first match and returns the text unchanged when there is none,
// so a case whose text no longer matches the template runs on an unedited level.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  size_t at = s.find(from);
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

TEST(SceneLevelData, EndLightIsFoundAndSwitchedOffEvenIfTheTemplateHadItOn) {
  LevelScene s(1);
  s.Start();
  SceneLevelData* data = s.level->state().m_kLevelData.get();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->m_endLight);
  EXPECT_EQ(data->m_endLight->gameObject().name(), "EndPointLight");
  EXPECT_FALSE(data->m_endLight->gameObject().activeSelf());
  data->LightEndLightOn(true);
  EXPECT_TRUE(data->m_endLight->gameObject().activeInHierarchy());
  EXPECT_EQ(SceneLevelData::ArtName(0), "Art_lv_1");
  EXPECT_EQ(SceneLevelData::ArtName(4), "Art_lv_5");
  // The name is the index plus one, so the top int must give 2147483648, which does not fit a
  // 32-bit int; the sum has to be made in a wider type.
  EXPECT_EQ(SceneLevelData::ArtName(INT_MAX), "Art_lv_2147483648") << "a stored level at the int limit";
}

// One edit of the template, and whether it must leave exactly one error line or none.
struct EndCase {
  const char* name;
  std::string from, to;
  bool error;
};

// GoogleTest finds this by its name and prints the case name in a failure instead of the raw bytes
// of the struct.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndLightContent : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndLightContent, MissingPiecesAreToleratedOrNamed) {
  LevelScene s(1);
  s.WriteLevel(1, Replace(test::LevelTemplate(1), GetParam().from, GetParam().to));
  // Capturing begins before the start, since loading the level is what logs the error.
  sd::LogCapture log;
  s.Start();
  ASSERT_NE(s.level->state().m_kLevelData.get(), nullptr) << "the level still loads";
  EXPECT_FALSE(s.level->state().m_kLevelData->m_endLight);
  s.level->state().m_kLevelData->LightEndLightOn(true);  // nothing to switch
  EXPECT_EQ(log.errors().size(), GetParam().error ? 1u : 0u);
  if (GetParam().error) {
    EXPECT_NE(log.errors()[0].find("NewGameLv_1"), std::string::npos) << log.errors()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, EndLightContent,
    ::testing::Values(EndCase{"ChildWithoutLight", R"("components":[{"type":"Light"}])", R"("components":[])", false},
                      EndCase{"NoEndPointLightChild", R"("name":"EndPointLight")", R"("name":"Lamp")", true},
                      EndCase{"NoEndPoint", R"("m_kEndPoint":"#/NewGameLv_1/Points/End",)", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneLevelData, InactiveLightBelowTheChildIsNotTaken) {
  LevelScene s(1);
  s.WriteLevel(1, Replace(test::LevelTemplate(1), R"("components":[{"type":"Light"}])",
                          R"("children":[{"name":"Bulb","active":false,"components":[{"type":"Light"}]}])"));
  s.Start();
  EXPECT_FALSE(s.level->state().m_kLevelData->m_endLight);
}

TEST(SceneLevelData, NavigationIsKeptWhenTheSceneNameMatchesTheArtName) {
  LevelScene s(2);
  s.Start();
  sd::NavMeshDataInstance first = s.nav->current();
  ASSERT_TRUE(first);
  test::LevelStage::state(*s.level).m_kCurSceneName = SceneLevelData::ArtName(s.level->state().m_kCLevel);
  sd::StoredSettings::SetInt("GameArtLevel", 1);
  s.host->BeginGame();
  EXPECT_EQ(s.LevelName(), "NewGameLv_2");
  EXPECT_EQ(s.nav->current(), first) << "same art name: navigation left unchanged";
  // A name that matches neither level, so this start has to put in another mesh instance.
  test::LevelStage::state(*s.level).m_kCurSceneName = "Art_lv_9";
  s.host->BeginGame();
  EXPECT_NE(s.nav->current(), first);
}

TEST(SceneLevelData, ALevelWithoutANavigationMeshIsNamedAndLeavesNone) {
  LevelScene s(2);
  s.WriteLevel(2, Replace(test::LevelTemplate(2), R"(,"m_NavMesh":"GameLv/NewGameLv_2")", ""));
  s.Start();
  ASSERT_TRUE(s.nav->hasData());
  sd::StoredSettings::SetInt("GameArtLevel", 1);
  // Level 1 starts before the capture, so the single error counted below comes from level 2 alone.
  sd::LogCapture log;
  s.host->BeginGame();
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("no navigation mesh"), std::string::npos) << log.errors()[0];
  EXPECT_FALSE(s.nav->hasData()) << "the previous level's mesh does not outlive its level";
}

TEST(LevelManager, DisablingItRemovesTheNavigationData) {
  LevelScene s(1);
  s.Start();
  ASSERT_TRUE(s.nav->hasData());
  s.level->gameObject().SetActive(false);
  EXPECT_FALSE(s.nav->hasData());
}

}  // namespace
