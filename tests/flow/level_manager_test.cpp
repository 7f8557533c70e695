// The level manager: the level start in order, level numbers and art levels, bad
// templates, the camera target, the status, the bound test, tweens and delayed actions.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_center.h"
#include "data/g.h"
#include "flow/first_art_level.h"
#include "flow/game_statues.h"
#include "level_fixture.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "player/charactor_controller.h"
#include "flow/level_stage.h"

using test::Calls;
using test::LevelScene;

namespace {

// Measures the length of the difference, so the tolerance is for the whole distance and not for
// each axis.
bool Near(sd::Vector3 a, sd::Vector3 b) { return (a - b).magnitude() < 1e-3f; }

// Drops the entries that start with `prefix`: rfind with position 0 can match at the start alone.
// The log is taken by value, so the caller's copy stays whole.
std::vector<std::string> Without(std::vector<std::string> v, const std::string& prefix) {
  v.erase(std::remove_if(v.begin(), v.end(), [&](auto& s) { return s.rfind(prefix, 0) == 0; }), v.end());
  return v;
}

// Start() is not called, so both effects must come from adding the manager to the scene.
TEST(LevelManager, StoresItselfAndCapsTheFrameRate) {
  LevelScene s;
  EXPECT_EQ(GameTackManager::Instance(), s.level);
  EXPECT_EQ(sd::Time::targetFrameRate(), 40);
}

// Puts level 1 in play, sets everything a restart has to reset, restarts into another art level,
// and then compares the full call log and the state left behind.
TEST(LevelManager, LevelStartRunsInThePartsOrder) {
  LevelScene s;
  s.Start();  // the first level, art level 0
  ASSERT_EQ(s.LevelName(), "NewGameLv_1");
  // A level in play: heads-up display and joystick showing.
  s.level->GameStart();
  // Set to true so that the checks for false further down prove the restart reset them.
  test::LevelStage::state(*s.level).m_bShowDebug = true;
  test::LevelStage::state(*s.level).isChaseState = true;
  // Art levels are stored from 0 and template files are numbered from 1, so 2 selects NewGameLv_3.
  sd::StoredSettings::SetInt("GameArtLevel", 2);
  // Cleared after GameStart() has shown its screens, so the list below holds the restart alone.
  Calls().clear();
  sd::NavMeshDataInstance oldMesh = s.nav->current();
  ASSERT_TRUE(oldMesh);
  // The runner ended the last level far from the new one's base point, turned away.
  auto* runner = sd::GameObject::Create("Runner")->AddComponent<CharactorController>();
  // Handed over after the first start, so the placement checked below comes from the restart.
  s.level->settings.m_kCharacterController = runner;
  runner->transform().SetPosition({30, 0, 70});
  runner->transform().SetEulerAngles({0, 90, 0});

  s.host->BeginGame();  // restart from within the start state
  // Compared as a whole: an extra, missing or swapped call fails the test. A change to the start
  // sequence has to be reflected here.
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "TopView.closed",     // the start state closes the heads-up display
                         "UIMasico.OnRreash",  // marker screen shown (already showing)
                         "lv1.OnDisable",      // the old level goes at once...
                         "lv1.OnDestroy",
                         "light.OnDisable",  // main light off while the level loads
                         "lv3.Awake",        // ...before the new one is made
                         "lv3.OnEnable",
                         "lv3.OnDisable",  // OnInit: deactivated, navigation set, activated
                         "lv3.OnEnable",
                         "light.OnEnable",  // and on again
                     }));
  EXPECT_EQ(s.LevelName(), "NewGameLv_3");
  EXPECT_EQ(sd::Resources::cachedCount(), 1u) << "only the level in play stays loaded";
  // Waiting on the base point, facing the course, until its run-in starts.
  sd::GameObject* base = s.LevelObject()->FindChild("Points/Base");
  // Level 3's Base is at (0,0,3), well away from the runner's (30,0,70), so a runner left where it
  // was cannot pass.
  EXPECT_TRUE(Near(runner->transform().position(), base->transform().position()));
  EXPECT_LT(sd::Quaternion::Angle(runner->transform().rotation(), sd::Quaternion::identity()), 0.01f);
  EXPECT_TRUE(s.nav->hasData());
  EXPECT_NE(s.nav->current(), oldMesh) << "the new level's navigation mesh replaced the old one";
  SceneLevelData* data = s.level->state().m_kLevelData.get();
  // Asserted because the next line dereferences it.
  ASSERT_TRUE(data->m_endLight);
  EXPECT_FALSE(data->m_endLight->gameObject().activeSelf()) << "the end light is off during play";
  EXPECT_EQ(s.level->state().m_kGameStatue, GameStatues::START);
  EXPECT_FALSE(test::LevelStage::state(*s.level).m_bShowDebug);
  EXPECT_FALSE(test::LevelStage::state(*s.level).isChaseState);
  // The camera target stands on the level's camera start point.
  sd::GameObject* cam = s.LevelObject()->FindChild("Points/CameraStart");
  // For level 3 this is (1,6,-3), a place no other template uses.
  EXPECT_TRUE(Near(s.cameraTarget->transform().position(), cam->transform().position()));
  EXPECT_LT(sd::Quaternion::Angle(s.cameraTarget->transform().rotation(), cam->transform().rotation()), 0.01f);
  ASSERT_NE(G::dc().gd, nullptr);
  EXPECT_EQ(G::dc().gd->maxRetryAdSeqId, 3) << "the configuration was read";
}

