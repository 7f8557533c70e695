// The reward's coin fly-in and the coin counter: curved flights that land together, the money
// added and saved only after they land, and the counter's short numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "data/data_center.h"
#include "data/g.h"
#include "flow/fly_coin.h"
#include "level_fixture.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/stored_settings.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Steps a level scene frame by frame to follow a reward from FlyCoins() to the saved money. Coins
// are created under the canvas around a burst point, fly to the counter's icon, rest briefly, and
// then the amount goes to the data centre, the store and the counter text. CoinScene supplies the
// coin templates, the icon and the counter, and empties the saved items, so every scene starts
// with no money. The tests check the flight at several frame rates, odd counts and templates,
// overlapping fly-ins, and the text at level start.
const sd::Vector3 kIcon{650, 1220, 0};
const sd::Vector3 kBurst{360, 640, 0};

struct CoinScene : test::LevelScene {
  float dt;
  sd::GameObject* canvas = nullptr;
  sd::Text* counter = nullptr;

  explicit CoinScene(float frameDt = 1.0f / 40) : LevelScene(1), dt(frameDt) {
    // Three templates for the cases below: a coin with its default spread, one with range 0 that
    // must start exactly on the burst point, and one without the FlyCoin component.
    WriteResource("UI/Coin", R"({"name":"Coin","components":[{"type":"FlyCoin"}]})");
    WriteResource("UI/StillCoin", R"({"name":"Coin","components":[{"type":"FlyCoin","range":0}]})");
    WriteResource("UI/Plain", R"({"name":"Coin"})");
    canvas = sd::GameObject::Find("Canvas");
    auto* icon = sd::GameObject::Create("CoinIcon", canvas);
    icon->transform().SetPosition(kIcon);
    level->settings.moneyIcon = icon->AddComponent<sd::Image>();
    counter = sd::GameObject::Create("CoinText", canvas)->AddComponent<sd::Text>();
    level->settings.coinText = counter;
    level->settings.flyCoinTemplate = sd::Prefab{"UI/Coin"};
    // The data centre and its store outlive a scene, and some tests build several in a loop. Both
    // are emptied, or money from the round before would be counted again.
    G::dc().items.clear();
    G::dc().Save();
    Frame();  // so that the frame step is dt when a fly-in starts
  }
  void Frame() { engine->Step(dt); }
  // Finds coins among the canvas's direct children. The pointers are good only until the coins are
  // destroyed, so fetch them again after a landing.
  std::vector<FlyCoin*> Coins() const {
    std::vector<FlyCoin*> out;
    for (size_t i = 0; i < canvas->childCount(); ++i)
      if (auto* c = canvas->GetChild(i)->GetComponent<FlyCoin>()) out.push_back(c);
    return out;
  }
  // The money as the next level start would read it from the store.
  int StoredMoney() const {
    // Loads into a separate data centre, so money that was added in memory but not saved doesn't
    // show up.
    DataCenter fresh;
    fresh.Load();
    return fresh.GetMoney();
  }
};

float Gap(sd::Vector3 a, sd::Vector3 b) { return sd::Vector3::Distance(a, b); }

TEST(CoinFlyIn, CurvedFlightsLandTogetherThenTheMoneyIsSaved) {
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    CoinScene s(1 / fps);
    // The same seed for each frame rate gives the same starting points, so the rounds differ only
    // in their step.
    sd::Random::Seed(11);
    // Low on the right, far from the icon's direction: the sweep shows.
    const sd::Vector3 burst{620, 200, 0};
    s.level->FlyCoins(150, 5, burst);
    std::vector<FlyCoin*> coins = s.Coins();
    ASSERT_EQ(coins.size(), 5u);
    for (FlyCoin* c : coins) {
      EXPECT_LE(std::fabs(c->startPos.x - burst.x), 100);
      EXPECT_LE(std::fabs(c->startPos.y - burst.y), 100);
      EXPECT_EQ(c->startPos.z, burst.z);
      EXPECT_EQ(c->transform().position(), c->startPos) << "drawn first where it bursts out";
    }
    EXPECT_NE(coins[0]->startPos, coins[1]->startPos) << "each coin draws its own start";

    int frames = 0;
    bool curved = false;
    // Compares exactly, so a coin has to be set onto the icon at the end and not just come near
    // it. The frame limit below ends the test if that never happens.
    while (coins[0]->transform().position() != kIcon) {
      s.Frame();
      ++frames;
      ASSERT_LT(frames, 200);
      // The share of the flight that is over, from elapsed time: at 20 fps, frame 3 is 0.15 s in.
      // It is capped at 1 because the last frame can step past the duration.
      const float f = std::min(1.0f, frames * s.dt / G::FLY_COINS_DURATION);
      for (FlyCoin* c : coins)
        EXPECT_LT(Gap(c->transform().position(), sd::Vector3::Slerp(c->startPos, kIcon, f)), 1e-3f);
      const sd::Vector3 straight = sd::Vector3::Lerp(coins[0]->startPos, kIcon, f);
      // One frame more than 5 units off the straight line is enough. The landing frame is left
      // out, since both paths end on the icon.
      if (f < 1 && Gap(coins[0]->transform().position(), straight) > 5) curved = true;
      EXPECT_EQ(G::dc().GetMoney(), 0) << "no money while the coins fly";
    }
    EXPECT_TRUE(curved) << "the coins sweep, they do not go straight";
    EXPECT_NEAR(frames * s.dt, G::FLY_COINS_DURATION, s.dt + 1e-4f);
    for (FlyCoin* c : coins) EXPECT_EQ(c->transform().position(), kIcon) << "all land on the same frame";

    const int landed = frames;
    while (G::dc().GetMoney() == 0 && frames < 200) {
      s.Frame();
      ++frames;
    }
    // Time is counted in whole frames, so one frame either way is allowed: 1 to 3 frames at 20
    // fps, 5 to 7 at 60 fps.
    EXPECT_NEAR((frames - landed) * s.dt, 0.1f, s.dt + 1e-4f) << "a short rest on the counter first";
    EXPECT_EQ(G::dc().GetMoney(), 150);
    EXPECT_EQ(s.StoredMoney(), 150) << "saved at once";
    EXPECT_EQ(s.counter->text, "150");
    coins.clear();  // they go at the end of this frame
    s.Frame();
    EXPECT_TRUE(s.Coins().empty());
  }
}

