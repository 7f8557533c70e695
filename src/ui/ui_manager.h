#pragma once
// Opens and closes the screens by name, forwards the runner's progress to the heads-up
// display and opens the debug screen on request.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "ui/ui_base.h"

class TopViewUI;

class UIManager : public sd::Component {
 public:
  // The manager stored by the last one created, or nullptr.
  static UIManager* Instance() { return instance.get(); }

  std::vector<sd::Ref<UIBase>> m_kCreateBaseUIList;            // every screen, in scene order; read only
  std::map<std::string, sd::Ref<UIBase>> m_SaveUIbaseDict;     // Normal screens already shown
  std::map<std::string, sd::Ref<UIBase>> m_kResidentBaseDict;  // Resident screens already shown
  sd::Ref<TopViewUI> m_kTopViewUI;                             // cached by RefreshRunValue

  // Shows the named screen with `obj`: OnRreash when it is showing, else OnEnter and then
  // it becomes visible. An unknown name writes one debug line and changes nothing.
  void xianshi(const std::string& name, const std::any& obj = {});
  // Hides the named screen if it is showing; OnExit is not called.
  void guanbi(const std::string& name);
  // The screen answering to `name`, or nullptr; `create` is true when it was not remembered.
  UIBase* huoquUIBase(const std::string& name, bool& create);
  // Forwards the runner's progress to the heads-up display (the first call only caches it).
  void RefreshRunValue(float run);
  // Opens the debug screen and freezes game time, if the level manager allows it.
  void ShowDebugUI();

  void Awake() override;
  void OnDestroy() override;

 private:
  void zaixianshi(const std::string& name, const std::any& obj);
  static inline sd::Ref<UIManager> instance;
};
