// The state machine host: registration, the switch rules and the per-frame tick.
#include <gtest/gtest.h>

#include "call_log.h"
#include "flow/g_state.h"
#include "flow/g_state_config.h"
#include "flow/game_control_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

using test::Calls;

// Writes each Enter and Exit to the shared call list, so the order across several states can be
// compared as one sequence. The host must hand each state itself as the argument; anything else is
// written as "(other)" and makes the comparison fail.
class RecordingState : public GState {
 public:
  int ticks = 0;
  void Enter(GState* s) override { Calls().push_back(GameStateName + (s == this ? ".Enter" : ".Enter(other)")); }
  void Exit(GState* s) override { Calls().push_back(GameStateName + (s == this ? ".Exit" : ".Exit(other)")); }
  void Tick() override { ++ticks; }
  std::string GetName() override { return GameStateName; }
};

// A host with one state object per name, activated once everything is set.
struct Host {
  // Declared first so that it exists before the object below is created and outlives the other
  // members.
  sd::Engine engine;
  sd::GameObject* obj = sd::GameObject::Create("GameControl");
  GameControlManager* host = nullptr;
  std::vector<RecordingState*> states;

  explicit Host(std::vector<std::string> names, bool activate = true) {
    // The list is shared by all tests in the program, so it is emptied before activation adds the
    // first Enter.
    Calls().clear();
    // Activation is what registers the states and enters GameStart. The object therefore stays
    // inactive until the list is filled; otherwise the host would start with no states.
    obj->SetActive(false);
    host = obj->AddComponent<GameControlManager>();
    for (auto& n : names) {
      auto* s = sd::GameObject::Create("State_" + n)->AddComponent<RecordingState>();
      s->GameStateName = n;
      // The pointer is kept twice: the host's list may be changed by a test, while the fixture's
      // own list keeps the original order for checks by index.
      host->states.push_back(s);
      states.push_back(s);
    }
    if (activate) obj->SetActive(true);
  }
};

const std::vector<std::string> kThree = {"GameStart", "GameWin", "GameFail"};

struct SwitchCase {
  const char* name;
  std::vector<std::string> switches;  // after the start on activation
  std::vector<std::string> calls;     // every Enter / Exit, the start included
  std::string current, previous;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class StateSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(StateSwitch, RunsExitThenEnterInOrder) {
  Host h(kThree);
  for (auto& s : GetParam().switches) h.host->qiehuanzhuangtai(s);
  EXPECT_EQ(Calls(), GetParam().calls);
  ASSERT_TRUE(h.host->m_CGState);
  EXPECT_EQ(h.host->m_CGState->GetName(), GetParam().current);
  // An empty name stands for no previous state, as after the very first switch.
  EXPECT_EQ(h.host->m_PreGState ? h.host->m_PreGState->GetName() : "", GetParam().previous);
}

// Switching to the current state is a full restart, with Exit before Enter, and it also becomes
// its own previous state. An unknown name changes nothing, not even the previous state. Names are
// compared with case, so "gamewin" is unknown.
INSTANTIATE_TEST_SUITE_P(
    Rules, StateSwitch,
    ::testing::Values(
        SwitchCase{"FirstSwitchCallsNoExit", {}, {"GameStart.Enter"}, "GameStart", ""},
        SwitchCase{"SwitchToCurrentRestarts",
                   {"GameStart"},
                   {"GameStart.Enter", "GameStart.Exit", "GameStart.Enter"},
                   "GameStart",
                   "GameStart"},
        SwitchCase{"UnknownNameIgnored", {"GameLost", "gamewin", ""}, {"GameStart.Enter"}, "GameStart", ""},
        SwitchCase{"WinThenContinue",
                   {"GameWin", "GameStart"},
                   {"GameStart.Enter", "GameStart.Exit", "GameWin.Enter", "GameWin.Exit", "GameStart.Enter"},
                   "GameStart",
                   "GameWin"},
        SwitchCase{"FailThenRetry",
                   {"GameFail", "GameStart"},
                   {"GameStart.Enter", "GameStart.Exit", "GameFail.Enter", "GameFail.Exit", "GameStart.Enter"},
                   "GameStart",
                   "GameFail"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StateMachine, EmptyStatesAreLoggedAndNothingIsEntered) {
  // Capturing must begin before the host is made, because the error is logged during its
  // activation.
  sd::LogCapture log;
  Host h({});
  EXPECT_TRUE(log.Contains("states is null,check it"));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_FALSE(h.host->m_CGState);
  h.host->BeginGame();
  EXPECT_FALSE(h.host->m_CGState) << "nothing registered, so nothing to begin";
  EXPECT_EQ(GameControlManager::Instance(), h.host);
}

TEST(StateMachine, LookupAndDuplicateNames) {
  sd::LogCapture log;
  // The third state repeats the first one's name. It costs one error and is not found by name, yet
  // it still gets its manager set, and GameStart is entered only once.
  Host h({"GameStart", "GameWin", "GameStart"});
  EXPECT_EQ(h.host->zhaodoazhuangtai("GameWin"), h.states[1]);
  EXPECT_EQ(h.host->zhaodoazhuangtai("GameFail"), nullptr);
  EXPECT_EQ(h.host->zhaodoazhuangtai("GameStart"), h.states[0]) << "the first of two namesakes keeps the name";
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(h.states[0]->manager.get(), h.host);
  EXPECT_EQ(h.states[2]->manager.get(), h.host);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GameStart.Enter"}));
}

TEST(StateMachine, EveryActivationRegistersAnewAndStartsALevel) {
  Host h(kThree);
  h.host->qiehuanzhuangtai(GStateConfig::GameWinName);
  // Switching the host off leaves the current state, which gives the GameWin.Exit in the expected
  // list.
  h.obj->SetActive(false);
  // The host's list is read again on the next activation. The lookup then holds two names, so the
  // old GameFail entry must have been dropped and not just left unused.
  h.host->states.pop_back();  // GameFail is no longer offered
  h.obj->SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GameStart.Enter", "GameStart.Exit", "GameWin.Enter", "GameWin.Exit",
                                               "GameStart.Enter"}));
  EXPECT_EQ(h.host->zhaodoazhuangtai("GameFail"), nullptr);
  EXPECT_EQ(h.host->m_StateDict.size(), 2u);
}

// Ticks are counted per frame, not per second: five steps in GameStart and three in GameFail give
// 5 and 3 at each of the frame rates.
TEST(StateMachine, OnlyTheCurrentStateTicksEveryFrame) {
  for (float fps : {20.f, 40.f, 60.f}) {
    Host h(kThree);
    for (int i = 0; i < 5; ++i) h.engine.Step(1 / fps);
    h.host->qiehuanzhuangtai("GameFail");
    for (int i = 0; i < 3; ++i) h.engine.Step(1 / fps);
    EXPECT_EQ(h.states[0]->ticks, 5) << fps;
    EXPECT_EQ(h.states[1]->ticks, 0) << fps;
    EXPECT_EQ(h.states[2]->ticks, 3) << fps;
  }
}

TEST(StateMachine, ADestroyedStateIsNotSwitchedTo) {
  Host h(kThree);
  // The state is destroyed behind the host's back, after it was registered. The switch must notice
  // this before it leaves the current state, so GameStart stays current and no Exit is recorded.
  // The destroyed state's pointer is not used again.
  sd::DestroyImmediate(&h.states[1]->gameObject());
  h.host->qiehuanzhuangtai("GameWin");
  EXPECT_EQ(h.host->m_CGState.get(), h.states[0]);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GameStart.Enter"}));
}

}  // namespace
