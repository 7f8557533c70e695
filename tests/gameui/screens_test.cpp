// The in-game screens: heads-up display labels and its bar that never goes back, the
// marker variants, the start prompt's pulse, and the debug screen gate.
#include <gtest/gtest.h>

#include "data/data_center.h"
#include "data/g.h"
#include "flow/game_tack_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "probe_screen.h"
#include "ui/masico_follow.h"
#include "ui/top_view_ui.h"
#include "ui/ui_begin.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"
#include "ui/ui_masico.h"
#include "flow/level_stage.h"

namespace {

// The engine is declared first, so it exists before the tween system and the objects, and is
// destroyed after the other members. The pointers are borrowed; nothing here deletes through them.
struct Screens {
  sd::Engine engine;
  sd::TweenSystem* tweens = engine.AddSystem(std::make_unique<sd::TweenSystem>());
  sd::GameObject* canvas = sd::GameObject::Create("Canvas");
  UIManager* ui = canvas->AddComponent<UIManager>();
  Screens() {
    // Stored settings and the data center outlive a test, so levels, variants or money left by an
    // earlier one would change what the screens show.
    sd::StoredSettings::DeleteAll();
    G::dc().items.clear();
  }
  ~Screens() { sd::StoredSettings::DeleteAll(); }

  // A hidden screen of type T under the canvas, registered with the manager.
  template <class T>
  T* Add(const char* name) {
    auto* go = sd::GameObject::Create(name, canvas);
    // Hidden before the component is added, so that the manager's first show is a real entry and
    // not a refresh of a screen already showing.
    go->SetActive(false);
    T* s = go->AddComponent<T>();
    // The manager finds a screen by going through this list and asking its name, so a screen left
    // out of it cannot be shown.
    ui->m_kCreateBaseUIList.push_back(s);
    return s;
  }
  template <class E>
  E* Element(sd::GameObject* parent, const char* name) {
    // Unlike Add, this leaves the object active and unknown to the manager: it is a part of a
    // screen, shown and hidden with its parent.
    auto* go = sd::GameObject::Create(name, parent);
    go->AddComponent<sd::RectTransform>();
    return go->AddComponent<E>();
  }
};

// Members are built in order: the screen needs `s`, and the elements need the screen as their
// parent. The constructor then does the wiring that a scene would otherwise supply.
struct TopView {
  Screens s;
  TopViewUI* top = s.Add<TopViewUI>("TopView");
  sd::Image* bar = s.Element<sd::Image>(&top->gameObject(), "Bar");
  sd::Text* level = s.Element<sd::Text>(&top->gameObject(), "Level");
  sd::Text* money = s.Element<sd::Text>(&top->gameObject(), "Money");
  sd::Text* cur = s.Element<sd::Text>(&top->gameObject(), "Cur");
  sd::Text* next = s.Element<sd::Text>(&top->gameObject(), "Next");
  TopView() {
    top->m_runValueImage = bar;
    top->m_levelText = level;
    top->m_MoneyText = money;
    top->m_cLevelText = cur;
    top->m_nLevelText = next;
  }
};

TEST(TopViewUI, LabelsShowTheStoredLevelPlusOneAndTwoAndTheMoney) {
  struct Case {
    int stored;
    const char *level, *cur, *next;
  };
  // The labels need arithmetic wider than 32 bits: 2147483647 + 1 and + 2 do not fit an int. A
  // count of -3 is treated as 0, giving 1 and 2.
  for (Case c : {Case{0, "Level 1", "1", "2"}, Case{9, "Level 10", "10", "11"},
                 Case{2147483647, "Level 2147483648", "2147483648", "2147483649"},
                 Case{-3, "Level 1", "1", "2"}}) {  // a hand-edited negative count: none done
    // A new fixture for each case clears the money, so the 350 added below is the whole amount and
    // does not pile up over the cases.
    TopView t;
    sd::StoredSettings::SetInt("Level", c.stored);
    G::dc().AddMoney(350);
    t.s.ui->xianshi(UIConfig::TopViewUIName);
    EXPECT_EQ(t.level->text, c.level);
    EXPECT_EQ(t.cur->text, c.cur);
    EXPECT_EQ(t.next->text, c.next);
    EXPECT_EQ(t.money->text, "350");
    EXPECT_EQ(t.top->GetName(), "TopView");
  }
}

TEST(TopViewUI, TheBarNeverGoesBackUntilTheNextEntry) {
  TopView t;
  // A leftover value, so that the 0 expected after the entry proves a reset and not just an
  // untouched bar.
  t.bar->fillAmount = 0.7f;
  t.s.ui->xianshi(UIConfig::TopViewUIName);
  EXPECT_FLOAT_EQ(t.bar->fillAmount, 0) << "every entry starts with an empty bar";
  // 0.2 and 0.5 raise the bar; 0.4 is below what is already shown and is ignored.
  for (float v : {0.2f, 0.5f, 0.4f}) t.top->RefreshRunValue(v);
  EXPECT_FLOAT_EQ(t.bar->fillAmount, 0.5f);
  // Values above 1 are stored as they come, without clamping.
  t.top->RefreshRunValue(1.3f);
  EXPECT_FLOAT_EQ(t.bar->fillAmount, 1.3f) << "the image shows it as a full bar";
  // Leaving and entering again is what lets the bar drop; a smaller progress value would not do
  // it.
  t.s.ui->guanbi(UIConfig::TopViewUIName);
  t.s.ui->xianshi(UIConfig::TopViewUIName);
  EXPECT_FLOAT_EQ(t.bar->fillAmount, 0);
}

TEST(TopViewUI, ManagerDropsTheFirstProgressThenForwards) {
  TopView t;
  t.s.ui->xianshi(UIConfig::TopViewUIName);
  // The manager has no display cached yet. This call looks it up and stores it, and the 0.3 itself
  // is lost.
  t.s.ui->RefreshRunValue(0.3f);
  EXPECT_FLOAT_EQ(t.bar->fillAmount, 0) << "the first call only caches the display";
  EXPECT_EQ(t.s.ui->m_kTopViewUI.get(), t.top);
  t.s.ui->RefreshRunValue(0.4f);
  EXPECT_FLOAT_EQ(t.bar->fillAmount, 0.4f);
  // Forwarding does not get round the display's own rule: 0.1 is below 0.4, so the bar stays.
  t.s.ui->RefreshRunValue(0.1f);
  EXPECT_FLOAT_EQ(t.bar->fillAmount, 0.4f);
}

TEST(UIManager, ProgressWithoutADisplayDoesNothing) {
  Screens s;
  test::AddScreen(*s.ui, s.canvas, "TopView", UIBaseType::Normal);  // answers the name, is no display
  // Two calls, because the first takes the lookup path and the second would forward to a cached
  // display. Neither may take the probe for a TopViewUI.
  s.ui->RefreshRunValue(0.3f);
  s.ui->RefreshRunValue(0.4f);
  EXPECT_FALSE(s.ui->m_kTopViewUI);
}

// `variants` is a second list of the same objects, so a test can empty the screen's own list and
// still see what is showing. The position in it is the stored index: Star 0, Heart 1, Crown 2.
struct Marker {
  Screens s;
  UIMasico* screen = s.Add<UIMasico>("UIMasico");
  MasicoFollow* follow = screen->gameObject().AddComponent<MasicoFollow>();
  std::vector<sd::GameObject*> variants;
  Marker() {
    // Starts disabled, so a test that finds it enabled knows the screen did it.
    follow->SetEnabled(false);
    for (const char* n : {"Star", "Heart", "Crown"}) {
      auto* go = sd::GameObject::Create(n, &screen->gameObject());
      go->AddComponent<sd::RectTransform>();
      go->SetActive(false);
      variants.push_back(go);
      screen->m_MasicoType.push_back(go);
    }
    screen->m_masicoFollow = follow;
    screen->m_kBaseType = UIBaseType::Temp;  // ignored: the marker screen is always resident
  }
  std::vector<bool> Shown() const {
    std::vector<bool> v;
    for (auto* g : variants) v.push_back(g->activeSelf());
    return v;
  }
};

TEST(UIMasico, SwitchesToTheStoredVariantAndHasItFollowed) {
  Marker m;
  // Nothing is stored yet, so the default index 0 shows the Star.
  m.s.ui->xianshi(UIConfig::UIMasicoName);
  EXPECT_EQ(m.Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(m.s.ui->m_kResidentBaseDict.count("UIMasico"), 1u);
  sd::StoredSettings::SetInt("MasicoType", 2);
  m.s.ui->xianshi(UIConfig::UIMasicoName);  // showing: refreshes in place
  EXPECT_EQ(m.Shown(), (std::vector<bool>{false, false, true}));
  // The follower is handed the RectTransform of the chosen variant, not that of the screen, so it
  // must change with each switch.
  EXPECT_EQ(m.follow->m_masico.get(), m.variants[2]->GetComponent<sd::RectTransform>());
  EXPECT_TRUE(m.follow->enabled());
}

// A stored index outside the list is unreadable: one error line, and the default shows.
TEST(UIMasico, AnIndexOutsideTheListIsDroppedForTheDefault) {
  // 3 is the first index past the three variants and -1 the last before them; 40 and the smallest
  // int lie far outside.
  for (int bad : {3, 40, -1, INT32_MIN}) {
    Marker m;
    // Shows the Heart first. The Star seen later is then a real switch to the default, and not a
    // variant that was showing all along.
    sd::StoredSettings::SetInt("MasicoType", 1);
    m.s.ui->xianshi(UIConfig::UIMasicoName);
    sd::StoredSettings::SetInt("MasicoType", bad);
    sd::LogCapture log;
    // Shown twice with one error expected: the first show reports the bad value and drops it, so
    // the second finds nothing to report.
    m.s.ui->xianshi(UIConfig::UIMasicoName);
    m.s.ui->xianshi(UIConfig::UIMasicoName);
    EXPECT_EQ(m.Shown(), (std::vector<bool>{true, false, false})) << bad;
    EXPECT_EQ(m.screen->currentMasico(), m.variants[0]) << bad;
    ASSERT_EQ(log.errors().size(), 1u) << bad;
    EXPECT_NE(log.errors()[0].find("int \"MasicoType\" is " + std::to_string(bad) + ", not from 0 to 2 (default used)"),
              std::string::npos)
        << log.errors()[0];
  }
}

TEST(UIMasico, NoVariantYetShowsNothingAndFollowsNothing) {
  Marker m;
  m.screen->m_MasicoType.clear();
  // With an empty list no index could be valid, so the range check must not run, or it would blame
  // the stored 5.
  sd::StoredSettings::SetInt("MasicoType", 5);
  sd::LogCapture log;
  m.s.ui->xianshi(UIConfig::UIMasicoName);
  EXPECT_EQ(m.Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(m.follow->enabled());
  EXPECT_FALSE(m.follow->m_masico);
  EXPECT_TRUE(log.errors().empty()) << "the list is the content's; the stored value is not at fault";
}

TEST(UIBegin, ShowsItselfAndPulsesOnePromptWithoutStacking) {
  Screens s;
  UIBegin* begin = s.Add<UIBegin>("GameBegin");
  auto* prompt = sd::GameObject::Create("Prompt", &begin->gameObject());
  begin->m_text = prompt;
  // Called directly on a hidden screen, without the manager, so it is OnEnter itself that must
  // make the object active.
  begin->OnEnter({});
  EXPECT_TRUE(begin->gameObject().activeInHierarchy());
  float smallest = 1;
  for (int i = 0; i < 100; ++i) {  // 2.5 s: more than one loop each way
    s.engine.Step(1 / 40.f);
    // Keeps the smallest scale seen, because the pulse goes both ways and the last frame may catch
    // the prompt near full size.
    smallest = std::min(smallest, prompt->transform().localScale().x);
  }
  EXPECT_LT(smallest, 0.85f) << "the prompt pulses towards 0.8";
  EXPECT_EQ(s.tweens->liveCount(), 1u) << "endless";
  s.ui->xianshi(UIConfig::StartUIName);  // showing: a refresh starts nothing
  // Hides the object without OnExit, so the earlier pulse is still alive when the next show counts
  // as a new entry. That entry must end the old pulse and start from scale 1; starting from a size
  // caught mid-pulse would make the prompt shrink over repeated entries.
  begin->gameObject().SetActive(false);
  s.ui->xianshi(UIConfig::StartUIName);
  EXPECT_EQ(s.tweens->liveCount(), 1u) << "a new entry replaces the earlier pulse";
  EXPECT_FLOAT_EQ(prompt->transform().localScale().x, 1) << "from the prompt's rest size";
  begin->OnExit();
  EXPECT_FALSE(begin->gameObject().activeSelf());
  EXPECT_EQ(begin->GetName(), "GameBegin");
}

TEST(UIBegin, NamesTheLevelAboutToBePlayed) {
  // The stored number counts finished levels, so the one about to be played is one higher: 0 gives
  // "Level 1" and 4 gives "Level 5".
  for (auto [stored, want] : {std::pair{0, "Level 1"}, std::pair{4, "Level 5"}}) {
    Screens s;
    UIBegin* begin = s.Add<UIBegin>("GameBegin");
    sd::Text* label = s.Element<sd::Text>(&begin->gameObject(), "LevelName");
    begin->m_levelText = label;
    sd::StoredSettings::SetInt("Level", stored);
    s.ui->xianshi(UIConfig::StartUIName);
    EXPECT_EQ(label->text, want);
  }
  // `m_levelText` stays unset here, so entering the screen must cope with a missing label.
  Screens s;  // without the label the prompt still shows
  UIBegin* begin = s.Add<UIBegin>("GameBegin");
  s.ui->xianshi(UIConfig::StartUIName);
  EXPECT_TRUE(begin->gameObject().activeSelf());
}

// The time scale is static and would stay at 0 for later tests once the debug screen has frozen
// it, so the destructor sets it back to 1.
struct DebugGate {
  Screens s;
  GameTackManager* level = sd::GameObject::Create("GameTack")->AddComponent<GameTackManager>();
  ~DebugGate() { sd::Time::SetTimeScale(1); }
};

TEST(UIManager, DebugScreenOpensAndFreezesTimeOnlyWhenAllowed) {
  DebugGate g;
  test::ProbeScreen* debug = test::AddScreen(*g.s.ui, g.s.canvas, "DeBUGUI", UIBaseType::Normal);
  // A new level manager does not allow the debug screen, so this request must change neither the
  // screen nor the time.
  g.s.ui->ShowDebugUI();
  EXPECT_FALSE(debug->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1);
  // The permission lives in the level's state, not in the UI manager, and is read again on each
  // request: the same call now goes through.
  test::LevelStage::state(*g.level).m_bShowDebug = true;
  g.s.ui->ShowDebugUI();
  EXPECT_TRUE(debug->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 0);
}

TEST(UIManager, DebugRequestWithoutADebugScreenNeverFreezesTime) {
  DebugGate g;
  // Debugging is allowed but no such screen is registered. That separates the two conditions: time
  // may stop just when a screen really opened, not as soon as the permission is there.
  test::LevelStage::state(*g.level).m_bShowDebug = true;
  sd::LogCapture log;
  g.s.ui->ShowDebugUI();
  EXPECT_TRUE(log.Contains("UIManager==>OnShow,not findUI->_uiName==DeBUGUI"));
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1) << "nothing could unfreeze it";
}

}  // namespace
