#pragma once
// The start prompt, shown while the runner waits for the first touch; its element pulses.
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "ui/ui_base.h"

class UIBegin : public UIBase {
 public:
  sd::Ref<sd::GameObject> m_text;  // the prompt element; set in the scene
  sd::Ref<sd::Text> m_levelText;   // optional: "Level " and the level about to be played

  void OnAwake() override {}
  // Shows itself, names the level and starts an endless pulse of the prompt (replacing an
  // earlier one).
  void OnEnter(const std::any& data) override;
  // Hides itself.
  void OnExit() override;
  void OnRreash(const std::any&) override {}
  std::string GetName() override;
  UIBaseType GetBaseType() override { return m_kBaseType; }
  // Bound to a control in the scene; the first touch is handled by the runner instead.
  void OnClickStartGame() {}

 private:
  sd::Tween m_pulse;
  bool m_restKnown = false;
  sd::Vector3 m_restScale = sd::Vector3::one();
};