struct NumberCase {
  const char* name;
  // The running level number, stored as "Level", and the art level counted from 0, stored as
  // "GameArtLevel". They are separate values: level 5 with art level 0 plays NewGameLv_1.
  int storedLevel, storedArt;
  const char* loaded;
};

// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class LevelNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LevelNumbers, PickTheArtTemplate) {
  LevelScene s;
  // The settings are written between the fixture, which opens the store, and Start(), which reads
  // them.
  sd::StoredSettings::SetInt("Level", GetParam().storedLevel);
  sd::StoredSettings::SetInt("GameArtLevel", GetParam().storedArt);
  s.Start();
  EXPECT_EQ(s.level->state().m_kCLevel, GetParam().storedLevel);
  EXPECT_EQ(s.LevelName(), GetParam().loaded);
}

// The case names become part of the test names, where GoogleTest accepts letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(Stored, LevelNumbers,
                         ::testing::Values(NumberCase{"FirstLevel", 0, 0, "NewGameLv_1"},
                                           NumberCase{"LastArt", 4, 4, "NewGameLv_5"},
                                           NumberCase{"SixthLevelWrapsToFirstArt", 5, 0, "NewGameLv_1"},
                                           NumberCase{"SeventhLevel", 6, 1, "NewGameLv_2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelManager, ArtLevelOfALevelNumberIsItsModulo) {
  LevelScene s;
  struct Case {
    int level, art;
  };
  // With five art levels 12 gives 2. The case -1 expects 4, whereas C++'s % alone would give -1,
  // so the method has to bring negative numbers back into 0..4.
  for (Case c : {Case{0, 0}, Case{4, 4}, Case{5, 0}, Case{6, 1}, Case{12, 2}, Case{-1, 4}})
    EXPECT_EQ(s.level->ArtLevelOf(c.level), c.art) << c.level;
  s.level->settings.m_iSceneLvCount = 0;  // a broken scene value must not divide by zero
  EXPECT_EQ(s.level->ArtLevelOf(7), 0);
}

// The system holds art level 3, which is NewGameLv_4. Nothing is stored here, so the second start
// falls back to art level 0 and plays NewGameLv_1.
TEST(LevelManager, ArtLevelOptionOverridesTheStoredOneAtTheFirstStartOnly) {
  LevelScene s(5);
  s.engine->AddSystem(std::make_unique<FirstArtLevel>(3));
  s.Start();
  EXPECT_EQ(s.LevelName(), "NewGameLv_4");
  s.host->BeginGame();
  EXPECT_EQ(s.LevelName(), "NewGameLv_1") << "later starts follow the stored art level";
}

struct BadLevel {
  const char* name;
  // Counted from 0, so the template's file number is art + 1.
  int art;
  const char* text;  // nullptr: no template file, "" a template without SceneLevelData
  const char* why;
};

void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.name; }

