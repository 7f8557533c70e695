// The screen manager: lookup by name, show / refresh / close rules and the two type maps.
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "probe_screen.h"
#include "ui/ui_config.h"

using test::AddScreen;
using test::ProbeScreen;
using test::ScreenLog;

namespace {

// Members initialise in declaration order: the engine is up before the canvas is created, and the
// canvas exists before the manager is added to it. Reordering them would use canvas before it has
// a value.
struct ScreenScene {
  sd::Engine engine;
  sd::GameObject* canvas = sd::GameObject::Create("Canvas");
  UIManager* ui = canvas->AddComponent<UIManager>();
  // The log is shared between tests, and the comparisons below are exact, so entries left by an
  // earlier scene would fail them.
  ScreenScene() { ScreenLog().clear(); }
};

TEST(UIManager, StoresItselfWhenCreated) {
  ScreenScene s;
  EXPECT_EQ(UIManager::Instance(), s.ui);
  // Destroying the canvas takes its manager component along, and the stored instance must then
  // read as null instead of pointing at a dead object.
  sd::DestroyImmediate(s.canvas);
  EXPECT_EQ(UIManager::Instance(), nullptr);
}

TEST(UIManager, ShowEntersThenShowsRefreshesWhenShowingAndCloseNeverExits) {
  ScreenScene s;
  ProbeScreen* top = AddScreen(*s.ui, s.canvas, "TopView", UIBaseType::Normal);
  // The payload is built as a std::string because the any_cast below matches the exact stored
  // type, and a bare literal is a different type.
  s.ui->xianshi("TopView", std::string("first"));
  EXPECT_TRUE(top->gameObject().activeInHierarchy());
  // Entered while still hidden; it wakes only as it becomes visible.
  EXPECT_EQ(ScreenLog(), (std::vector<std::string>{"TopView.OnEnter", "TopView.OnAwake"}));
  EXPECT_EQ(std::any_cast<std::string>(top->lastData), "first");

  // The screen is still visible here, so the second show must take the refresh path. Clearing the
  // log keeps the first show's entries out of the comparison.
  ScreenLog().clear();
  s.ui->xianshi("TopView", 7);
  EXPECT_EQ(ScreenLog(), (std::vector<std::string>{"TopView.OnRreash"}));
  EXPECT_EQ(std::any_cast<int>(top->lastData), 7) << "data is passed through unchanged";
  EXPECT_TRUE(top->gameObject().activeInHierarchy());

  ScreenLog().clear();
  s.ui->guanbi("TopView");
  EXPECT_FALSE(top->gameObject().activeInHierarchy());
  s.ui->guanbi("TopView");  // already hidden: nothing
  // The log was last cleared before the first close, so the single OnEnter expected next covers
  // both closes and this show. OnAwake is absent because it ran once, at the first activation.
  s.ui->xianshi("TopView");
  EXPECT_EQ(ScreenLog(), (std::vector<std::string>{"TopView.OnEnter"})) << "no OnExit ever, OnEnter again";
  EXPECT_TRUE(top->gameObject().activeInHierarchy());
}

// One row per screen type: which of the two maps must hold the screen after it has been shown.
// Temp expects neither.
struct TypeCase {
  const char* name;
  UIBaseType type;
  bool inSaved, inResident;
};

// GoogleTest picks this overload up by argument type and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class ScreenTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ScreenTypes, DecideWhereTheScreenIsRemembered) {
  ScreenScene s;
  const TypeCase& c = GetParam();
  AddScreen(*s.ui, s.canvas, "S", c.type);
  // Starts as false so that the check after the lookup proves the call itself set it.
  bool create = false;
  EXPECT_NE(s.ui->huoquUIBase("S", create), nullptr);
  EXPECT_TRUE(create);
  EXPECT_TRUE(s.ui->m_SaveUIbaseDict.empty()) << "a lookup alone remembers nothing";
  s.ui->guanbi("S");  // nor does a close
  EXPECT_TRUE(s.ui->m_SaveUIbaseDict.empty() && s.ui->m_kResidentBaseDict.empty());

  // Nothing hides the screen in between, so the first show enters and the next two refresh. The
  // maps must look the same as after a single show.
  for (int show = 0; show < 3; ++show) s.ui->xianshi("S");
  EXPECT_EQ(s.ui->m_SaveUIbaseDict.count("S"), c.inSaved ? 1u : 0u);
  EXPECT_EQ(s.ui->m_kResidentBaseDict.count("S"), c.inResident ? 1u : 0u);
  // The flag comes back false when the screen was found in one of the maps and true when the
  // lookup had to go past them. Normal and Resident therefore give false here, Temp gives true.
  s.ui->huoquUIBase("S", create);
  EXPECT_EQ(create, c.type == UIBaseType::Temp) << "only a Temp screen is looked up in the list again";
}

