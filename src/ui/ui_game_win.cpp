/*
 * Pays out a won level and moves on to the next. OnEnter resets the two flags, sets up the picture
 * and texts and opens the delayed no-thanks button. Both reward buttons lead to Pay, NoThank at
 * once and TripleAdButton through the ad callback; Pay locks the buttons and starts StartFlyCoins,
 * which sends the coins, waits, hides the screen and begins the game. The completion report is
 * sent at the press, apart from the payment.
 */
#include "ui/ui_game_win.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>

#include "ads/ads_manager.h"
#include "ads/sdk_manager.h"
#include "capture/photo_album.h"
#include "flow/level_calls.h"
#include "platform/core/browser.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/trace.h"
#include "platform/render/texture.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/audio_manager.h"
#include "ui/ui_config.h"

SD_COMPONENT(UIGameWin) {
  UIBase::ReflectBase(t);
  t.Field("m_Image", &UIGameWin::m_Image);
  t.Field("m_iReward", &UIGameWin::m_iReward);
  t.Field("noThank", &UIGameWin::noThank);
  t.Field("rewardText", &UIGameWin::rewardText);
  t.Field("savePhoto", &UIGameWin::savePhoto);
  t.Method("OnClickWin", &UIGameWin::OnClickWin);
  t.Method("TripleAdButton", &UIGameWin::TripleAdButton);
  t.Method("NoThank", &UIGameWin::NoThank);
  t.Method("SavePhoto", &UIGameWin::SavePhoto);
}

namespace {
void Tap() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(audio->tap, 0, 1);
}
}  // namespace

std::string UIGameWin::GetName() { return UIConfig::GameWinName; }

sd::Button* UIGameWin::NoThankButton() const { return DelayedButton::ButtonOf(noThank.get()); }

void UIGameWin::OnEnter(const std::any& data) {
  m_paying = false;
  m_reported = false;
  m_noThankLate.Open(*this, noThank.get(), kNoThankDelay, kNoThankFade);
  if (sd::Image* image = m_Image.get()) {
    // The pointer form of any_cast gives null for another type instead of throwing, so empty data,
    // or a null texture, falls through to the cleared picture.
    if (const sd::Sprite* photo = std::any_cast<sd::Sprite>(&data))
      image->sprite = *photo;
    else if (const auto* tex = std::any_cast<std::shared_ptr<sd::Texture>>(&data); tex && *tex)
      image->sprite = sd::Sprite::Create(*tex, 0, 0, float((*tex)->width()), float((*tex)->height()));
    else
      image->sprite = {};
  }
  if (sd::Text* t = rewardText.get()) t->SetText("+" + std::to_string(m_iReward));
  if (sd::GameObject* save = savePhoto.get())
    save->SetActive(sd::Browser::CanDownload() && !photo_album::List(sd::DataDir()).empty());
}

void UIGameWin::TripleAdButton() {
  Tap();
  if (m_paying) return;
  if (AdsManager* ads = AdsManager::Instance()) ads->showRewardedVideo("AdTriple_Reward");
  sd::Ref<UIGameWin> self = this;
  // Kept so that a reward asked for in one opening is not paid in a later one.
  const int showing = m_noThankLate.opening();
  AdsManager::successCallback = AdsManager::Callbacks{[self, showing] {
    UIGameWin* s = self.get();
    // A reward granted after the screen has gone (or opened again) pays nothing twice.
    if (!s || s->m_noThankLate.opening() != showing || !s->gameObject().activeInHierarchy()) return;
    // 3LL widens the product before it can overflow; Pay cuts it back to int range.
    s->Pay(3LL * s->m_iReward);
  }};
  ReportComplete();
}

void UIGameWin::NoThank() {
  Tap();
  if (m_paying) return;
  Pay(m_iReward);
  ReportComplete();
}

void UIGameWin::Pay(long long amount) {
  // Checked here as well as at the press, because the ad's reward comes later: if no-thanks has
  // paid 50 meanwhile, the tripled 150 is not added.
  if (m_paying) return;
  m_paying = true;
  // The number of coins follows the base reward, not the amount: a reward of 50 sends 5 coins
  // whether 50 or 150 is paid. A base below 10 gives 0 coins.
  const int coins = m_iReward / 10;
  const int paid = static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
  // The figure on the screen is what reaches the counter, tripled or not.
  if (sd::Text* t = rewardText.get()) t->SetText("+" + std::to_string(paid));
  if (sd::Trace::enabled()) sd::Trace::Write("win_reward", {{"amount", paid}, {"coins", coins}});
  StartCoroutine(StartFlyCoins(paid, coins, transform().position()));
}

void UIGameWin::ReportComplete() {
  // One level, one completion, whichever buttons were pressed and how often.
  if (m_reported) return;
  m_reported = true;
  const LevelCalls* level = LevelCalls::Current();
  // Without a current level the event goes out as "Level0".
  SDKManager::LogLevelComplete("Level" + std::to_string(level ? level->LevelAtStart() : 0));
}

sd::Routine UIGameWin::StartFlyCoins(int amount, int count, sd::Vector3 startPos) {
  if (LevelCalls* level = LevelCalls::Current()) level->FlyCoins(amount, count, startPos);
  co_await sd::WaitForSeconds{kNextLevelDelay};
  // Hidden only after the wait: hiding an element ends the routines waiting on it, and the next
  // level would then not begin. The current level is looked up again below, since it may have
  // changed during the wait.
  gameObject().SetActive(false);
  if (LevelCalls* level = LevelCalls::Current()) level->BeginGame();
}

void UIGameWin::SavePhoto() {
  // The album is read again at the press, so a list emptied since the screen opened ends quietly
  // here.
  const std::vector<std::string> kept = photo_album::List(sd::DataDir());
  if (kept.empty()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(audio->tap, 0, 1);
  // Only the last part of the path is offered as the file name: "a/b.png" is offered as "b.png".
  if (!sd::Browser::OfferDownload(kept.front(), std::filesystem::path(kept.front()).filename().string()))
    sd::Log::Errorf("photos: {} not offered for download", kept.front());
}
