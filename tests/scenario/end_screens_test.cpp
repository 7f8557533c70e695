// The win, fail and debug screens of the shipped play scene: the delayed buttons, the paid
// rewards, the level numbers they write, and the tester's frozen screen. A granted rewarded
// video is the ad manager running its callbacks, as it does on the frame after a reward.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_account.h"
#include "ads/ads_manager.h"
#include "content_options.h"
#include "data/data_center.h"
#include "data/g.h"
#include "data/stored_keys.h"
#include "flow/fly_coin.h"
#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/paths.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/core/time.h"
#include "platform/render/texture.h"
#include "platform/services/analytics_service.h"
#include "platform/services/desktop_ad_service.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_table.h"
#include "player/charactor_controller.h"
#include "test_paths.h"
#include "ui/debug_corner.h"
#include "ui/debug_ui.h"
#include "ui/settings_ui.h"
#include "ui/ui_config.h"
#include "ui/ui_fail.h"
#include "ui/ui_game_win.h"
#include "ui/ui_manager.h"
#include "ui/ui_masico.h"
#include "flow/level_stage.h"

namespace {

// Keeps just the names of completed levels and drops start, ad and design events, so a test can
// compare the whole list, such as {"Level0"}, and notice a second completion event as well as a
// missing one.
class RecordingAnalytics : public sd::AnalyticsService {
 public:
  std::vector<std::string> completed;
  std::vector<std::string> builds{"test"};
  // Returns a reference, so the list has to be a member that lives as long as the recorder.
  std::vector<std::string>& buildList() override { return builds; }
  void Initialize() override {}
  bool initialized() const override { return true; }
  void ProgressionEvent(sd::ProgressionStatus s, const std::string& p) override {
    if (s == sd::ProgressionStatus::Complete) completed.push_back(p);
  }
  void AdEvent(sd::AdAction, sd::AdType, const std::string&, const std::string&) override {}
  void DesignEvent(const std::string&) override {}
};

// The play scene as shipped, simulated only, on a store of its own.
struct PlayScene {
  // Declared first and so destroyed last: the folder outlasts the engine and the store that use
  // it.
  test::ScratchDir data{"data"};
  // Read by the member initializer, before the constructor body redirects the data directory; the
  // destructor puts it back for the next test.
  std::string oldData = sd::DataDir();
  // The service holds on to this object from Install on, so it must stay alive until the
  // destructor body has uninstalled it.
  RecordingAnalytics analytics;
  std::unique_ptr<sd::Engine> engine;
  float dt;
  GameTackManager* level = nullptr;
  UIManager* ui = nullptr;
  UIGameWin* win = nullptr;
  UIFail* fail = nullptr;
  DebugUI* debug = nullptr;

