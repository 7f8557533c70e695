#pragma once
// The screen that carries the on-screen joystick; the joystick under it does the work.
#include "ui/ui_base.h"

class JoyTickUI : public UIBase {
 public:
  void OnAwake() override {}
  void OnEnter(const std::any&) override {}
  void OnExit() override {}
  void OnRreash(const std::any&) override {}
  std::string GetName() override;
  UIBaseType GetBaseType() override { return m_kBaseType; }
};
