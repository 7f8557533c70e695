/*
 * Lets a tester pick an art level or a marker style, both kept in the stored settings. Entering
 * rebuilds the level list and shows the stored choice; choosing a level stores it, closes the
 * screen and begins the game again, while choosing a marker only opens the marker screen.
 */
#include "ui/debug_ui.h"

#include <fmt/format.h>

#include "data/stored_keys.h"
#include "flow/level_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/ui/dropdown.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

SD_COMPONENT(DebugUI) {
  UIBase::ReflectBase(t);
  t.Field("m_GameLv", &DebugUI::m_GameLv);
  t.Field("m_Masicotype", &DebugUI::m_Masicotype);
  t.Method("SetGameLv", &DebugUI::SetGameLv);
  t.Method("OnChoiceGamelv", &DebugUI::OnChoiceGamelv);
  t.Method("OnMasicoTypeChoice", &DebugUI::OnMasicoTypeChoice);
  t.Method("CloseDebugUI", &DebugUI::CloseDebugUI);
}

std::string DebugUI::GetName() { return UIConfig::DebugUIName; }

void DebugUI::OnEnter(const std::any&) {
  // The options must exist before the stored value is selected, since the rebuild clears the list.
  SetGameLv();
  // Without notifying: showing the stored choice must not choose it again.
  if (sd::Dropdown* list = m_GameLv.get())
    list->SetValueWithoutNotify(sd::StoredSettings::GetInt(StoredKeys::GameArtLevel, StoredKeys::GameArtLevelDefault));
}

void DebugUI::SetGameLv() {
  const LevelCalls* level = LevelCalls::Current();
  const int n = level ? level->ArtLevelCount() : 0;
  sd::Dropdown* list = m_GameLv.get();
  if (n < 1 || !list) return;
  list->ClearOptions();
  // Labels count from 1: three art levels give 关卡 1, 关卡 2 and 关卡 3.
  for (int i = 1; i <= n; ++i) list->AddOption(fmt::format("关卡 {}", i));
}

void DebugUI::OnChoiceGamelv() {
  if (const sd::Dropdown* list = m_GameLv.get()) sd::StoredSettings::SetInt(StoredKeys::GameArtLevel, list->value());
  // The choice is already stored, and closing gives back the hold on time before the level begins
  // again.
  CloseDebugUI();
  if (LevelCalls* level = LevelCalls::Current()) level->BeginGame();
}

void DebugUI::OnMasicoTypeChoice() {
  if (const sd::Dropdown* list = m_Masicotype.get()) sd::StoredSettings::SetInt(StoredKeys::MasicoType, list->value());
  if (UIManager* ui = UIManager::Instance()) ui->xianshi(UIConfig::UIMasicoName, {});
}

void DebugUI::CloseDebugUI() {
  sd::Time::Release(kTimeHold);
  gameObject().SetActive(false);
}

// Covers the ways of hiding that bypass CloseDebugUI.
void DebugUI::OnDisable() { sd::Time::Release(kTimeHold); }