  // The order matters: the store has to be open on the scratch folder before the engine and its
  // systems read from it, and the scene has to be loaded before its screens are looked up.
  // `frameDt` sets the step of each Frame, which lets the timing tests repeat at 20, 40 and 60
  // frames per second.
  explicit PlayScene(float frameDt = 1 / 40.0f) : dt(frameDt) {
    sd::SetDataDir(data.str());
    EXPECT_TRUE(sd::StoredSettings::Open(data.str()).ok());
    // The data centre outlives one scene within the test process. Without this a test would start
    // with the money an earlier one earned.
    G::dc().items.clear();
    engine = std::make_unique<sd::Engine>(test::ContentOptions());
    sd::SystemRegistry::CreateAll(*engine);
    EXPECT_EQ(engine->LoadSceneNow("PlayScene").error, "");
    // Steps once before the recorder goes in, so whatever the scene reports while it starts up is
    // not in `completed`.
    Frame();
    sd::AnalyticsService::Install(&analytics);  // over the program's own
    level = GameTackManager::Instance();
    ui = UIManager::Instance();
    sd::GameObject* canvas = sd::GameObject::Find("Canvas");
    win = canvas->FindChild("GameWin")->GetComponent<UIGameWin>();
    fail = canvas->FindChild("GameFail")->GetComponent<UIFail>();
    debug = canvas->FindChild("DeBUGUI")->GetComponent<DebugUI>();
  }
  ~PlayScene() {
    // The engine goes first, while the store is still open and the recorder still installed, since
    // tearing down the scene may use both.
    engine.reset();
    // This is static and a test may leave a video ungranted. A callback kept here would point into
    // a scene that is gone.
    AdsManager::successCallback.reset();
    // Time scale is global too, and a test may end with the debug screen still open and time
    // stopped at 0.
    sd::Time::SetTimeScale(1);
    sd::AnalyticsService::Uninstall(&analytics);
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
    sd::SetDataDir(oldData);
  }
  void Frame() { engine->Step(dt); }
  // Counts frames, not game time, so it goes on stepping while the time scale is 0. The 0.5 rounds
  // to the nearest frame: 0.35 s at 20 fps is 7 frames even if the division gives a hair less.
  void Run(float seconds) {
    for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i) Frame();
  }
  // The ad service granted the video asked for last.
  void GrantReward() {
    // Fails the test when no video has been asked for, so a grant cannot pass unnoticed as doing
    // nothing.
    ASSERT_TRUE(AdsManager::successCallback.has_value());
    // Copied out and cleared before the calls, so a callback that asks for another video does not
    // have its request wiped, and the same grant cannot be given twice.
    auto callbacks = *AdsManager::successCallback;
    AdsManager::successCallback.reset();
    for (auto& c : callbacks) c();
  }
  // A control below the canvas, shown or not.
  sd::Button* Button(const char* path) {
    return sd::GameObject::Find("Canvas")->FindChild(path)->GetComponent<sd::Button>();
  }
  // Looks at the direct children of the canvas alone, which is where flying coins are expected;
  // one nested deeper would not be counted.
  int Coins() const {
    int n = 0;
    sd::GameObject* canvas = sd::GameObject::Find("Canvas");
    for (size_t i = 0; i < canvas->childCount(); ++i) n += canvas->GetChild(i)->GetComponent<FlyCoin>() ? 1 : 0;
    return n;
  }
  // Gives -1 for a key never written, which tells it apart from a stored 0.
  int Stored(const char* key) const { return sd::StoredSettings::GetInt(key, -1); }
  std::string ArtName() const { return level->state().m_kLevelData ? level->state().m_kLevelData->gameObject().name() : ""; }
};

TEST(WinScreen, ShowsThePhotoOrNoPicture) {
  PlayScene s;
  auto tex = sd::Texture::Create(400, 400);
  // A crop of the texture, 300 by 300 starting at 50, 50, so the screen has to take a sprite and
  // not a bare texture.
  sd::Sprite photo = sd::Sprite::Create(tex, 50, 50, 300, 300, {0, 0});
  s.ui->xianshi(UIConfig::GameWinName, photo);
  EXPECT_EQ(s.win->m_Image->sprite.texture, tex);
  EXPECT_EQ(s.win->rewardText->text, "+50");
  EXPECT_FALSE(s.win->savePhoto->activeSelf()) << "a download is only offered in a page";
  s.ui->xianshi(UIConfig::GameWinName, {});  // shown again: a refresh keeps the photo
  EXPECT_EQ(s.win->m_Image->sprite.texture, tex);
  // Closed first, so that the next call is a new showing and not a refresh, which would keep the
  // photo.
  s.win->gameObject().SetActive(false);
  s.ui->xianshi(UIConfig::GameWinName, 42);
  EXPECT_FALSE(s.win->m_Image->sprite) << "data that is no picture clears it";
}

TEST(WinScreen, NoThanksWakesAfterItsFadeThenPaysAndStartsTheNextLevel) {
  // The button wakes about 4 s after the showing: 2 s of waiting, then the fade. The checks at 3.8
  // s and 4.15 s stand on either side of that with room for the coarsest frame, 0.05 s.
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    PlayScene s(1 / fps);
    sd::StoredSettings::SetInt(StoredKeys::Level, 1);  // as the win state left them
    sd::StoredSettings::SetInt(StoredKeys::GameArtLevel, 1);
    // The level just played is still 0 in memory while the store already says 1. The event must
    // therefore read "Level0", taken from memory, while the next level comes from the store: art
    // index 1 is "NewGameLv_2".
    test::LevelStage::state(*s.level).m_kCLevel = 0;
    s.ui->xianshi(UIConfig::GameWinName, {});
    sd::Button* noThanks = s.Button("GameWin/Panel/NoThanks");
    s.Run(3.8f);
    noThanks->Press();
    EXPECT_FALSE(s.win->paying()) << "not pressable while it fades in";
    EXPECT_LT(s.win->noThank->color.a, 1);
    s.Run(0.35f);
    EXPECT_TRUE(noThanks->IsInteractable());
    EXPECT_FLOAT_EQ(s.win->noThank->color.a, 1);
    noThanks->Press();
    EXPECT_EQ(s.Coins(), 5);
    // Checked before another frame runs: the event goes out with the press, not when the money
    // lands.
    EXPECT_EQ(s.analytics.completed, (std::vector<std::string>{"Level0"}));
    // The money must be in by 0.9 s with the screen still up; the 0.15 s below then carry the
    // clock to 1.05 s, past the moment the screen closes.
    s.Run(0.9f);
    EXPECT_EQ(G::dc().GetMoney(), 50);
    EXPECT_TRUE(s.win->gameObject().activeSelf());
    s.Run(0.15f);
    EXPECT_FALSE(s.win->gameObject().activeSelf()) << "gone 1 s after the coins set off";
    EXPECT_EQ(s.ArtName(), "NewGameLv_2") << "the next level has begun";
    EXPECT_EQ(s.level->GetGameState(), GameStatues::START);
  }
}

