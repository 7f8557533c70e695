// The game's two languages: which one a player meets first (the stored choice, else the
// system's), the settings switch that stores it, labels that follow it, and the text table
// that holds every text.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "platform/ui/text.h"
#include "platform/ui/text_table.h"
#include "ui/game_texts.h"
#include "ui/language.h"
#include "ui/settings_ui.h"
#include "ui/ui_manager.h"
#include "ui_scene.h"

namespace {

// An empty `stored` stands for no stored choice. An empty `chosen` is the answer expected when
// nothing is offered, even with a choice stored.
struct ChoiceCase {
  const char* name;
  const char* stored;
  std::vector<std::string> locales;
  std::vector<std::string> offered;
  const char* chosen;
};

TEST(Language, TheStoredChoiceWinsThenTheSystemsFirstOfferedLanguage) {
  // The order matters: where neither the stored choice nor a locale matches, the first offered
  // entry is the answer, so these cases fall back to "en", and the case that offers "zh" first
  // falls back to "zh".
  const std::vector<std::string> both{"en", "zh"};
  // The player's locales are tried in their own order, not the table's: with fr_FR, de, zh_CN,
  // en_US the first two match nothing, zh_CN gives "zh", and en_US is not reached.
  const ChoiceCase cases[] = {
      {"a Chinese system", "", {"zh_CN"}, both, "zh"},
      {"an English system", "", {"en_GB", "zh_CN"}, both, "en"},
      {"Taiwan reads the simplified table", "", {"zh_TW"}, both, "zh"},
      {"the first language the table has", "", {"fr_FR", "de", "zh_CN", "en_US"}, both, "zh"},
      {"dashes and case", "", {"ZH-Hans-CN"}, both, "zh"},
      {"a system that says nothing", "", {}, both, "en"},
      {"only languages the table lacks", "", {"fr_FR", "ja"}, both, "en"},
      {"the player's choice over the system", "zh", {"en_US"}, both, "zh"},
      {"the player's choice back to English", "en", {"zh_CN"}, both, "en"},
      {"a stored choice the table lacks", "klingon", {"zh_CN"}, both, "zh"},
      {"a table whose first is Chinese", "", {"fr"}, {"zh", "en"}, "zh"},
      {"no table", "zh", {"zh_CN"}, {}, ""},
  };
  for (const ChoiceCase& c : cases)
    EXPECT_EQ(language::Choose(c.stored, c.locales, c.offered), c.chosen) << c.name;
}

// The table and its current language are static, so a language set in one test would carry over to
// the next. Resetting on both sides gives the test a fresh table and leaves one behind.
struct TableScene : test::UiScene {
  TableScene() { sd::TextTable::Reset(); }
  ~TableScene() { sd::TextTable::Reset(); }
};

TEST(TextTable, ShipsBothLanguagesAndFormatsTheLevelNumber) {
  TableScene s;
  EXPECT_EQ(sd::TextTable::Languages(), (std::vector<std::string>{"en", "zh"}));
  EXPECT_EQ(sd::TextTable::Language(), "en") << "the table's first until one is chosen";
  // The "?" fallback differs from the real text, so a missing key would show up here as a failure.
  EXPECT_EQ(sd::TextTable::Get(GameTexts::NoAds.key, "?"), "No ads now, try later :(");
  sd::TextTable::SetLanguage("zh");
  EXPECT_EQ(sd::TextTable::Format(GameTexts::LevelN.key, "?", {{"n", "12"}}), "第 12 关");
  // The table has no "x", so the second argument serves as the pattern. Both {n} marks become 1,
  // and {m} becomes the literal text {n}; a second pass over the result would wrongly turn that
  // into 1 as well.
  EXPECT_EQ(sd::TextTable::Format("x", "{n} and {n}, {m}", {{"n", "1"}, {"m", "{n}"}}), "1 and 1, {n}")
      << "every mark replaced once, a value not read again";
}

TEST(TextTable, AKeyItLacksShowsTheFallbackWithOneErrorLine) {
  TableScene s;
  sd::LogCapture log;
  EXPECT_EQ(sd::TextTable::Get("no.such.key", "Plain"), "Plain");
  // The same lookup again: the fallback still comes back, but the missing key has already been
  // reported, so the error count stays at one.
  EXPECT_EQ(sd::TextTable::Get("no.such.key", "Plain"), "Plain");
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.Contains("no \"en\" text for \"no.such.key\""));
}

