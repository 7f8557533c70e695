/*
 * Runs a message as nested coroutines: the display starts a fade, waits until the fade sets a
 * flag, holds, then does the same for the fade out.
 */
#include "ui/toast.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"

// Toast declares this struct a friend, which lets it register private fields.
struct ToastFields {
  static void Reflect(sd::TypeBuilder<Toast>& t) {
    t.Field("fadeDuration", &Toast::fadeDuration);
    t.Field("cg", &Toast::cg);
    t.Field("toastText", &Toast::toastText);
  }
};

SD_COMPONENT(Toast) { ToastFields::Reflect(t); }

void Toast::ShowToast(const std::string& text, float duration) {
  gameObject().SetActive(true);
  StartCoroutine(showToastCOR(text, duration));
}

// The text is taken by value because the routine outlives the caller's string.
sd::Routine Toast::showToastCOR(std::string text, float duration) {
  sd::Text* label = toastText.get();
  sd::Color remembered = label ? label->color : sd::Color::white();
  if (label) label->SetText(text);

  // Lives in this routine's frame, which waits below until the fade has written to it.
  bool fadedIn = false;
  StartCoroutine(fadeInAndOut(true, fadeDuration, &fadedIn));
  while (!fadedIn) co_await sd::NextFrame{};

  for (float counter = 0; counter < duration;) {
    counter += sd::Time::deltaTime();
    co_await sd::NextFrame{};
  }

  bool fadedOut = false;
  StartCoroutine(fadeInAndOut(false, fadeDuration, &fadedOut));
  while (!fadedOut) co_await sd::NextFrame{};

  // Fetched again, since the label may have gone during the frames spent waiting.
  if (sd::Text* l = toastText.get()) l->color = remembered;
  gameObject().SetActive(false);
}

sd::Routine Toast::fadeInAndOut(bool fadeIn, float duration, bool* ended) {
  float from = fadeIn ? 0.f : 1.f, to = fadeIn ? 1.f : 0.f;
  for (float counter = 0; counter < duration;) {
    counter += sd::Time::deltaTime();
    // The clamp absorbs the overshoot: with 0.2 seconds and steps of 0.15, t is 0.75 and then 1
    // instead of 1.5. The loop runs only for a positive duration, so the division is never by
    // zero.
    float t = std::clamp(counter / duration, 0.f, 1.f);
    if (sd::CanvasGroup* group = cg.get()) group->SetAlpha(from + (to - from) * t);
    co_await sd::NextFrame{};
  }
  // Reached even when the loop is skipped, so a waiting display does not hang on a zero duration.
  if (ended) *ended = true;
}