TEST(WinScreen, TripleAfterTheVideoPaysOnceEvenWithNoThanksPressedToo) {
  PlayScene s;
  // Set to something other than 0 so that the event name checked at the end, "Level3", shows which
  // level it was taken from.
  test::LevelStage::state(*s.level).m_kCLevel = 3;
  s.ui->xianshi(UIConfig::GameWinName, {});
  s.Button("GameWin/Panel/Triple")->Press();
  EXPECT_EQ(s.Coins(), 0) << "nothing before the video is watched";
  EXPECT_EQ(s.win->rewardText->text, "+50");
  s.GrantReward();
  EXPECT_EQ(s.Coins(), 5) << "5 coins for 150 as for 50";
  EXPECT_EQ(s.win->rewardText->text, "+150") << "the screen shows what is paid";
  // Longer than the 4 s the button needs to wake, so the press below does not come too early in
  // the showing.
  s.Run(4.5f);
  s.Button("GameWin/Panel/NoThanks")->Press();  // a reward is already on its way
  s.Run(1);
  // Three times 50 and nothing more: a second payment would make it 200.
  EXPECT_EQ(G::dc().GetMoney(), 150);
  EXPECT_EQ(s.analytics.completed, (std::vector<std::string>{"Level3"}));
}

TEST(WinScreen, TripleWithoutAVideoThenNoThanksSendsTheEventOnce) {
  PlayScene s;
  s.ui->xianshi(UIConfig::GameWinName, {});
  s.Button("GameWin/Panel/Triple")->Press();  // no ad service here: nothing plays
  // Pressing again without a video must neither pay nor send a second event; together with the
  // press on no, thanks, three presses leave one "Level0".
  s.Button("GameWin/Panel/Triple")->Press();
  s.Run(4.5f);
  s.Button("GameWin/Panel/NoThanks")->Press();
  // Runs past the 1 s after which the screen closes, so the next call opens a new showing with its
  // own payment and event.
  s.Run(1.1f);
  EXPECT_EQ(s.analytics.completed, (std::vector<std::string>{"Level0"}));
  EXPECT_EQ(G::dc().GetMoney(), 50);
  EXPECT_EQ(s.win->rewardText->text, "+50");
  // The next win is a level of its own, with its own event.
  s.ui->xianshi(UIConfig::GameWinName, {});
  s.Run(4.5f);
  s.Button("GameWin/Panel/NoThanks")->Press();
  EXPECT_EQ(s.analytics.completed.size(), 2u);
}

TEST(WinScreen, ARewardBelowTenFliesNoCoinsButCounts) {
  PlayScene s;
  // Has to be set before the screen is shown, because the label is written at the showing.
  s.win->m_iReward = 7;
  s.ui->xianshi(UIConfig::GameWinName, {});
  EXPECT_EQ(s.win->rewardText->text, "+7");
  s.Run(4.5f);
  s.Button("GameWin/Panel/NoThanks")->Press();
  // With no coin in flight the money cannot depend on one arriving: 7 must still be added to the
  // store's total.
  EXPECT_EQ(s.Coins(), 0);
  s.Run(0.8f);
  EXPECT_EQ(G::dc().GetMoney(), 7);
}

