#pragma once
// The screen with the photo button of the win sequence.
#include "ui/ui_base.h"

class UICapture : public UIBase {
 public:
  void OnAwake() override {}
  void OnEnter(const std::any&) override {}
  void OnExit() override {}
  void OnRreash(const std::any&) override {}
  std::string GetName() override;
  UIBaseType GetBaseType() override { return UIBaseType::Normal; }
  // Does nothing (kept for content that binds it).
  void SetGameLv() {}
  // The photo button: starts the runner's photo routine on this screen, once per press.
  void OnClikcTakeCapture();
};
