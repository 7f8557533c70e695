/*
 * Fills the labels on entry and moves the progress bar during the run. OnEnter takes the level
 * from the store and the money from the saved data, and empties the bar; RefreshRunValue can then
 * only raise it until the next entry or exit empties it again.
 */
#include "ui/top_view_ui.h"

#include <string>

#include "data/data_center.h"
#include "data/g.h"
#include "data/stored_keys.h"
#include "data/stored_level.h"
#include "platform/core/stored_settings.h"
#include "ui/game_texts.h"
#include "ui/ui_config.h"

SD_COMPONENT(TopViewUI) {
  UIBase::ReflectBase(t);
  t.Field("m_levelText", &TopViewUI::m_levelText);
  t.Field("m_MoneyText", &TopViewUI::m_MoneyText);
  t.Field("m_runValueImage", &TopViewUI::m_runValueImage);
  t.Field("m_cLevelText", &TopViewUI::m_cLevelText);
  t.Field("m_nLevelText", &TopViewUI::m_nLevelText);
}

namespace {
void SetText(const sd::Ref<sd::Text>& label, const std::string& text) {
  if (sd::Text* t = label.get()) t->SetText(text);
}
}  // namespace

std::string TopViewUI::GetName() { return UIConfig::TopViewUIName; }

void TopViewUI::OnAwake() {
  if (sd::Image* bar = m_runValueImage.get()) bar->fillAmount = 0;
}

void TopViewUI::OnEnter(const std::any&) {
  // Wide, so that a hand-edited store at the int limit cannot overflow the labels.
  long long level = StoredLevel();
  // The stored level is one behind the number shown: a stored 4 reads as level 5 here, with 5 and
  // 6 in the two labels below.
  if (sd::Text* t = m_levelText.get()) GameTexts::ShowLevel(*t, level + 1);
  // The stored int "Money" is written by nothing; the player's balance is the saved item.
  SetText(m_MoneyText, std::to_string(G::dc().GetMoney()));
  if (sd::Image* bar = m_runValueImage.get()) bar->fillAmount = 0;
  SetText(m_cLevelText, std::to_string(level + 1));
  SetText(m_nLevelText, std::to_string(level + 2));
}

void TopViewUI::OnExit() {
  if (sd::Image* bar = m_runValueImage.get()) bar->fillAmount = 0;
}

void TopViewUI::RefreshRunValue(float value) {
  sd::Image* bar = m_runValueImage.get();
  // With the bar at 0.4, a value of 0.3 is ignored and 0.6 is taken; nothing here limits the value
  // to 1.
  if (bar && bar->fillAmount < value) bar->fillAmount = value;
}