class BadArtLevel : public ::testing::TestWithParam<BadLevel> {};

// The first start plays the good art level 0; the stored art level is then switched to the bad
// one, so the failure meets a level already standing.
TEST_P(BadArtLevel, KeepsTheCurrentLevelWithOneErrorNamingThePath) {
  LevelScene s(2);
  const int n = GetParam().art + 1;
  if (!GetParam().text) s.level->settings.m_iSceneLvCount = n;  // counted by the scene, never made
  // An empty text picks a template that is valid JSON but has no SceneLevelData; any other text is
  // written as it stands. For art level 1 this overwrites the good NewGameLv_2 made by the
  // fixture.
  if (const char* text = GetParam().text)
    s.WriteResource("GameLv/NewGameLv_" + std::to_string(n), *text ? text : test::LevelTemplate(n, false));
  s.Start();
  // The Ref turns false once its object is destroyed, which a raw pointer could not show.
  sd::Ref<sd::GameObject> before = s.LevelObject();
  ASSERT_TRUE(before);
  sd::StoredSettings::SetInt("GameArtLevel", GetParam().art);
  // Capturing begins after the good start, so the count of one belongs to the failed restart.
  sd::LogCapture log;
  s.host->BeginGame();
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string& e = log.errors()[0];
  EXPECT_NE(e.find("GameLv/NewGameLv_" + std::to_string(GetParam().art + 1)), std::string::npos) << e;
  EXPECT_NE(e.find(GetParam().why), std::string::npos) << e;
  EXPECT_TRUE(before) << "the level in place is not destroyed";
  EXPECT_EQ(s.LevelObject(), before.get());
  EXPECT_TRUE(before->activeInHierarchy());
}

