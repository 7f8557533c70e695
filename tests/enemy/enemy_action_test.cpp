// The enemy's action state machine, case by case, at 20, 40 and 60 frames per second: a
// guard of the shipped template on a baked strip, the runner placed in front of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "enemy_scene.h"

namespace enemytest {
namespace {

using A = EnemyActionType;
using G = GroupEnemyActionType;

// Plays each row of a table in a small scene and compares the guard's action changes, written as
// "FROM>TO", with the expected list. AllCases pairs the rows with the frame rates, so a rule that
// holds at only one frame length fails. In a run the guard first settles in the START state, then
// the runner is placed relative to it, prepare is applied, and the trace begins just before PLAY.
// A row's change, if it has one, is applied once while play goes on.
struct ActionCase {
  const char* name;
  G type;
  float distance;                                      // runner straight in front of the guard, on its height
  float seconds;                                       // of play observed; kOneFrame for a single frame
  // An empty list says that the guard stayed in its first action for the whole time observed.
  std::vector<std::string> changes;                    // the guard's action changes, in order
  std::function<void(EnemyScene&)> prepare = nullptr;  // before play starts
  // Goes together with change: if it is left at -1, the frame number never matches and the change
  // is not applied.
  float changeAt = -1;                                 // seconds into play
  std::function<void(EnemyScene&)> change = nullptr;
};

// Rounds to 0 frames, which the test raises to 1.
constexpr float kOneFrame = 0;

// Many rows sit on either side of a limit. A runner at 10 is noticed and one at 10.05 is not; with
// an attack distance of 2.5, 1.2 is within its half, 1.25, and 2 is beyond it. The times also fall
// between events: 0.15 s ends before the longer wait of a fifth of a second is over, and 0.45 s
// ends after it. Two changes can happen in one frame, as the kOneFrame row shows.
const ActionCase kCases[] = {
    {"PatrolStandsItsFirstSecond", G::PATROL, 30, 0.9f, {}},
    {"PatrolWandersWhenItsIdleSecondEnds", G::PATROL, 30, 1.15f, {"IDLE>WANDER"}},
    {"IdleGroupNeverWanders", G::IDLE, 30, 4, {}},
    {"ActionGroupChasesFromAnyDistance", G::ACTION, 60, 0.3f, {"IDLE>CHASE"}},
    {"NoticedExactlyAtTheChaseDistance", G::IDLE, 10, 0.3f, {"IDLE>CHASE"}},
    {"NotNoticedJustBeyondIt", G::IDLE, 10.05f, 1, {}},
    {"RunnerOnAnotherRoadIsIgnored", G::IDLE, 3, 1, {}, [](EnemyScene& s) { test::RunnerStage(*s.runner).road(2); }},
    {"ActionGroupWaitsForItsRoad", G::ACTION, 60, 1, {}, [](EnemyScene& s) { test::RunnerStage(*s.runner).road(2); }},
    {"DisguisedRunnerIsNotNoticed",
     G::IDLE,
     5,
     1,
     {},
     [](EnemyScene& s) { test::RunnerStage(*s.runner).playerType(PlayerType::MASK); }},
    {"FlyingRunnerIsNotNoticed",
     G::ACTION,
     5,
     1,
     {},
     [](EnemyScene& s) { test::RunnerStage(*s.runner).moveType(MoveType::FLYMOVE); }},
    {"DeadRunnerIsStillNoticed",
     G::IDLE,
     5,
     0.2f,
     {"IDLE>CHASE"},
     [](EnemyScene& s) { test::RunnerStage(*s.runner).dead(true); }},
    {"LevelEndStopsTheChase",
     G::ACTION,
     60,
     0.6f,
     {"IDLE>CHASE", "CHASE>IDLE"},
     nullptr,
     0.3f,
     [](EnemyScene& s) { s.level->SetGameState(GameStatues::END); }},
    {"RoadChangeStopsTheChase",
     G::ACTION,
     60,
     0.6f,
     {"IDLE>CHASE", "CHASE>IDLE"},
     nullptr,
     0.3f,
     [](EnemyScene& s) { test::RunnerStage(*s.runner).road(2); }},
    {"TakeOffLetsTheChaserGo",
     G::ACTION,
     60,
     0.6f,
     {"IDLE>CHASE", "CHASE>IDLE"},
     nullptr,
     0.3f,
     [](EnemyScene& s) { test::RunnerStage(*s.runner).moveType(MoveType::FLYMOVE); }},
    {"DisguiseEndsTheChase",
     G::IDLE,
     6,
     0.6f,
     {"IDLE>CHASE", "CHASE>IDLE"},
     nullptr,
     0.3f,
     [](EnemyScene& s) { test::RunnerStage(*s.runner).playerType(PlayerType::MASK); }},
    {"ExactlyAtTheAttackDistanceItStopsToWait", G::IDLE, 2.5f, kOneFrame, {"IDLE>CHASE", "CHASE>ATTACK_WAIT"}},
    {"WithinHalfTheDistanceTheShortWaitEndsInAnAttack",
     G::IDLE,
     1.2f,
     0.2f,
     {"IDLE>CHASE", "CHASE>ATTACK_WAIT", "ATTACK_WAIT>ATTACK"}},
    {"BeyondHalfTheDistanceItWaitsLonger", G::IDLE, 2, 0.15f, {"IDLE>CHASE", "CHASE>ATTACK_WAIT"}},
    {"BeyondHalfTheDistanceItAttacksAfterAFifthOfASecond",
     G::IDLE,
     2,
     0.45f,
     {"IDLE>CHASE", "CHASE>ATTACK_WAIT", "ATTACK_WAIT>ATTACK"}},
    {"DisguiseEndsTheWait",
     G::IDLE,
     2,
     0.3f,
     {"IDLE>CHASE", "CHASE>ATTACK_WAIT", "ATTACK_WAIT>IDLE"},
     nullptr,
     0.1f,
     [](EnemyScene& s) { test::RunnerStage(*s.runner).playerType(PlayerType::MASK); }},
    {"TakeOffEndsTheAttack",
     G::IDLE,
     1.2f,
     0.4f,
     {"IDLE>CHASE", "CHASE>ATTACK_WAIT", "ATTACK_WAIT>ATTACK", "ATTACK>IDLE"},
     nullptr,
     0.25f,
     [](EnemyScene& s) { test::RunnerStage(*s.runner).moveType(MoveType::FLYMOVE); }},
    {"LevelEndLeavesTheAttackAlone",
     G::IDLE,
     1.2f,
     0.4f,
     {"IDLE>CHASE", "CHASE>ATTACK_WAIT", "ATTACK_WAIT>ATTACK"},
     nullptr,
     0.25f,
     [](EnemyScene& s) { s.level->SetGameState(GameStatues::END); }},
};

struct Param {
  // Points into kCases, which lasts for the whole program, so copies of a Param stay valid.
  const ActionCase* c;
  float fps;
};

void PrintTo(const Param& p, std::ostream* os) { *os << p.c->name << " at " << p.fps << " fps"; }

class EnemyActions : public testing::TestWithParam<Param> {};

TEST_P(EnemyActions, ChangesAsTheRulesSay) {
  const ActionCase& c = *GetParam().c;
  EnemyScene s(1.0f / GetParam().fps);
  EnemyGroup* g = s.Group(c.type);
  EnemyAi* guard = s.Guard(g, {0, 0, 40});
  ASSERT_TRUE(guard);
  s.Arm();
  s.level->SetGameState(GameStatues::START);
  s.Run(0.2f);  // the agent stands on the mesh
  // Read after settling, because standing on the mesh may have shifted the guard. Measuring from
  // the spawn point could spoil rows that differ by only 0.05.
  sd::Vector3 at = guard->transform().position();
  // Only z differs, which puts the runner straight ahead at the guard's height.
  s.PlaceRunner(at + sd::Vector3{0, 0, -c.distance});
  if (c.prepare) c.prepare(s);
  ActionTrace trace;
  s.level->SetGameState(GameStatues::PLAY);
  // Rounded, not truncated, so that a product just under a whole number does not lose a frame. 0.3
  // s is 6 frames at 20 fps and 18 at 60.
  const long frames = std::max(1L, std::lround(c.seconds * GetParam().fps));
  for (long f = 0; f < frames; ++f) {
    // Applied before the frame with this number: at 60 fps, a change at 0.3 s comes after 18 full
    // frames.
    if (c.change && f == std::lround(c.changeAt * GetParam().fps)) c.change(s);
    s.Frame();
  }
  EXPECT_EQ(trace.Changes(guard->gameObject().name()), c.changes);
}

std::vector<Param> AllCases() {
  std::vector<Param> out;
  for (const ActionCase& c : kCases)
    for (float fps : kFrameRates) out.push_back({&c, fps});
  return out;
}

// Test names may hold only letters, digits and underscores. The cast to int avoids the decimal
// point that to_string would write for a float, giving names like DisguiseEndsTheWait_20fps.
INSTANTIATE_TEST_SUITE_P(Table, EnemyActions, testing::ValuesIn(AllCases()), [](const auto& info) {
  return std::string(info.param.c->name) + "_" + std::to_string(static_cast<int>(info.param.fps)) + "fps";
});

}  // namespace
}  // namespace enemytest
