#pragma once
// The tester's screen: the game stands still while it shows; one list restarts the level on
// any art level, another switches the marker style at once.
#include "platform/core/object.h"
#include "ui/ui_base.h"

namespace sd {
class Dropdown;
}

class DebugUI : public UIBase {
 public:
  sd::Ref<sd::Dropdown> m_GameLv;      // the art-level chooser; options built by SetGameLv
  sd::Ref<sd::Dropdown> m_Masicotype;  // the marker-style chooser; options from the scene

  // Rebuilds the art-level list and selects the stored art level (without choosing it).
  void OnEnter(const std::any& data) override;
  void OnRreash(const std::any&) override {}
  void OnAwake() override {}
  void OnExit() override {}
  std::string GetName() override;
  UIBaseType GetBaseType() override { return UIBaseType::Normal; }

  // "关卡 1" .. "关卡 <art levels>"; left as it is when the level manager has no art level.
  void SetGameLv();
  // Stores the chosen art level, closes, and restarts the current level on it.
  void OnChoiceGamelv();
  // Stores the chosen marker and shows it; the screen stays and the game stays frozen.
  void OnMasicoTypeChoice();
  // The screen gives back its hold on game time and hides.
  void CloseDebugUI();
  // Hidden by any way, it holds time no longer.
  void OnDisable() override;

  static constexpr const char* kTimeHold = "debug screen";
};