// Nothing stands yet at the first start: an empty scene would be all the player got.
TEST_P(BadArtLevel, AtTheFirstStartTheNextArtLevelThatLoadsPlaysWithOneError) {
  LevelScene s(2);
  const int n = GetParam().art + 1;
  // Without the raised count art level 2 would lie outside the two levels the scene has.
  if (!GetParam().text) s.level->settings.m_iSceneLvCount = n;
  if (const char* text = GetParam().text)
    s.WriteResource("GameLv/NewGameLv_" + std::to_string(n), *text ? text : test::LevelTemplate(n, false));
  sd::StoredSettings::SetInt("GameArtLevel", GetParam().art);
  // Unlike in the restart test, capturing begins before Start(), since the first start is what
  // fails.
  sd::LogCapture log;
  s.Start();
  // Wraps in the 0-based art level, then adds 1 for the file number. Art level 1 of 2 gives (1 +
  // 1) % 2 + 1 = 1, and the missing art level 2 of 3 gives (2 + 1) % 3 + 1 = 1.
  const int next = (GetParam().art + 1) % s.level->settings.m_iSceneLvCount + 1;
  EXPECT_EQ(s.LevelName(), "NewGameLv_" + std::to_string(next));
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string& e = log.errors()[0];
  EXPECT_NE(e.find("GameLv/NewGameLv_" + std::to_string(n)), std::string::npos) << e;
  EXPECT_NE(e.find(GetParam().why), std::string::npos) << e;
  EXPECT_NE(e.find("art level " + std::to_string(next) + " plays instead"), std::string::npos) << e;
  EXPECT_EQ(sd::StoredSettings::GetInt("GameArtLevel", -1), GetParam().art) << "what is stored stays";
  EXPECT_FALSE(s.engine->quitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BadArtLevel,
    ::testing::Values(BadLevel{"Missing", 2, nullptr, "not found"}, BadLevel{"NoLevelData", 1, "", "no SceneLevelData"},
                      BadLevel{"BrokenJson", 1, R"({"name":"NewGameLv_2","components":[)", "invalid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelManager, ALevelWithAComponentOfAnUnknownTypePlaysWithoutIt) {
  LevelScene s(2);
  std::string text = test::LevelTemplate(2);
  const std::string ground = R"("name":"Ground","components":[)";
  // If the text were not found, npos plus the length would wrap round and the insertion would land
  // in the wrong place.
  ASSERT_NE(text.find(ground), std::string::npos);
  // Goes in right after the opening bracket, with its own comma, so the ground's NavWalkable stays
  // as the second component.
  text.insert(text.find(ground) + ground.size(), R"({"type":"Wobbler","speed":2},)");
  s.WriteLevel(2, text);
  sd::StoredSettings::SetInt("GameArtLevel", 1);
  // Set up after WriteLevel(), which loads the template too, so that the count covers the game's
  // own load.
  sd::LogCapture log;
  s.Start();
  EXPECT_EQ(s.LevelName(), "NewGameLv_2");
  ASSERT_TRUE(s.LevelObject());
  EXPECT_TRUE(s.LevelObject()->activeInHierarchy());
  EXPECT_TRUE(s.LevelObject()->FindChild("Ground"));
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string& e = log.errors()[0];
  for (const char* part :
       {"NewGameLv_2.json: ", "(object \"NewGameLv_2/Ground\")", "unknown component type \"Wobbler\""})
    EXPECT_NE(e.find(part), std::string::npos) << part << " in " << e;
}

// Both templates hold a lone brace, which is unfinished JSON. The two failures must be told in a
// single error, and the engine is asked to quit.
TEST(LevelManager, WithNoArtLevelThatLoadsTheRunEndsWithOneError) {
  LevelScene s(2);
  for (int n : {1, 2}) s.WriteResource("GameLv/NewGameLv_" + std::to_string(n), "{");
  sd::LogCapture log;
  s.Start();
  EXPECT_EQ(s.LevelObject(), nullptr);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("no other art level loads"), std::string::npos) << log.errors()[0];
  EXPECT_TRUE(s.engine->quitRequested()) << "no empty scene to sit in";
}

TEST(LevelManager, FirstTouchSetsPlayAndShowsJoystickThenDisplay) {
  LevelScene s;
  s.Start();
  Calls().clear();
  s.level->GameStart();
  EXPECT_EQ(s.level->GetGameState(), GameStatues::PLAY);
  // The level's own probe entries are dropped, which leaves the screens in the order they open.
  EXPECT_EQ(Without(Calls(), "lv"), (std::vector<std::string>{"virJoyStick.OnEnter", "TopView.OnEnter"}));
  Calls().clear();
  s.level->GameWin();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"TopView.closed", "virJoyStick.closed"}));
  // The win closed both screens, so play is started again to give GameFail() something to close.
  s.level->GameStart();
  Calls().clear();
  s.level->GameFail();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"TopView.closed", "virJoyStick.closed", "GameFail.OnEnter"}));
  s.level->SetGameState(GameStatues::END);
  EXPECT_EQ(s.level->GetGameState(), GameStatues::END);
}

// The limit is 6.5 to either side and still counts as inside: 6.5 is in, 6.51 is out. Height and z
// play no part.
TEST(LevelManager, IsOutBoundLooksAtXOnly) {
  LevelScene s;
  struct Case {
    sd::Vector3 pos;
    bool out;
    int side;
  };
  for (Case c : {Case{{6.5f, 0, 0}, false, 1}, Case{{-7, 3, 90}, true, 0}, Case{{7, -2, -5}, true, 1},
                 Case{{-6.5f, 0, 0}, false, 0}, Case{{0, 100, 100}, false, 0}, Case{{6.51f, 0, 0}, true, 1}}) {
    // Starts at a value that is neither side, so the test notices if `side` is left unwritten. It
    // is expected even for positions inside: 1 for positive x, 0 for zero or negative.
    int side = -1;
    EXPECT_EQ(s.level->IsOutBound(c.pos, side), c.out) << c.pos.x;
    EXPECT_EQ(side, c.side) << c.pos.x;
  }
}

