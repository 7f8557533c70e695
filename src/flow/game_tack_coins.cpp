// The level manager's coin counter and the reward fly-in.
#include <algorithm>
#include <vector>

#include "data/data_center.h"
#include "data/g.h"
#include "flow/fly_coin.h"
#include "flow/game_tack_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {
constexpr float kLandedPause = 0.1f;  // the coins rest on the counter before the money counts
}  // namespace

void GameTackManager::UpdateUI(int) {
  if (sd::Text* text = settings.coinText.get()) text->SetText(G::FormatNum(G::dc().GetMoney()));
}

void GameTackManager::AddMoney(int amount) {
  G::dc().AddMoney(amount);
  G::dc().Save();
  // Refreshed after the change, since the counter reads its figure back from the saved data and
  // takes nothing from the argument.
  UpdateUI(state_.m_kCLevel);
  if (sd::Trace::enabled()) sd::Trace::Write("money", {{"added", amount}, {"money", G::dc().GetMoney()}});
}

sd::Vector3 GameTackManager::CollectMoneyPosition() const {
  if (const sd::Image* icon = settings.moneyIcon.get()) return icon->transform().position();
  return {};
}

void GameTackManager::FlyCoins(int amount, int count, sd::Vector3 startPos) {
  StartCoroutine(FLyCoins_(amount, count, startPos));
}

// The money is added at the end, after the flight and the pause, so a routine stopped earlier adds
// nothing.
sd::Routine GameTackManager::FLyCoins_(int amount, int count, sd::Vector3 startPos) {
  const float duration = G::FLY_COINS_DURATION;
  float timer = 0;
  // Read once: an icon that moves during the flight is not followed.
  const sd::Vector3 target = CollectMoneyPosition();
  std::vector<sd::Ref<FlyCoin>> coins;
  sd::GameObject* canvas = sd::GameObject::Find("Canvas");
  if (count > 0 && (!canvas || !settings.flyCoinTemplate))
    sd::Log::Error("level manager: no \"Canvas\" or no flying-coin template, the reward comes without coins");
  // Without coins the timed loop below still runs, so the money arrives at the same moment either
  // way.
  if (canvas && settings.flyCoinTemplate) {
    // A negative count turned into size_t would be a huge number, so it is raised to 0 first.
    coins.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
      sd::GameObject* obj = settings.flyCoinTemplate.Instantiate(canvas);
      if (!obj) break;  // the template's own error line has been written
      FlyCoin* coin = obj->GetComponent<FlyCoin>();
      if (!coin) {
        sd::Log::Errorf("level manager: the flying-coin template \"{}\" has no FlyCoin", settings.flyCoinTemplate.path);
        sd::Destroy(obj);
        break;
      }
      // The burst fills a square, not a circle: with range 50 and a start of (300, 200), x falls
      // in 250 to 350 and y in 150 to 250.
      const float a = sd::Random::Range(-coin->range, coin->range);
      const float b = sd::Random::Range(-coin->range, coin->range);
      coin->startPos = {startPos.x + a, startPos.y + b, startPos.z};
      // Where it bursts out, not where the template happens to sit, on its first drawn frame.
      obj->transform().SetPosition(coin->startPos);
      coins.push_back(coin);
    }
  }
  if (sd::Trace::enabled()) sd::Trace::Write("coins_fly", {{"amount", amount}, {"coins", coins.size()}});
  while (timer < duration) {
    timer += sd::Time::deltaTime();
    co_await sd::WaitForEndOfFrame{};
    // The clamp puts the last step exactly on the target: with a duration of 1 s and frames of 0.4
    // s, f is 0.4, 0.8 and then 1 instead of 1.2.
    const float f = std::clamp(timer / duration, 0.0f, 1.0f);
    for (const sd::Ref<FlyCoin>& coin : coins)
      if (FlyCoin* c = coin.get()) c->transform().SetPosition(sd::Vector3::Slerp(c->startPos, target, f));
  }
  co_await sd::WaitForSeconds{kLandedPause};
  AddMoney(amount);
  for (const sd::Ref<FlyCoin>& coin : coins)
    if (FlyCoin* c = coin.get()) sd::Destroy(&c->gameObject());
}
