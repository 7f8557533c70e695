#pragma once
// A small play scene for level-manager tests: a level manager, a screen manager with
// recording screens, a camera target, a host with the start state, and a content folder
// of art-level templates written by the test.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "call_log.h"
#include "flow/game_control_manager.h"
#include "flow/game_start.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/resources.h"
#include "platform/core/stored_settings.h"
#include "platform/nav/nav_system.h"
#include "platform/render/light.h"
#include "platform/tween/tween_system.h"
#include "test_paths.h"
#include "ui/ui_base.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

namespace test {

// Records activation changes of its object under `tag`; usable in templates.
class LevelProbe : public sd::Component {
 public:
  std::string tag = "probe";
  void Awake() override { Calls().push_back(tag + ".Awake"); }
  void OnEnable() override { Calls().push_back(tag + ".OnEnable"); }
  void OnDisable() override { Calls().push_back(tag + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(tag + ".OnDestroy"); }
};

class RecScreen : public UIBase {
 public:
  std::string name;
  void OnAwake() override {}
  void OnEnter(const std::any&) override { Calls().push_back(name + ".OnEnter"); }
  void OnExit() override { Calls().push_back(name + ".OnExit"); }
  void OnRreash(const std::any&) override { Calls().push_back(name + ".OnRreash"); }
  void OnDisable() override { Calls().push_back(name + ".closed"); }
  std::string GetName() override { return name; }
  UIBaseType GetBaseType() override { return m_kBaseType; }
};

// The JSON of an art-level template named NewGameLv_<n> with every point, a walkable
// ground and its navigation mesh "GameLv/NewGameLv_<n>", and a lit "EndPointLight".
std::string LevelTemplate(int n, bool withLevelData = true);

struct LevelScene {
  ScratchDir store{"store"}, content{"content"};
  std::unique_ptr<sd::Engine> engine;
  sd::TweenSystem* tweens = nullptr;
  sd::NavSystem* nav = nullptr;
  sd::Light* mainLight = nullptr;
  GameTackManager* level = nullptr;
  UIManager* ui = nullptr;
  GameControlManager* host = nullptr;
  sd::GameObject* cameraTarget = nullptr;

  // `artLevels` templates NewGameLv_1.. are written; the host is left inactive.
  explicit LevelScene(int artLevels = 5, sd::EngineOptions options = {});
  ~LevelScene();
  void WriteResource(const std::string& name, const std::string& text);
  // Writes the template of art level n (1-based) and bakes its navigation mesh beside it.
  void WriteLevel(int n, const std::string& text);
  // Activates the host: registration and the first level start.
  void Start() { host->gameObject().SetActive(true); }
  sd::GameObject* LevelObject() const;
  std::string LevelName() const;
};

}  // namespace test