INSTANTIATE_TEST_SUITE_P(Types, ScreenTypes,
                         ::testing::Values(TypeCase{"Normal", UIBaseType::Normal, true, false},
                                           TypeCase{"Resident", UIBaseType::Resident, false, true},
                                           TypeCase{"Temp", UIBaseType::Temp, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIManager, ResidentMapIsSearchedFirstAndTheEarlierOfTwoNamesakesWins) {
  ScreenScene s;
  // Both screens carry the name "Dup" and neither has been shown, so the maps are empty and the
  // order of adding decides. The second one being Resident gives it no precedence yet.
  ProbeScreen* first = AddScreen(*s.ui, s.canvas, "Dup", UIBaseType::Normal);
  ProbeScreen* second = AddScreen(*s.ui, s.canvas, "Dup", UIBaseType::Resident);
  bool create = false;
  EXPECT_EQ(s.ui->huoquUIBase("Dup", create), first);
  // A resident entry under the same name shadows the saved one.
  s.ui->m_kResidentBaseDict["Dup"] = second;
  // The two maps now hold different screens under one name, so the pointer returned tells which
  // map is asked first.
  s.ui->m_SaveUIbaseDict["Dup"] = first;
  EXPECT_EQ(s.ui->huoquUIBase("Dup", create), second);
  EXPECT_FALSE(create);
  // A remembered screen that was destroyed is looked up afresh.
  sd::DestroyImmediate(&second->gameObject());
  // The resident entry is dead, so the lookup falls through to the saved map. The flag staying
  // false shows that the screen came from there and not from the list.
  EXPECT_EQ(s.ui->huoquUIBase("Dup", create), first);
  EXPECT_FALSE(create);
  sd::DestroyImmediate(&first->gameObject());
  // With both screens gone the result is null while the flag is true, so a caller has to test the
  // pointer and can't take the flag as a sign of success.
  EXPECT_EQ(s.ui->huoquUIBase("Dup", create), nullptr);
  EXPECT_TRUE(create);
}

TEST(UIManager, UnknownNamesAreLoggedOnShowAndIgnoredOnClose) {
  ScreenScene s;
  AddScreen(*s.ui, s.canvas, "DeBUGUI", UIBaseType::Normal);
  sd::LogCapture log;
  s.ui->xianshi("DebugUI");  // names are case-sensitive
  s.ui->guanbi("Nothing");
  // One line for two calls: the failed show logs, the close of an unknown name is silent. ASSERT
  // is used because the next line indexes the list.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "UIManager==>OnShow,not findUI->_uiName==DebugUI");
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(ScreenLog().empty());
}

TEST(UIManager, ScreensMayHideThemselves) {
  ScreenScene s;
  ProbeScreen* p = AddScreen(*s.ui, s.canvas, "GameBegin", UIBaseType::Normal);
  s.ui->xianshi("GameBegin");
  // The manager isn't told about this. Had it kept its own record of what is showing, the next
  // show would refresh instead of enter.
  p->gameObject().SetActive(false);  // as a screen closing itself does
  ScreenLog().clear();
  s.ui->xianshi("GameBegin");
  EXPECT_EQ(ScreenLog(), (std::vector<std::string>{"GameBegin.OnEnter"})) << "the manager asks the object each time";
}

}  // namespace

namespace {

// Expects one JSON value per line. A file that can't be opened gives an empty list, and a
// malformed line makes parse throw, which fails the calling test.
std::vector<nlohmann::json> ReadTrace(const std::string& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
  return lines;
}

TEST(UIManager, ShowRefreshAndCloseAreTraced) {
  std::string file = (std::filesystem::temp_directory_path() / "sd-gameui-trace.jsonl").string();
  ASSERT_EQ(sd::Trace::Open(file).error, "");
  {
    ScreenScene s;
    AddScreen(*s.ui, s.canvas, "TopView", UIBaseType::Normal);
    s.ui->xianshi("TopView");
    s.ui->xianshi("TopView");
    s.ui->guanbi("TopView");
    s.ui->guanbi("TopView");  // already hidden: no change, no line
    s.ui->xianshi("Nothing");
  }
  // Closed before reading, so that the reader sees a finished file.
  sd::Trace::Close();
  std::vector<std::string> events;
  for (auto& l : ReadTrace(file))
    events.push_back(l["event"].get<std::string>() + " " + l["screen"].get<std::string>());
  // Five calls leave three lines: the repeated close and the show of an unknown name write
  // nothing.
  EXPECT_EQ(events,
            (std::vector<std::string>{"screen_show TopView", "screen_refresh TopView", "screen_close TopView"}));
  std::filesystem::remove(file);
}

}  // namespace
