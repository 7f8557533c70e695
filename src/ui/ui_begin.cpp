#include "ui/ui_begin.h"

#include <string>

#include "data/stored_keys.h"
#include "data/stored_level.h"
#include "platform/core/stored_settings.h"
#include "platform/tween/tweens.h"
#include "ui/game_texts.h"
#include "ui/ui_config.h"

SD_COMPONENT(UIBegin) {
  UIBase::ReflectBase(t);
  t.Field("m_text", &UIBegin::m_text);
  t.Field("m_levelText", &UIBegin::m_levelText);
  t.Method("OnClickStartGame", &UIBegin::OnClickStartGame);
}

std::string UIBegin::GetName() { return UIConfig::StartUIName; }

void UIBegin::OnEnter(const std::any&) {
  gameObject().SetActive(true);
  if (sd::Text* label = m_levelText.get()) {
    // Wide, like the heads-up display: a hand-edited store at the int limit cannot overflow.
    long long level = StoredLevel();
    GameTexts::ShowLevel(*label, level + 1);
  }
  sd::GameObject* text = m_text.get();
  if (!text) return;
  // One pulse at a time, always from the prompt's rest size, so that pulses never stack.
  if (!m_restKnown) {
    m_restScale = text->transform().localScale();
    m_restKnown = true;
  }
  m_pulse.Kill();
  text->transform().SetLocalScale(m_restScale);
  m_pulse = sd::Tweens::ScaleTo(text, 0.8f, 1.0f).SetEase(sd::Ease::Flash).SetLoops(-1, sd::LoopType::Yoyo);
}

void UIBegin::OnExit() { gameObject().SetActive(false); }