// Every way to the reward: it is paid once, and only to the showing that asked for it.
TEST(WinScreen, PaysOnceOnEveryPath) {
  // One way through the screen. `play` starts with the win screen just shown; the loop below then
  // runs 1.2 s more, enough for a payment under way to land, before it compares the money.
  struct Path {
    const char* name;
    std::function<void(PlayScene&)> play;
    int money;  // stored afterwards, from 0; the reward is 50
  };
  auto noThanks = [](PlayScene& s) { s.Button("GameWin/Panel/NoThanks")->Press(); };
  auto triple = [](PlayScene& s) { s.Button("GameWin/Panel/Triple")->Press(); };
  auto show = [](PlayScene& s) { s.ui->xianshi(UIConfig::GameWinName, {}); };
  auto hide = [](PlayScene& s) { s.win->gameObject().SetActive(false); };
  // The comma chains run left to right, so each row reads as a sequence. In the last row the
  // screen is hidden 0.2 s after the press, before its money is due, and the first 50 must still
  // arrive: 50 + 50 = 100. In the row above it the grant belongs to a showing that is over, so the
  // new one must not take it and the total stays 0.
  const Path paths[] = {
      {"no, thanks", [&](PlayScene& s) { s.Run(4.5f), noThanks(s); }, 50},
      {"no, thanks twice", [&](PlayScene& s) { s.Run(4.5f), noThanks(s), noThanks(s); }, 50},
      {"triple, the video granted", [&](PlayScene& s) { triple(s), s.GrantReward(); }, 150},
      {"triple, then no, thanks before the video ends",
       [&](PlayScene& s) { triple(s), s.Run(4.5f), noThanks(s), s.GrantReward(); }, 50},
      {"triple granted, then no, thanks", [&](PlayScene& s) { triple(s), s.GrantReward(), s.Run(4.5f), noThanks(s); },
       150},
      {"the video granted after the screen closed", [&](PlayScene& s) { triple(s), hide(s), s.GrantReward(); }, 0},
      {"the video granted to the next showing",
       [&](PlayScene& s) { triple(s), hide(s), show(s), s.GrantReward(); }, 0},
      {"each showing pays its own",
       [&](PlayScene& s) { s.Run(4.5f), noThanks(s), s.Run(0.2f), hide(s), show(s), s.Run(4.5f), noThanks(s); }, 100},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    // A new scene and store for each row, so that every amount counts from 0.
    PlayScene s;
    show(s);
    p.play(s);
    s.Run(1.2f);
    EXPECT_EQ(G::dc().GetMoney(), p.money);
  }
}

// A screen closed and shown again waits its whole delay from the second showing: the first
// showing's timer, still pending when the screen closed, neither fades the label in nor wakes
// the button.
TEST(EndScreens, AStaleTimerWakesNoButtonOnTheSecondShowing) {
  // The label is found through a function because it exists only once a scene does, while this
  // table is built before any.
  struct Screen {
    const char* name;
    const char* button;
    const sd::Text* (*label)(const PlayScene&);
  };
  const Screen screens[] = {
      {UIConfig::GameWinName, "GameWin/Panel/NoThanks", [](const PlayScene& s) -> const sd::Text* { return s.win->noThank.get(); }},
      {UIConfig::GameFailUIName, "GameFail/Panel/Retry", [](const PlayScene& s) -> const sd::Text* { return s.fail->retry.get(); }}};
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    for (const Screen& screen : screens) {
      SCOPED_TRACE(testing::Message() << screen.name << " at " << fps << " fps");
      PlayScene s(1 / fps);
      s.ui->xianshi(screen.name, {});
      // Counting from the first showing, its timer is due at 2 s. The second showing comes at 1 s,
      // so its own timer is due at 3 s and its button wakes at about 5 s. The checks fall at 2.9
      // s, 4.8 s and 5.15 s; a leftover first timer would already show in the label at the first
      // of them.
      s.Run(1);  // the first showing's timer has a second to go
      // The name the UI manager opens a screen by is also the name of its object under the canvas.
      sd::GameObject::Find("Canvas")->FindChild(screen.name)->SetActive(false);
      s.ui->xianshi(screen.name, {});
      sd::Button* button = s.Button(screen.button);
      const sd::Text* label = screen.label(s);
      ASSERT_TRUE(label);
      s.Run(1.9f);  // the first showing's timer went off 0.9 s ago
      EXPECT_FLOAT_EQ(label->color.a, 0) << "faded in by the first showing's timer";
      s.Run(1.9f);  // 4.8 s after the first showing, 3.8 s after the second
      EXPECT_FALSE(button->IsInteractable());
      EXPECT_LT(label->color.a, 1);
      s.Run(0.35f);
      EXPECT_TRUE(button->IsInteractable());
      EXPECT_FLOAT_EQ(label->color.a, 1);
    }
  }
}

