/*
 * Builds on disk and in memory the small play scene that the level tests run in. The constructor
 * points the engine at a scratch content folder, writes and bakes the art-level templates there,
 * then creates the managers, the screens and the host. The host stays inactive, so a test can
 * still change stored settings or templates before Start() begins the first level. Probes and
 * screens report to the shared Calls() log, which is how tests compare the order of events across
 * objects.
 */
#include "level_fixture.h"

#include <gtest/gtest.h>

#include "platform/core/reflection.h"
#include "platform/nav/nav_baker.h"

namespace test {

// Lets template JSON such as {"type":"LevelProbe","tag":"lv3"} create the probe with its tag
// filled in.
SD_COMPONENT(LevelProbe) { t.Field("tag", &LevelProbe::tag); }

// The number n goes into the root name, the probe's tag and two positions: for n = 3 Base stands
// at (0,0,3) and CameraStart at (1,6,-3), so levels can be told apart by their points.
std::string LevelTemplate(int n, bool withLevelData) {
  std::string root = "NewGameLv_" + std::to_string(n);
  std::string at = "#/" + root + "/Points/";
  // Ends in a comma because the probe follows it in the same array; leaving the whole string out
  // still gives valid JSON. The jump points reuse Base and Start.
  std::string data = R"({"type":"SceneLevelData","m_kBaseTra":")" + at + R"(Base","m_kStartTra":")" + at +
                     R"(Start","m_kEndPoint":")" + at + R"(End","m_kCameraStartPoint":")" + at +
                     R"(CameraStart","m_kPlayerCapturePoint":")" + at + R"(Capture","m_kEndCameraPoint":")" + at +
                     R"(EndCamera","m_kJumpBeginPoint":")" + at + R"(Base","m_kJumpEndPoint":")" + at +
                     R"(Start","m_EndCameraOffesetPosition":[0,2,-3],"m_NavMesh":"GameLv/)" + root + R"("},)";
  // The ground's box is centred at y -0.5 and 1 high, so its top is y 0; along z it spans -10 to
  // 110, under every point from Base to Capture at 105.
  return R"({"name":")" + root + R"(","components":[)" + (withLevelData ? data : std::string()) +
         R"({"type":"LevelProbe","tag":"lv)" + std::to_string(n) + R"("}],
    "children":[{"name":"Ground","components":[{"type":"NavWalkable","center":[0,-0.5,50],"size":[12,1,120]}]},
      {"name":"Points","children":[
      {"name":"Base","transform":{"position":[0,0,)" +
         std::to_string(n) + R"(]}},
      {"name":"Start","transform":{"position":[0,0,10]}},
      {"name":"End","transform":{"position":[0,0,100]},"children":[{"name":"EndPointLight",
         "components":[{"type":"Light"}]}]},
      {"name":"CameraStart","transform":{"position":[1,6,)" +
         std::to_string(-n) + R"(],"rotation":[25,10,0]}},
      {"name":"Capture","transform":{"position":[0,0,105]}},
      {"name":"EndCamera","transform":{"position":[0,3,98]}}]}]})";
}

LevelScene::LevelScene(int artLevels, sd::EngineOptions options) {
  options.contentDir = content.str();
  EXPECT_TRUE(sd::StoredSettings::Open(store.str()).ok());
  engine = std::make_unique<sd::Engine>(options);
  tweens = engine->AddSystem(std::make_unique<sd::TweenSystem>());
  nav = engine->AddSystem(std::make_unique<sd::NavSystem>());
  // The log is shared between scenes, so entries of an earlier one would spoil exact comparisons.
  Calls().clear();
  for (int i = 1; i <= artLevels; ++i) WriteLevel(i, LevelTemplate(i));
  WriteResource("game_data", R"({"levels":[{"id":1,"showAd":0}],"adsConfig":{"retryAdSeq":[1,3]}})");

  // Scene order matters as in the play scene: the managers wake before the host starts a level.
  auto* tack = sd::GameObject::Create("GameTack");
  level = tack->AddComponent<GameTackManager>();
  // Must match the number of templates written, since art levels wrap at this count.
  level->settings.m_iSceneLvCount = artLevels;
  cameraTarget = sd::GameObject::Create("CameraTarget");
  level->settings.m_tCameraTarget = cameraTarget;
  auto* lightObj = sd::GameObject::Create("MainLight");
  mainLight = lightObj->AddComponent<sd::Light>();
  lightObj->AddComponent<LevelProbe>()->tag = "light";
  level->settings.m_sceneLight = mainLight;

  auto* canvas = sd::GameObject::Create("Canvas");
  ui = canvas->AddComponent<UIManager>();
  for (const char* name : {UIConfig::TopViewUIName, UIConfig::UIMasicoName, UIConfig::JoyTickUIName,
                           UIConfig::StartUIName, UIConfig::GameFailUIName}) {
    auto* go = sd::GameObject::Create(name, canvas);
    go->SetActive(false);
    auto* s = go->AddComponent<RecScreen>();
    s->name = name;
    // Compared as std::string because == on two C strings would compare their addresses.
    s->m_kBaseType = std::string(name) == UIConfig::UIMasicoName ? UIBaseType::Resident : UIBaseType::Normal;
    ui->m_kCreateBaseUIList.push_back(s);
  }

  auto* hostObj = sd::GameObject::Create("GameControl");
  // Switched off before its components are added, so that no level starts inside the constructor.
  hostObj->SetActive(false);
  host = hostObj->AddComponent<GameControlManager>();
  auto* start = sd::GameObject::Create("GameStart", hostObj)->AddComponent<GameStart>();
  start->GameStateName = "GameStart";
  host->states.push_back(start);
}

LevelScene::~LevelScene() {
  // The engine goes first, while the cache and the settings its objects may use still exist. Both
  // are static, so what is left in them would reach the next test.
  engine.reset();
  sd::Resources::ClearCache();
  sd::StoredSettings::Close();
  sd::StoredSettings::DeleteAll();
}

void LevelScene::WriteResource(const std::string& name, const std::string& text) {
  auto file = content.path / "resources" / (name + ".json");
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before anyone
  // loads it.
  std::ofstream(file) << text;
}

void LevelScene::WriteLevel(int n, const std::string& text) {
  std::string path = "GameLv/NewGameLv_" + std::to_string(n);
  WriteResource(path, text);
  auto proto = sd::Resources::LoadPrototype(path);
  if (!proto.ok()) return;  // a broken template on purpose
  sd::NavBakeResult baked = sd::BakeNavMesh(*proto.value);
  if (!baked.ok()) return;
  // The NavMeshData is made just to turn the resource path into the file path that the game will
  // look up.
  sd::Status written = sd::navmesh_file::Write(sd::NavMeshData{path, nullptr}.FilePath(), *baked.data.bytes);
  EXPECT_TRUE(written.ok()) << written.error;
  // Drops the prototype loaded for baking, so the next load reads the file again and cachedCount()
  // reflects what the game itself loaded.
  sd::Resources::ClearCache();
}

// Null until a level stands; LevelName() then gives an empty string.
sd::GameObject* LevelScene::LevelObject() const {
  return level->state().m_kLevelData ? &level->state().m_kLevelData->gameObject() : nullptr;
}

std::string LevelScene::LevelName() const { return LevelObject() ? LevelObject()->name() : std::string(); }

}  // namespace test
