/*
 * Shows why the level was lost and leads on to the next attempt. OnEnter words the labels for the
 * cause and opens the delayed retry button. Next leaves a callback with the ads manager that
 * stores the following level and begins it, provided the same opening is still showing; Retry
 * hides the screen and begins without writing a level. Both end in BeginGame, which does nothing
 * when there is no current level.
 */
#include "ui/ui_fail.h"

#include <algorithm>
#include <climits>

#include "ads/ads_manager.h"
#include "data/stored_keys.h"
#include "data/stored_level.h"
#include "flow/level_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/stored_settings.h"
#include "platform/core/trace.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/audio_manager.h"
#include "ui/game_texts.h"
#include "ui/ui_config.h"

SD_COMPONENT(UIFail) {
  UIBase::ReflectBase(t);
  t.Field("retry", &UIFail::retry);
  t.Field("title", &UIFail::title);
  t.Field("hint", &UIFail::hint);
  t.Field("fellTitle", &UIFail::fellTitle);
  t.Field("fellHint", &UIFail::fellHint);
  t.Method("OnClickBeginGame", &UIFail::OnClickBeginGame);
  t.Method("Next", &UIFail::Next);
  t.Method("Retry", &UIFail::Retry);
}

namespace {
void Tap() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(audio->tap, 0, 1);
}
void BeginGame() {
  if (LevelCalls* level = LevelCalls::Current()) level->BeginGame();
}
}  // namespace

std::string UIFail::GetName() { return UIConfig::GameFailUIName; }

sd::Button* UIFail::RetryButton() const { return DelayedButton::ButtonOf(retry.get()); }

void UIFail::ShowCause() {
  sd::Text* t = title.get();
  sd::Text* h = hint.get();
  // Read once, before the first change: a fall overwrites the labels, so a later read would take
  // the fall's words for the guards' own.
  if (!m_causeRead) {
    m_caughtTitle = t ? t->text : std::string();
    m_caughtHint = h ? h->text : std::string();
    m_caughtTitleKey = t ? t->key : std::string();
    m_caughtHintKey = h ? h->key : std::string();
    m_causeRead = true;
  }
  const LevelCalls* level = LevelCalls::Current();
  // Three grabs bring the runner down; any other end of a level is a fall.
  const bool caught = !level || level->RunnerCaught();
  // The labels' keys come back with the guards, so that either cause speaks the language
  // chosen since.
  auto show = [](sd::Text* label, const std::string& key, const std::string& text) {
    if (!label) return;
    label->SetText(text);
    // A label without a key keeps just the plain text set above.
    if (!key.empty()) label->SetKey(key);
  };
  show(t, caught ? m_caughtTitleKey : GameTexts::FellTitle.key, caught ? m_caughtTitle : fellTitle);
  show(h, caught ? m_caughtHintKey : GameTexts::FellHint.key, caught ? m_caughtHint : fellHint);
}

void UIFail::OnEnter(const std::any&) {
  ShowCause();
  m_retryLate.Open(*this, retry.get(), kRetryDelay, kRetryFade);
}

void UIFail::Next() {
  Tap();
  if (AdsManager* ads = AdsManager::Instance()) ads->showRewardedVideo("Next_RewardAd");
  sd::Ref<UIFail> self = this;
  // The number of this opening goes into the callback. If it was 3 at the press and the screen has
  // since opened again as 4, the late reward is dropped. The screen itself is held by Ref, so one
  // destroyed meanwhile reads as null.
  const int showing = m_retryLate.opening();
  AdsManager::successCallback = AdsManager::Callbacks{[self, showing] {
    UIFail* s = self.get();
    // A reward that arrives after the screen went (a retry meanwhile) skips nothing.
    if (!s || s->m_retryLate.opening() != showing || !s->gameObject().activeInHierarchy()) return;
    s->gameObject().SetActive(false);
    const long long level = StoredLevel();
    // A stored 4 becomes 5; at INT_MAX the wider sum is cut back, so the level stays there instead
    // of wrapping negative.
    const int next = static_cast<int>(std::min<long long>(level + 1, INT_MAX));
    sd::StoredSettings::SetInt(StoredKeys::Level, next);
    const LevelCalls* manager = LevelCalls::Current();
    // The art level is stored together with the new level, so the two describe the same level when
    // the next one begins.
    sd::StoredSettings::SetInt(StoredKeys::GameArtLevel, manager ? manager->ArtLevelOf(next) : 0);
    sd::StoredSettings::Save();
    if (sd::Trace::enabled()) sd::Trace::Write("fail_skip", {{"level", next}});
    BeginGame();
  }};
}

void UIFail::Retry() {
  Tap();
  if (LevelCalls* level = LevelCalls::Current()) level->ShowInterstitialVideo("Retry_Interstitial");
  if (sd::Trace::enabled()) sd::Trace::Write("fail_retry");
  gameObject().SetActive(false);
  BeginGame();
}