TEST(TextTable, ABadTableIsOneErrorThatSaysWhere) {
  struct Case {
    const char* json;
    const char* error;
  };
  // The first text is cut off, so its error can give just a line. The others are valid JSON of the
  // wrong shape, and their errors give the path to the offending value. List positions count from
  // 0, so /languages/1 is the 3.
  const Case cases[] = {
      {R"({"languages": [)", "t.json: line 1"},
      {R"([])", "t.json: /: expected an object"},
      {R"({"texts": {}})", "t.json: /languages: expected a list of at least one language"},
      {R"({"languages": ["en", 3], "texts": {}})", "t.json: /languages/1: expected a language name"},
      {R"({"languages": ["en"]})", "t.json: /texts: expected an object of text keys"},
      {R"({"languages": ["en"], "texts": {"a": "A"}})", "t.json: /texts/a: expected an object of languages"},
      {R"({"languages": ["en"], "texts": {"a": {"en": 1}}})", "t.json: /texts/a/en: expected a text"},
  };
  for (const Case& c : cases) {
    auto r = sd::TextTable::Parse(c.json, "t.json");
    EXPECT_FALSE(r.ok()) << c.json;
    // The expected error is matched as a part of the message, so wording around it may change, but
    // the file name, place and reason must stay together.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.json << " -> " << r.error;
  }
  // The key "a" has no "zh" text although "zh" is listed. That is no parse error; a gap like this
  // is left to the lookup.
  auto good = sd::TextTable::Parse(R"({"languages": ["en", "zh"], "texts": {"a": {"en": "A"}}})", "t.json");
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.value.texts.at("a").at("en"), "A");
}

// The panel's language button and two labels as the play scene wires them.
constexpr const char* kPanel = R"([
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}, {"type": "UIManager"}], "children": [
    {"name": "UISettings", "components": [{"type": "RectTransform"}, {"type": "SettingsUI"}], "children": [
      {"name": "Caption", "components": [{"type": "RectTransform"},
        {"type": "Text", "text": "Sound", "key": "settings.sound"}]},
      {"name": "Choice", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "#/Canvas/UISettings:SettingsUI", "method": "ToggleLanguage"}]}],
       "children": [{"name": "Label", "components": [{"type": "RectTransform"},
         {"type": "Text", "text": "English", "key": "language.name"}]}]},
      {"name": "Level", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Level 1"}]}]}]}])";

// The stored choice and LANG must be in place before Build, because the scene picks its language
// while starting up. The base has already reset the table by the time this constructor runs.
struct Panel : TableScene {
  // `stored`: the "Language" kept from an earlier run ("" none).
  Panel(const char* systemLanguage, const char* stored) {
    // An empty `stored` leaves the key unset instead of storing an empty string. Nothing is erased
    // here, so that case counts on settings that hold no language yet.
    if (*stored) sd::StoredSettings::SetString(StoredKeys::Language, stored);
    setenv("LANG", systemLanguage, 1);
    Build(kPanel);
    Frames(1, 0.025f);
  }
  // The environment belongs to the whole process, so a Chinese LANG would reach the tests that run
  // later.
  ~Panel() { setenv("LANG", "en_US.UTF-8", 1); }
  std::string Shown(const char* path) {
    sd::Text* t = Get<sd::Text>(path);
    // No frame runs between a tap and the check, so without this the label could still hold the
    // text of the earlier language.
    t->Rebuild(1);  // as a drawn frame would
    return t->text;
  }
  // Calls the handler directly, so the button's onClick entry in the scene is not exercised.
  void Tap() { Get<SettingsUI>("Canvas/UISettings")->ToggleLanguage(); }
};

TEST(Language, TheSwitchStoresTheChoiceAndEveryLabelFollowsItAtOnce) {
  {
    // The inner scope ends this panel before the loop below builds others, which set LANG and
    // reset the same table.
    Panel p("en_US.UTF-8", "");
    EXPECT_EQ(p.Shown("Canvas/UISettings/Caption"), "Sound");
    sd::Text* level = p.Get<sd::Text>("Canvas/UISettings/Level");
    // This label has no key in the scene. ShowLevel ties it to the table along with its number,
    // which is how a switch can format it anew. The number is shown as given, 7 and not 8.
    GameTexts::ShowLevel(*level, 7);
    EXPECT_EQ(p.Shown("Canvas/UISettings/Level"), "Level 7");
    p.Tap();
    EXPECT_EQ(sd::StoredSettings::GetString(StoredKeys::Language, ""), "zh");
    EXPECT_EQ(p.Shown("Canvas/UISettings/Caption"), "声音");
    EXPECT_EQ(p.Shown("Canvas/UISettings/Choice/Label"), "中文");
    EXPECT_EQ(p.Shown("Canvas/UISettings/Level"), "第 7 关") << "a formatted label keeps its number";
    // Setting a text directly cuts the label's tie to the table. Otherwise the next tap would
    // overwrite "mine" with "Level 7".
    level->SetText("mine");
    p.Tap();
    EXPECT_EQ(p.Shown("Canvas/UISettings/Level"), "mine") << "a text the code set is no longer the table's";
    EXPECT_EQ(p.Shown("Canvas/UISettings/Caption"), "Sound") << "round the list, back to English";
    EXPECT_EQ(sd::StoredSettings::GetString(StoredKeys::Language, ""), "en");
  }
  // The next start on a Chinese system: the stored English is kept, a new player's system counts.
  for (const char* stored : {"en", ""}) {
    SCOPED_TRACE(stored);
    // Both runs have a Chinese system, so the English caption can come just from the stored "en",
    // and the Chinese one just from LANG.
    Panel p("zh_CN.UTF-8", stored);
    EXPECT_EQ(p.Shown("Canvas/UISettings/Caption"), *stored ? "Sound" : "声音");
  }
}

}  // namespace
