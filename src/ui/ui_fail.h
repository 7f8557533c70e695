#pragma once
// The screen that closes a lost level: skip it after a rewarded video, or play it again
// (with a chance of an interstitial) once the retry button has woken.
#include <string>

#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "ui/delayed_button.h"
#include "ui/ui_base.h"

namespace sd {
class Button;
class Text;
}  // namespace sd

class UIFail : public UIBase {
 public:
  sd::Ref<sd::Text> retry;  // label of the retry button (the button is its parent)
  // The title and the line below it name what ended the level: the guards (the labels'
  // own texts) or a fall (these).
  sd::Ref<sd::Text> title, hint;
  std::string fellTitle = "You fell!", fellHint = "You missed the road this time.";

  static constexpr float kRetryDelay = 2.0f;  // before the retry label starts to show
  static constexpr float kRetryFade = 2.0f;

  void OnEnter(const std::any& data) override;
  void OnRreash(const std::any&) override {}
  void OnAwake() override {}
  void OnExit() override {}
  std::string GetName() override;
  UIBaseType GetBaseType() override { return m_kBaseType; }

  void OnClickBeginGame() { Next(); }
  // Asks for a rewarded video; once granted the level counts as passed and the next one
  // starts. Without a video the screen stays.
  void Next();
  // The same level again, after an interstitial if one is due.
  void Retry();

  sd::Button* RetryButton() const;

 private:
  void ShowCause();
  std::string m_caughtTitle, m_caughtHint;
  std::string m_caughtTitleKey, m_caughtHintKey;  // the labels' own text table keys
  bool m_causeRead = false;
  DelayedButton m_retryLate;  // its openings also tell a late reward from this screen's
};