TEST(FailScreen, RetryWakesAfterItsFadeAndKeepsTheLevels) {
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    PlayScene s(1 / fps);
    // Level and art level are both stored as 3, counted from 0, so a retry must bring back
    // "NewGameLv_4" and leave both numbers alone, where a skip would move them on.
    sd::StoredSettings::SetInt(StoredKeys::Level, 3);
    sd::StoredSettings::SetInt(StoredKeys::GameArtLevel, 3);
    s.ui->xianshi(UIConfig::GameFailUIName, {});
    sd::Button* retry = s.Button("GameFail/Panel/Retry");
    s.Run(3.8f);
    retry->Press();
    EXPECT_TRUE(s.fail->gameObject().activeSelf()) << "not pressable while it fades in";
    s.Run(0.35f);
    retry->Press();
    EXPECT_FALSE(s.fail->gameObject().activeSelf());
    EXPECT_EQ(s.Stored(StoredKeys::Level), 3);
    EXPECT_EQ(s.Stored(StoredKeys::GameArtLevel), 3);
    EXPECT_EQ(s.ArtName(), "NewGameLv_4") << "the same level again";
    EXPECT_EQ(s.level->state().m_kCLevel, 3);
  }
}

TEST(FailScreen, SkipAfterTheVideoAdvancesTheLevels) {
  struct Case {
    int level, artLevels, nextLevel, nextArt;
    const char* art;
  };
  // Level goes up by one without limit, while the art level is the new level modulo the number of
  // art levels: after level 4 of 5 comes 5, and 5 % 5 = 0 is the first art again; after level 2 of
  // 3 comes 3, and 3 % 3 = 0.
  const Case cases[] = {{4, 5, 5, 0, "NewGameLv_1"}, {0, 5, 1, 1, "NewGameLv_2"}, {2, 3, 3, 0, "NewGameLv_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Level " << c.level << " of " << c.artLevels);
    PlayScene s;
    s.level->settings.m_iSceneLvCount = c.artLevels;
    // The art level is left unwritten, so the next art can only be worked out from Level.
    sd::StoredSettings::SetInt(StoredKeys::Level, c.level);
    s.ui->xianshi(UIConfig::GameFailUIName, {});
    s.Button("GameFail/Panel/Skip")->Press();
    EXPECT_TRUE(s.fail->gameObject().activeSelf()) << "nothing before the video is watched";
    EXPECT_EQ(s.Stored(StoredKeys::Level), c.level);
    s.GrantReward();
    EXPECT_FALSE(s.fail->gameObject().activeSelf());
    EXPECT_EQ(s.Stored(StoredKeys::Level), c.nextLevel);
    EXPECT_EQ(s.Stored(StoredKeys::GameArtLevel), c.nextArt);
    EXPECT_EQ(s.ArtName(), c.art);
    // The skip itself must flush the store and not leave that to a later save or to the normal
    // quit.
    EXPECT_FALSE(sd::StoredSettings::dirty()) << "written at once";
  }
}

// The screen says what ended the level: three grabs by the guards, or a fall.
TEST(FailScreen, NamesTheGuardsOrTheFall) {
  PlayScene s;
  sd::Text* title = sd::GameObject::Find("Canvas")->FindChild("GameFail/Panel/Title")->GetComponent<sd::Text>();
  sd::Text* hint = sd::GameObject::Find("Canvas")->FindChild("GameFail/Panel/Hint")->GetComponent<sd::Text>();
  // Opened directly with the runner alive. The screen picks its cause from the runner's state, and
  // one that is not dead counts as fallen.
  s.ui->xianshi(UIConfig::GameFailUIName, {});  // the runner is up: it fell
  EXPECT_EQ(title->text, s.fail->fellTitle);
  EXPECT_EQ(hint->text, s.fail->fellHint);
  s.fail->gameObject().SetActive(false);

  CharactorController* runner = s.level->GetMainPlayer();
  ASSERT_NE(runner, nullptr);
  sd::GameObject* guard = sd::GameObject::Create("Guard");
  // The number of grabs comes from the runner's own setting, so the test still kills it if that
  // limit is tuned.
  for (int i = 0; i < runner->m_FailPullDownCount; ++i) runner->PullEffectiveBody(*guard);
  ASSERT_TRUE(runner->IsDead());
  // Nobody opens the screen by hand this time: these 4 s let the game flow notice the dead runner
  // and show it.
  s.Run(4);
  ASSERT_TRUE(s.fail->gameObject().activeSelf()) << "the grabs ended the level";
  // The fall texts replaced the labels' own a moment ago; these must be back, not left over from
  // the first showing.
  EXPECT_EQ(title->text, "Caught!");
  EXPECT_EQ(hint->text, "The guards got you this time.");
}

