#pragma once
// The heads-up display: level numbers, money and the course progress bar.
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/ui_base.h"

class TopViewUI : public UIBase {
 public:
  sd::Ref<sd::Text> m_levelText;       // "Level " and the level number
  sd::Ref<sd::Text> m_MoneyText;       // the player's money
  sd::Ref<sd::Image> m_runValueImage;  // progress bar, fill 0..1
  sd::Ref<sd::Text> m_cLevelText;      // current level number
  sd::Ref<sd::Text> m_nLevelText;      // next level number

  void OnAwake() override;
  // Labels from the stored "Level" and the money; empty bar.
  void OnEnter(const std::any& data) override;
  void OnExit() override;
  void OnRreash(const std::any&) override {}
  std::string GetName() override;
  UIBaseType GetBaseType() override { return m_kBaseType; }

  // Raises the bar to `value`; it never goes back during a level.
  void RefreshRunValue(float value);
};
