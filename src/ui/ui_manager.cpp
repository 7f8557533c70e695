/*
 * Finds screens by name and shows, refreshes or closes them. zaixianshi looks the name up through
 * huoquUIBase, refreshes a screen already showing or enters and then activates a hidden one, and
 * files a newly found screen by the type it reports. Later lookups find filed screens in the maps;
 * a Temp screen is searched for in the scene's list each time.
 */
#include "ui/ui_manager.h"

#include "flow/level_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "ui/debug_ui.h"
#include "ui/language.h"
#include "ui/top_view_ui.h"
#include "ui/ui_config.h"

SD_COMPONENT(UIManager) {
  t.Field("m_kCreateBaseUIList", &UIManager::m_kCreateBaseUIList);
  t.Method("ShowDebugUI", &UIManager::ShowDebugUI);
}

void UIManager::Awake() {
  instance = this;
  // Before any screen shows, so that the first frame already speaks the player's language.
  language::Apply();
}

void UIManager::OnDestroy() {
  // Another manager may have taken the place already; its entry must stay.
  if (instance == this) instance.reset();
}

UIBase* UIManager::huoquUIBase(const std::string& name, bool& create) {
  create = false;
  for (auto* dict : {&m_kResidentBaseDict, &m_SaveUIbaseDict}) {
    auto it = dict->find(name);
    // An entry whose screen is gone is passed over, and the search goes on.
    if (it != dict->end() && it->second) return it->second.get();
  }
  // Tells the caller that the screen came from no map. It is also true when nothing is found, so
  // the result must be checked as well.
  create = true;
  for (auto& ref : m_kCreateBaseUIList)
    if (UIBase* p = ref.get(); p && p->GetName() == name) return p;
  return nullptr;
}

void UIManager::xianshi(const std::string& name, const std::any& obj) { zaixianshi(name, obj); }

void UIManager::zaixianshi(const std::string& name, const std::any& obj) {
  bool create = false;
  sd::Ref<UIBase> p = huoquUIBase(name, create);
  if (!p) {
    sd::Log::Info("UIManager==>OnShow,not findUI->_uiName==" + name);
    return;
  }
  if (p->gameObject().activeInHierarchy()) {
    if (sd::Trace::enabled()) sd::Trace::Write("screen_refresh", {{"screen", name}});
    p->OnRreash(obj);
  } else {
    if (sd::Trace::enabled()) sd::Trace::Write("screen_show", {{"screen", name}});
    p->OnEnter(obj);
    // OnEnter runs the screen's own code, which may destroy it; the Ref is therefore tested again
    // here and before the type is read.
    if (p) p->gameObject().SetActive(true);
  }
  if (!p || !create) return;
  UIBaseType type = p->GetBaseType();
  // emplace: a name is remembered once, by the screen first found for it.
  if (type == UIBaseType::Normal) m_SaveUIbaseDict.emplace(name, p);
  if (type == UIBaseType::Resident) m_kResidentBaseDict.emplace(name, p);
}

void UIManager::guanbi(const std::string& name) {
  bool create = false;
  UIBase* p = huoquUIBase(name, create);
  // Closing an unknown or already hidden screen does nothing and writes no trace.
  if (!p || !p->gameObject().activeInHierarchy()) return;
  if (sd::Trace::enabled()) sd::Trace::Write("screen_close", {{"screen", name}});
  p->gameObject().SetActive(false);
}

void UIManager::RefreshRunValue(float run) {
  if (TopViewUI* top = m_kTopViewUI.get()) {
    top->RefreshRunValue(run);
    return;
  }
  bool create = false;
  // Looked up only while no display is held. The cast gives null for a missing screen or one of
  // another type, so the next call searches again.
  m_kTopViewUI = dynamic_cast<TopViewUI*>(huoquUIBase(UIConfig::TopViewUIName, create));
}

void UIManager::ShowDebugUI() {
  LevelCalls* level = LevelCalls::Current();
  if (!level || !level->DebugAllowed()) return;
  xianshi(UIConfig::DebugUIName, {});
  // The hold is the debug screen's own: never taken without it showing.
  bool create = false;
  // xianshi returns nothing and only logs a missing screen, so whether it really shows has to be
  // looked up.
  UIBase* debug = huoquUIBase(UIConfig::DebugUIName, create);
  if (debug && debug->gameObject().activeInHierarchy()) sd::Time::Hold(DebugUI::kTimeHold);
}