// The labels' keys come back with the guards: a fall and then a catch, both in Chinese.
TEST(FailScreen, NamesTheCauseInTheLanguageChosen) {
  PlayScene s;
  // Set before the first showing, since both texts are looked up as the screen opens.
  sd::TextTable::SetLanguage("zh");
  sd::Text* title = sd::GameObject::Find("Canvas")->FindChild("GameFail/Panel/Title")->GetComponent<sd::Text>();
  sd::Text* hint = sd::GameObject::Find("Canvas")->FindChild("GameFail/Panel/Hint")->GetComponent<sd::Text>();
  s.ui->xianshi(UIConfig::GameFailUIName, {});
  EXPECT_EQ(title->text, "掉下去了！");
  EXPECT_EQ(hint->text, "这次没踩到路。");
  s.fail->gameObject().SetActive(false);
  CharactorController* runner = s.level->GetMainPlayer();
  ASSERT_NE(runner, nullptr);
  sd::GameObject* guard = sd::GameObject::Create("Guard");
  for (int i = 0; i < runner->m_FailPullDownCount; ++i) runner->PullEffectiveBody(*guard);
  s.Run(4);
  ASSERT_TRUE(s.fail->gameObject().activeSelf());
  EXPECT_EQ(title->text, "被抓住了！");
  EXPECT_EQ(hint->text, "这次被守卫抓住了。");
  sd::TextTable::SetLanguage("en");
  // Rebuilt by hand because no frame runs between the switch and the check.
  title->Rebuild(1);
  EXPECT_EQ(title->text, "Caught!") << "and it follows the switch while it shows";
  // The language table is shared by the whole process; without the reset later tests would inherit
  // the choice made here.
  sd::TextTable::Reset();
}

TEST(FailScreen, AVideoGrantedAfterARetrySkipsNothing) {
  PlayScene s;
  s.ui->xianshi(UIConfig::GameFailUIName, {});
  s.Button("GameFail/Panel/Skip")->Press();
  // Waits out the fade so that the retry press counts. The retry then closes the screen with the
  // skip's callback still pending, and the grant must find nothing left to skip.
  s.Run(4.5f);
  s.Button("GameFail/Panel/Retry")->Press();
  s.GrantReward();
  EXPECT_EQ(s.Stored(StoredKeys::Level), -1) << "never written";
}

TEST(DebugScreen, OpensOnlyWhenAllowedAndFreezesTheGame) {
  PlayScene s;
  test::LevelStage::state(*s.level).m_bShowDebug = false;
  s.ui->ShowDebugUI();
  EXPECT_FALSE(s.debug->gameObject().activeSelf());
  EXPECT_EQ(sd::Time::timeScale(), 1);
  test::LevelStage::state(*s.level).m_bShowDebug = true;
  // Stored after the scene has loaded its first art, so the two disagree. Opening the screen must
  // set the list to entry 3 without acting as a choice, which would restart the game on
  // "NewGameLv_4"; the art name is checked for that below.
  sd::StoredSettings::SetInt(StoredKeys::GameArtLevel, 3);
  s.ui->ShowDebugUI();
  ASSERT_TRUE(s.debug->gameObject().activeSelf());
  EXPECT_EQ(sd::Time::timeScale(), 0);
  std::vector<std::string> options, counted;
  for (const auto& o : s.debug->m_GameLv->options) options.push_back(o.text);
  // The entries count from 1 while the stored value counts from 0, so stored art level 3 is the
  // entry "关卡 4".
  for (int n = 1; n <= s.level->settings.m_iSceneLvCount; ++n) counted.push_back("关卡 " + std::to_string(n));
  EXPECT_EQ(options, counted) << "one choice for every art level the play scene counts";
  EXPECT_EQ(s.debug->m_GameLv->value(), 3) << "the stored art level, not chosen again";
  EXPECT_EQ(s.ArtName(), "NewGameLv_1");
  s.Button("DeBUGUI/Panel/Close")->Press();
  EXPECT_FALSE(s.debug->gameObject().activeSelf());
  EXPECT_EQ(sd::Time::timeScale(), 1);
}

