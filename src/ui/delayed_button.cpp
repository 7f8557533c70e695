/*
 * Hides and locks a button's label, then fades it in and unlocks the button after a delay. Two
 * callbacks follow each other, the wait and the end of the fade, and both compare their captured
 * number with m_opening.
 */
#include "ui/delayed_button.h"

#include "flow/level_calls.h"
#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

sd::Button* DelayedButton::ButtonOf(const sd::Text* label) {
  sd::GameObject* parent = label ? label->gameObject().parent() : nullptr;
  return parent ? parent->GetComponent<sd::Button>() : nullptr;
}

int DelayedButton::Open(sd::Component& screen, sd::Text* label, float delay, float fade) {
  const int opening = ++m_opening;
  m_fade.Kill();
  m_fade = sd::Tweens::FadeTo(label, 0.0f, 0.01f);
  if (sd::Button* b = ButtonOf(label)) b->SetInteractable(false);
  // The screen outlives this member; a destroyed screen (or label) drops the rest.
  sd::Ref<sd::Component> owner = &screen;
  sd::Ref<sd::Text> text = label;
  DelayedButton* self = this;
  if (LevelCalls* level = LevelCalls::Current())
    level->DelayAction(delay, [owner, text, self, opening, fade] {
      // The owner test comes first because self points into the screen and must not be read once
      // that is gone. If opening 1 still waits when opening 2 starts, its callback finds 2, not 1,
      // and stops.
      if (!owner || self->m_opening != opening) return;
      self->m_fade = sd::Tweens::FadeTo(text.get(), 1.0f, fade).OnComplete([owner, text, self, opening] {
        if (!owner.get() || self->m_opening != opening) return;
        if (sd::Button* b = ButtonOf(text.get())) b->SetInteractable(true);
      });
    });
  return opening;
}
