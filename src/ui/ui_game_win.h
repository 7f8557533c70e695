#pragma once
// The screen that closes a won level: the photo, the reward, a rewarded video that triples
// it, and a no-thanks button that only wakes after a while. Either way the coins fly into
// the counter and the next level starts.
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"
#include "ui/delayed_button.h"
#include "ui/ui_base.h"

namespace sd {
class Button;
class Image;
class Text;
}  // namespace sd

class UIGameWin : public UIBase {
 public:
  sd::Ref<sd::Image> m_Image;    // shows the photo
  int m_iReward = 50;            // the base coin reward
  sd::Ref<sd::Text> noThank;     // label of the no-thanks button (the button is its parent)
  sd::Ref<sd::Text> rewardText;  // "+<reward>", then "+<what is paid>"
  // Offers this win's kept photo as a download; shown only where that can be done (a page).
  sd::Ref<sd::GameObject> savePhoto;

  static constexpr float kNoThankDelay = 2.0f;  // before the no-thanks label starts to show
  static constexpr float kNoThankFade = 2.0f;
  static constexpr float kNextLevelDelay = 1.0f;  // after the coins set off

  // `data`: the photo as a sprite (or a whole texture); anything else clears the picture.
  void OnEnter(const std::any& data) override;
  void OnRreash(const std::any&) override {}
  void OnAwake() override {}
  void OnExit() override {}
  std::string GetName() override;
  UIBaseType GetBaseType() override { return m_kBaseType; }

  void OnClickWin() { TripleAdButton(); }
  // Asks for a rewarded video; once granted the tripled reward flies in and the reward
  // text shows it. The first press of either button reports the completed level, once.
  void TripleAdButton();
  // The plain reward flies in; reports the completed level.
  void NoThank();
  // Hands the player the newest kept photo, this win's, as a file.
  void SavePhoto();

  // The no-thanks button, found above its label.
  sd::Button* NoThankButton() const;
  // A reward is on its way: the buttons do nothing more until the screen opens again.
  bool paying() const { return m_paying; }

 private:
  sd::Routine StartFlyCoins(int amount, int count, sd::Vector3 startPos);
  void Pay(long long amount);
  void ReportComplete();
  bool m_paying = false;
  bool m_reported = false;      // the level-complete event of this opening has gone out
  DelayedButton m_noThankLate;  // its openings also tell a late reward from this screen's
};
