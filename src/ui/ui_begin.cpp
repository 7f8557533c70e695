#include "ui/ui_begin.h"

#include "platform/tween/tweens.h"
#include "ui/ui_config.h"

SD_COMPONENT(UIBegin) {
  UIBase::ReflectBase(t);
  t.Field("m_text", &UIBegin::m_text);
  t.Method("OnClickStartGame", &UIBegin::OnClickStartGame);
}

std::string UIBegin::GetName() { return UIConfig::StartUIName; }

void UIBegin::OnEnter(const std::any&) {
  gameObject().SetActive(true);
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
