#pragma once
// A screen that records what the screen manager calls on it, for order and rule tests.
#include <any>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "ui/ui_base.h"
#include "ui/ui_manager.h"

namespace test {

inline std::vector<std::string>& ScreenLog() {
  static std::vector<std::string> log;
  return log;
}

class ProbeScreen : public UIBase {
 public:
  std::string name;
  std::any lastData;
  void OnAwake() override { Rec("OnAwake"); }
  void OnEnter(const std::any& d) override {
    lastData = d;
    Rec("OnEnter");
  }
  void OnExit() override { Rec("OnExit"); }
  void OnRreash(const std::any& d) override {
    lastData = d;
    Rec("OnRreash");
  }
  std::string GetName() override { return name; }
  UIBaseType GetBaseType() override { return m_kBaseType; }

 private:
  void Rec(const char* what) { ScreenLog().push_back(name + "." + what); }
};

// A hidden screen object under `parent`, registered in the manager's list.
inline ProbeScreen* AddScreen(UIManager& ui, sd::GameObject* parent, const std::string& name, UIBaseType type) {
  auto* go = sd::GameObject::Create(name, parent);
  go->SetActive(false);
  auto* s = go->AddComponent<ProbeScreen>();
  s->name = name;
  s->m_kBaseType = type;
  ui.m_kCreateBaseUIList.push_back(s);
  return s;
}

}  // namespace test