TEST(DebugScreen, AnArtLevelChoiceRestartsOnItAndKeepsTheLevel) {
  PlayScene s;
  sd::StoredSettings::SetInt(StoredKeys::Level, 6);
  test::LevelStage::state(*s.level).m_bShowDebug = true;
  s.ui->ShowDebugUI();
  // Counts as a choice by the tester: index 2 is stored, the screen closes, time runs again and
  // the third art loads. Level stays 6, since the art shown and the level number are kept apart.
  s.debug->m_GameLv->SetValue(2);  // the third entry
  EXPECT_EQ(s.Stored(StoredKeys::GameArtLevel), 2);
  EXPECT_FALSE(s.debug->gameObject().activeSelf());
  EXPECT_EQ(sd::Time::timeScale(), 1);
  EXPECT_EQ(s.ArtName(), "NewGameLv_3");
  EXPECT_EQ(s.Stored(StoredKeys::Level), 6);
  EXPECT_EQ(s.level->state().m_kCLevel, 6);
}

TEST(DebugScreen, AMarkerChoiceSwitchesTheMarkerAndStaysFrozen) {
  PlayScene s;
  test::LevelStage::state(*s.level).m_bShowDebug = true;
  s.ui->ShowDebugUI();
  // Unlike an art level choice this one restarts nothing, so the screen stays open and time stays
  // at 0. The stored index is also the index into the marker's own list.
  s.debug->m_Masicotype->SetValue(2);
  EXPECT_EQ(s.Stored(StoredKeys::MasicoType), 2);
  EXPECT_TRUE(s.debug->gameObject().activeSelf());
  EXPECT_EQ(sd::Time::timeScale(), 0);
  auto* marker = sd::GameObject::Find("Canvas")->FindChild("UIMasico")->GetComponent<UIMasico>();
  EXPECT_EQ(marker->currentMasico(), marker->m_MasicoType[2].get());
}

TEST(DebugScreen, WithoutArtLevelsTheListStaysAsItWas) {
  PlayScene s;
  // With no art levels to list, filling must leave the single entry in place and not empty the
  // list.
  s.level->settings.m_iSceneLvCount = 0;
  s.debug->SetGameLv();
  ASSERT_EQ(s.debug->m_GameLv->options.size(), 1u);
  EXPECT_EQ(s.debug->m_GameLv->options[0].text, "关卡 1");
}

TEST(DebugScreen, ALongPressOnTheCoinCounterOpensIt) {
  PlayScene s;
  test::LevelStage::state(*s.level).m_bShowDebug = true;
  auto* corner = sd::GameObject::Find("Canvas")->FindChild("CoinCounter")->GetComponent<DebugCorner>();
  ASSERT_NE(corner, nullptr);
  // Held for 1 s, let go, then left for another second. A timer that ignored the release would
  // have run 2 s by the check, longer than the 1.6 s that opens the screen below.
  corner->OnPointerDown({});
  s.Run(1.0f);
  corner->OnPointerUp({});
  s.Run(1.0f);
  EXPECT_FALSE(s.debug->gameObject().activeSelf()) << "a short press is no long press";
  corner->OnPointerDown({});
  s.Run(1.6f);
  EXPECT_TRUE(s.debug->gameObject().activeSelf());
  EXPECT_EQ(sd::Time::timeScale(), 0);
}

}  // namespace