TEST(CoinFlyIn, EdgeCases) {
  struct Case {
    const char* name;
    const char* coin;
    int count;
    size_t made;
    bool atBurst;
    int errors;
  };
  const Case cases[] = {
      {"no coins", "UI/Coin", 0, 0, false, 0},           {"a negative count", "UI/Coin", -3, 0, false, 0},
      {"range 0", "UI/StillCoin", 4, 4, true, 0},        {"a template without FlyCoin", "UI/Plain", 3, 0, false, 1},
      {"a missing template", "UI/Gone", 3, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoinScene s;
    s.level->settings.flyCoinTemplate = sd::Prefab{c.coin};
    sd::LogCapture log;
    s.level->FlyCoins(70, c.count, kBurst);
    std::vector<FlyCoin*> coins = s.Coins();
    EXPECT_EQ(coins.size(), c.made);
    if (c.atBurst) {
      for (FlyCoin* coin : coins) EXPECT_EQ(coin->startPos, kBurst);
    }
    // 40 frames of 1/40 s make 1 s, time enough for the flight and the rest after it.
    for (int i = 0; i < 40; ++i) s.Frame();
    EXPECT_EQ(G::dc().GetMoney(), 70) << "the amount comes with or without coins";
    EXPECT_EQ(static_cast<int>(log.errors().size()), c.errors);
    // All the templates name their object "Coin", so this also finds a plain one that Coins()
    // would pass over for lack of the component.
    EXPECT_EQ(s.canvas->FindChild("Coin"), nullptr) << "nothing left behind";
  }
}

TEST(CoinFlyIn, TwoAtOnceEachAddTheirOwn) {
  CoinScene s;
  s.level->FlyCoins(50, 5, kBurst);
  s.Frame();
  // Starts one frame after the first, while those coins are still flying. Each fly-in must keep
  // its own amount: 50 + 150 = 200, where a shared one would lose the 50.
  s.level->FlyCoins(150, 5, kBurst);
  EXPECT_EQ(s.Coins().size(), 10u);
  for (int i = 0; i < 40; ++i) s.Frame();
  EXPECT_EQ(G::dc().GetMoney(), 200);
  EXPECT_EQ(s.StoredMoney(), 200);
}

TEST(CoinFlyIn, TheMoneyIsSavedBeforeTheNextLevelStart) {
  CoinScene s;
  s.Start();  // the first level start
  // Money saved beforehand shows that the reward is added to the stored sum: 30 + 50 = 80.
  G::dc().AddMoney(30);
  G::dc().Save();
  s.level->FlyCoins(50, 5, kBurst);
  // The win screen starts the next level 1 s after it started the fly-in.
  for (int i = 0; i < 40; ++i) s.Frame();
  s.host->BeginGame();
  EXPECT_EQ(G::dc().GetMoney(), 80);
  EXPECT_EQ(s.counter->text, "80");
}

TEST(CoinCounter, ShowsTheSavedMoneyShortAtEveryLevelStart) {
  struct Case {
    int money;
    const char* text;
  };
  // 1000 is still written in full while 1500 is shortened, so the short form doesn't begin at
  // exactly one thousand.
  const Case cases[] = {{0, "0"}, {1000, "1000"}, {1500, "1.5K"}, {2500000, "2.5M"}};
  for (const Case& c : cases) {
    CoinScene s;
    // Added and saved before the level starts, so the text checked below has to come from the
    // start itself.
    G::dc().AddMoney(c.money);
    G::dc().Save();
    s.Start();
    EXPECT_EQ(s.counter->text, c.text) << c.money;
  }
  CoinScene s;
  // Without a fly-in, AddMoney() has to update the counter and the store in the same call; no
  // frame is stepped before the checks.
  s.level->AddMoney(1500);
  EXPECT_EQ(s.counter->text, "1.5K");
  EXPECT_EQ(s.StoredMoney(), 1500);
  s.level->settings.coinText.reset();
  s.level->AddMoney(1);  // no counter in the scene: the money still counts
  EXPECT_EQ(s.StoredMoney(), 1501);
}

}  // namespace
