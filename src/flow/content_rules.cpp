// What --check-content asks of the game's own content, beyond every file loading: the
// play scene, every art level it counts with its level data, navigation mesh and level
// rules, each pickup kind's template, and the configuration read with the game's own reader.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/data_manager.h"
#include "data/g.h"
#include "data/game_data.h"
#include "flow/art_levels.h"
#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "flow/level_rules.h"
#include "flow/scene_level_data.h"
#include "platform/core/content_check.h"
#include "platform/core/content_loader.h"
#include "platform/core/json_text.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/character_mover.h"
#include "platform/ui/joystick.h"
#include "player/charactor_controller.h"
#include "player/pickup_kinds.h"
#include "triggers/item_triggle.h"

namespace {

const GameTackManager* FindLevelManager(const sd::LoadResult& scene) {
  for (auto& root : scene.roots)
    if (auto* m = root->GetComponentInChildren<GameTackManager>(true)) return m;
  return nullptr;
}

sd::Vector3 PlayCameraOffset(const GameTackManager& m) {
  const CharactorController* runner = m.settings.m_kCharacterController.get();
  return runner ? runner->m_FixedOffetPostion : LevelRuleContext{}.playCameraOffset;
}

float RunnerRadius(const GameTackManager& m) {
  const CharactorController* runner = m.settings.m_kCharacterController.get();
  const sd::CharacterMover* mover = runner ? runner->gameObject().GetComponent<sd::CharacterMover>() : nullptr;
  return mover ? mover->radius : sd::CharacterMover{}.radius;
}

// The runner steers only by its joystick: a drag radius that is not above 0 leaves every
// drag at a standstill, and the level cannot be played.
void CheckJoystick(const GameTackManager& m, const std::string& sceneFile, std::vector<std::string>& errors) {
  const CharactorController* runner = m.settings.m_kCharacterController.get();
  const sd::Joystick* stick = runner ? runner->joystick.get() : nullptr;
  if (stick && !(stick->radius > 0 && std::isfinite(stick->radius)))
    errors.push_back(fmt::format("{} (object \"{}\" component Joystick): radius is {}; a drag needs one above 0",
                                 sceneFile, stick->gameObject().name(), stick->radius));
}

void CheckArtLevel(int lv, const LevelRuleContext& rules, std::vector<std::string>& errors) {
  const std::string path = ArtLevelPath(lv);
  const std::string file = sd::Resources::ContentPath("resources/" + path + ".json").value_or(path);
  auto loaded = sd::Resources::LoadPrototype(path);
  if (!loaded.ok()) {
    // A template that exists but does not load was reported with its own errors already.
    if (sd::ReadTextFile(file).missing)
      errors.push_back(fmt::format(
          "{}: art level {} is counted by the play scene but its template \"{}\" does not exist", file, lv + 1, path));
    return;
  }
  const sd::GameObject* proto = loaded.value.get();
  const SceneLevelData* data = proto->GetComponent<SceneLevelData>();
  if (!data) {
    errors.push_back(fmt::format("{}: art level {} has no SceneLevelData on its root", file, lv + 1));
    return;
  }
  // Read as the level will add it: the file, its header and checksum, and Detour's tile.
  if (sd::Status mesh = sd::NavMesh::Check(data->m_NavMesh); !mesh.ok())
    errors.push_back(
        fmt::format("{} (object \"{}\" component SceneLevelData): m_NavMesh: {}", file, proto->name(), mesh.error));
  LevelRuleContext ctx = rules;
  ctx.file = file;
  CheckLevelRules(*proto, ctx, errors);
}

// A level that places a kind's template gives the effect of that kind, as its row says.
void CheckPickupTemplates(std::vector<std::string>& errors) {
  for (const PickupKind& kind : PickupKinds()) {
    if (!kind.prop) continue;
    const std::string name(sd::EnumName(kind.type));
    const std::string file = sd::Resources::ContentPath(fmt::format("resources/{}.json", kind.prop)).value_or(kind.prop);
    auto loaded = sd::Resources::LoadPrototype(kind.prop);
    if (!loaded.ok()) {
      // One that exists but does not load was reported with its own errors already.
      if (sd::ReadTextFile(file).missing)
        errors.push_back(fmt::format("{}: the {} pickup's template \"{}\" does not exist", file, name, kind.prop));
      continue;
    }
    std::vector<ItemTriggle*> items;
    loaded.value->GetComponentsInChildren(items, true);
    if (std::none_of(items.begin(), items.end(), [&](const ItemTriggle* i) { return i->m_ItemType == kind.type; }))
      errors.push_back(fmt::format("{}: the {} pickup's template has no ItemTriggle with m_ItemType {}{}", file, name,
                                   name,
                                   items.empty() ? std::string()
                                                 : fmt::format(" (it has {})", sd::EnumName(items.front()->m_ItemType))));
  }
}

void CheckGameContent(const std::string& contentRoot, std::vector<std::string>& errors) {
  const std::string sceneFile = contentRoot + "/scenes/" + Scenes::PLAY_SCENE + ".json";
  if (sd::ReadTextFile(sceneFile).missing) {
    errors.push_back(fmt::format("{}: the scene the game plays in does not exist", sceneFile));
  } else if (sd::LoadResult scene = sd::ContentLoader::LoadSceneFile(sceneFile); scene.ok()) {
    const GameTackManager* m = FindLevelManager(scene);
    bool stateMachine = false;
    for (auto& root : scene.roots) stateMachine |= root->GetComponentInChildren<GameControlManager>(true) != nullptr;
    // Without it no level ever starts: a run would wait for nothing.
    if (!stateMachine) errors.push_back(fmt::format("{}: no object has the GameControlManager component", sceneFile));
    if (!m) {
      errors.push_back(fmt::format("{}: no object has the GameTackManager component", sceneFile));
    } else if (m->settings.m_iSceneLvCount < 1 || m->settings.m_iSceneLvCount > kMaxArtLevels) {
      errors.push_back(fmt::format("{} (GameTackManager): m_iSceneLvCount is {}; a game has 1 to {} art levels",
                                   sceneFile, m->settings.m_iSceneLvCount, kMaxArtLevels));
    } else {
      CheckJoystick(*m, sceneFile, errors);
      const LevelRuleContext rules{{}, RunnerRadius(*m), PlayCameraOffset(*m)};
      for (int lv = 0; lv < m->settings.m_iSceneLvCount; ++lv) CheckArtLevel(lv, rules, errors);
    }
  }
  CheckPickupTemplates(errors);
  GameData config;
  RecordReadResult read = DataManager::GetInstance().ReadObject("game_data", config);
  errors.insert(errors.end(), read.errors.begin(), read.errors.end());
  for (auto& w : read.warnings) errors.push_back(w);  // content is ours to fix: no member is ignored
}

[[maybe_unused]] const bool kRegistered = sd::RegisterContentFolderCheck(CheckGameContent);

}  // namespace