namespace {

// The settings panel, the debug screen and an ad each hold game time while they show, in
// any order: time runs again only once the last of them is gone, and the ad manager holds
// back a due interstitial as long as one of them is up.
TEST(TimeHolds, GameTimeRunsOnlyWhenEveryScreenThatStopsItHasClosed) {
  // The things that can stop or release game time; the switch in the loop turns each into the call
  // that does it.
  enum Step { OpenSettings, CloseSettings, OpenDebug, CloseDebug, ShowAd, CloseAd };
  struct Case {
    const char* name;
    std::vector<std::pair<Step, bool>> steps;  // each step, and whether time stands still after it
  };
  // The last two rows show that a hold belongs to a screen and is not a count of calls: showing
  // the settings twice needs one close, and closing what is not open must not release or upset
  // anything.
  const Case cases[] = {
      {"the debug screen closed over the settings",
       {{OpenSettings, true}, {OpenDebug, true}, {CloseDebug, true}, {CloseSettings, false}}},
      {"the settings closed over the debug screen",
       {{OpenDebug, true}, {OpenSettings, true}, {CloseSettings, true}, {CloseDebug, false}}},
      {"both closed in the order they opened",
       {{OpenSettings, true}, {OpenDebug, true}, {CloseSettings, true}, {CloseDebug, false}}},
      {"an ad over the settings", {{OpenSettings, true}, {ShowAd, true}, {CloseAd, true}, {CloseSettings, false}}},
      {"the settings closed while an ad shows",
       {{ShowAd, true}, {OpenSettings, true}, {CloseSettings, true}, {CloseAd, false}}},
      {"a screen shown twice is closed once", {{OpenSettings, true}, {OpenSettings, true}, {CloseSettings, false}}},
      {"a close with nothing open", {{CloseDebug, false}, {CloseSettings, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayScene s;
    test::LevelStage::state(*s.level).m_bShowDebug = true;
    auto* settings = sd::GameObject::Find("Canvas")->FindChild("UISettings")->GetComponent<SettingsUI>();
    // The overlay with its close button belongs to the desktop service, not to the general
    // interface, hence the cast.
    auto* ads = dynamic_cast<sd::DesktopAdService*>(&sd::AdService::Get());
    ASSERT_NE(ads, nullptr);
    // The play scene alone: the start-up scene would have started the service.
    if (!ads->initialized()) ads->Initialize(AdAccount::kBuiltInAppId, AdAccount::kBuiltInAppKey);
    AdsManager* manager = AdsManager::Instance();
    // Just past the 30 s of play after which an interstitial is due. The call finds none loaded
    // and so requests one; the counter then goes back to 0 so that none appears by itself while
    // the 2 s of loading pass.
    manager->InterstitialAdTime = 31;
    s.level->ShowInterstitialVideo("Interstitial");  // nothing loaded yet: asks for one
    manager->InterstitialAdTime = 0;
    s.Run(2);
    ASSERT_TRUE(ads->IsInterstitialReady(manager->adsInterstitialId));
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "step " << i);
      switch (c.steps[i].first) {
        case OpenSettings: settings->Show(); break;
        case CloseSettings: settings->Hide(); break;
        case OpenDebug: s.ui->ShowDebugUI(); break;
        case CloseDebug: s.debug->CloseDebugUI(); break;
        case ShowAd:
          manager->InterstitialAdTime = 31;
          s.level->ShowInterstitialVideo("Retry_Interstitial");
          break;
        case CloseAd: ads->adOverlay()->close->Press(); break;
      }
      // Makes sure the ad really is up, or the time checks after it would prove nothing about ads.
      if (c.steps[i].first == ShowAd) {
        ASSERT_NE(ads->adOverlay(), nullptr);
      }
      // Compares the game clock itself across half a second of frames as well as the scale. A
      // stopped clock adds nothing, so the two doubles must be exactly equal.
      const double before = sd::Time::timeAsDouble();
      s.Run(0.5f);
      const bool still = sd::Time::timeAsDouble() == before;
      EXPECT_EQ(still, c.steps[i].second);
      EXPECT_EQ(sd::Time::timeScale() == 0, c.steps[i].second);
    }
    // A timed interstitial that is due shows at this break only when nothing holds the game.
    const bool held = c.steps.back().second;
    if (ads->adOverlay()) ads->adOverlay()->close->Press();
    ASSERT_EQ(s.level->GetGameState(), GameStatues::START);
    // A case that showed an ad has used up the loaded one, so another is requested here. The
    // counter is zeroed again to keep it from showing before the check.
    if (!ads->IsInterstitialReady(manager->adsInterstitialId)) {
      manager->InterstitialAdTime = 31;
      s.level->ShowInterstitialVideo("Interstitial");  // closed early: asks for the next one
      manager->InterstitialAdTime = 0;
    }
    // Waits for the load, at most 200 frames or 5 s at the default step, so a load that never
    // finishes fails the assertion below and does not hang.
    for (int i = 0; i < 200 && !ads->IsInterstitialReady(manager->adsInterstitialId); ++i) s.Frame();
    ASSERT_TRUE(ads->IsInterstitialReady(manager->adsInterstitialId));
    manager->InterstitialAdTime = 31;
    // One frame with the counter past 30 and no call to show anything: the ad manager has to
    // decide by itself.
    s.Frame();
    // Each row listed ends with time running, so `held` is false and the due ad must appear. A row
    // ending with a screen still open would expect none.
    EXPECT_EQ(ads->adOverlay() != nullptr, !held);
  }
}

}  // namespace