TEST(LevelManager, CameraParentTweensAndCloseTweenerKillsOnlyTheLastPair) {
  for (float fps : {20.f, 40.f, 60.f}) {
    LevelScene s;
    s.Start();
    s.level->SetCameraTargetPos({0, 0, 0});
    EXPECT_TRUE(Near(s.cameraTarget->transform().position(), {0, 0, 0}));
    s.cameraTarget->transform().SetEulerAngles({0, 0, 0});
    s.level->ResetCameraParent({0, 0, 10}, {0, 90, 0});
    // Copies the handle before the second call replaces the remembered one; without it the first
    // tween could not be watched.
    sd::Tween firstMove = s.level->state().m_CamerParentPosMove;
    s.engine->Step(1 / fps);
    s.level->ResetCameraParent({4, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(firstMove.IsActive()) << "a second pair does not kill the first";
    s.level->CloseTweener();
    EXPECT_TRUE(s.level->state().m_CamerParentPosMove.empty());
    EXPECT_TRUE(s.level->state().m_CamerParentRorateMove.empty());
    EXPECT_TRUE(firstMove.IsActive()) << "only the last pair is remembered";
    // Steps 1.2 seconds at each frame rate, for instance 24 steps at 20 frames per second, which
    // must be enough for the first move to finish.
    for (int i = 0; i < fps * 1.2f; ++i) s.engine->Step(1 / fps);
    // The second pair aimed at (4,0,0) and was killed before a step ran, so arriving at (0,0,10)
    // shows the first one finished undisturbed.
    EXPECT_TRUE(Near(s.cameraTarget->transform().position(), {0, 0, 10})) << fps;
    EXPECT_FALSE(firstMove.IsActive());
  }
}

TEST(LevelManager, RunInTweenIsKilledWithoutCompleting) {
  LevelScene s;
  s.Start();
  bool completed = false;
  test::LevelStage::state(*s.level).m_TweenerMove = sd::Tweens::MoveZTo(s.cameraTarget, 50, 1).OnComplete([&] { completed = true; });
  // CloseTweenrMove() empties the member, so a separate handle is needed to see that the tween
  // itself has stopped.
  sd::Tween held = test::LevelStage::state(*s.level).m_TweenerMove;
  s.engine->Step(0.025f);
  s.level->CloseTweenrMove();
  EXPECT_TRUE(test::LevelStage::state(*s.level).m_TweenerMove.empty());
  EXPECT_FALSE(held.IsActive());
  // Another 1.5 seconds, longer than the tween's 1 second, so a tween still running would complete
  // here.
  for (int i = 0; i < 60; ++i) s.engine->Step(0.025f);
  EXPECT_FALSE(completed);
  EXPECT_LT(s.cameraTarget->transform().position().z, 50);
}

TEST(LevelManager, DelayActionWaitsGameTime) {
  for (float fps : {20.f, 40.f, 60.f}) {
    LevelScene s;
    int runs = 0;
    s.level->DelayAction(1.0f, [&] { ++runs; });
    int frames = 0;
    // The frame limit ends the loop if the action never runs.
    while (runs == 0 && frames < 1000) {
      s.engine->Step(1 / fps);
      ++frames;
      if (frames == 2) sd::Time::SetTimeScale(0);  // frozen time does not count
      if (frames == 40) sd::Time::SetTimeScale(1);
    }
    // The time scale is static, so it is put back before the next scene uses it.
    sd::Time::SetTimeScale(1);
    EXPECT_EQ(runs, 1);
    // 2 running frames, then frozen until frame 40, then the rest of the second.
    float ran = (frames - 38) / fps;
    EXPECT_NEAR(ran, 1.0f, 1.5f / fps) << fps;
    // More than 1.6 seconds even at 60 frames per second, so an action that repeated would show.
    for (int i = 0; i < 100; ++i) s.engine->Step(1 / fps);
    EXPECT_EQ(runs, 1) << "once";
  }
}

}  // namespace
