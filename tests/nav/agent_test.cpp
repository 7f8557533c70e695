// Agents on the crowd: reaching a destination around an obstacle, stopping distance, the
// enable / disable hand-over of the object, and navigation data replaced at a level change.
#include <gtest/gtest.h>

#include <cmath>

#include "nav_scene.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

using namespace sd;
using test::NavScene;

namespace {

// The mesh surface lies up to a voxel height above the floor it was baked from; distances on
// the ground are measured across it, and heights with a voxel's tolerance.
float Across(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
constexpr float kVoxel = 0.15f;

// One run of the route test. The rate is a whole number, so frame budgets such as fps * 15 stand
// for the same simulated time at each rate.
struct RouteCase {
  int fps;
  float stoppingDistance;
};

class AgentRoutes : public ::testing::TestWithParam<RouteCase> {};

// Arena: the wall runs from x = -8 to 4 across z = 0; from (0, 0, -6) to (0, 0, 6) the way
// leads round its east end.
TEST_P(AgentRoutes, ReachesTheDestinationAroundTheWall) {
  const RouteCase& c = GetParam();
  NavScene s;
  ASSERT_TRUE(s.nav->AddData(NavMeshData{"Levels/Arena", nullptr}));
  NavMeshAgent* agent = s.Agent("guard", {0, 0, -6}, 4);
  agent->stoppingDistance = c.stoppingDistance;
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  EXPECT_TRUE(agent->pathPending());
  // No frame has been stepped since SetDestination, so no path exists yet and the distance is the
  // direct one, from z = -6 to 6.
  EXPECT_NEAR(agent->remainingDistance(), 12, 0.1) << "straight-line while pending";

  // -1 marks the first path length as not yet read, and maxX starts left of the whole floor.
  float first = -1, last = 0, maxX = -100;
  bool crossedTheWall = false;
  int frames = 0;
  // At most 15 simulated seconds; the loop normally leaves early, through the break on arrival.
  for (; frames < c.fps * 15; ++frames) {
    s.engine.Step(1.0f / float(c.fps));
    Vector3 p = agent->transform().position();
    maxX = std::max(maxX, p.x);
    // Latched with |=, so a single frame inside the wall is enough to fail. At 4 units/s and 20
    // fps a step is 0.2 units, too short to jump the 1-unit band around z = 0 between two looks.
    crossedTheWall |= std::fabs(p.z) < 0.5f && p.x > -8 && p.x < 4;
    // While pending, the reading is the straight line; taken as the first path length it would
    // spoil the comparison with 12.5 below.
    if (agent->pathPending()) continue;
    last = agent->remainingDistance();
    if (first < 0) first = last;
    if (last <= agent->stoppingDistance) break;
  }
  EXPECT_FALSE(crossedTheWall);
  EXPECT_GT(maxX, 4) << "went round the east end";
  // Even a path that touched the wall's end at (4, 0) would be 2 * sqrt(4² + 6²) = 14.4 units
  // long.
  EXPECT_GT(first, 12.5f) << "the path is longer than the straight line";
  EXPECT_LE(last, c.stoppingDistance);
  if (c.stoppingDistance == 0) {
    EXPECT_EQ(last, 0) << "remaining distance goes all the way to 0";
  }
  Vector3 end = agent->transform().position();
  EXPECT_LE(Across(end, {0, 0, 6}), c.stoppingDistance + 0.06f);
  EXPECT_NEAR(end.y, 0, kVoxel);
  EXPECT_TRUE(agent->hasPath());
  // Stopped means stopped: it stays within its stopping distance and still.
  s.Frames(c.fps, c.fps);
  EXPECT_LE(Vector3::Distance(agent->transform().position(), end), 1e-3f);
  EXPECT_LE(agent->remainingDistance(), c.stoppingDistance);
  // 15 units at 4 units/s take just under 4 s, so 8 s leaves room for speeding up and slowing
  // down. A run that never arrives ends with frames at fps * 15 and fails here too.
  EXPECT_LT(frames, c.fps * 8) << "about 15 units at 4 units/s";
}

INSTANTIATE_TEST_SUITE_P(Fps, AgentRoutes,
                         ::testing::Values(RouteCase{20, 0}, RouteCase{40, 0}, RouteCase{60, 0}, RouteCase{20, 1.5f},
                                           RouteCase{40, 1.5f}, RouteCase{60, 1.5f}),
                         [](const auto& info) {
                           // Test names allow no dot, so the distance is written in tenths: 1.5 at
                           // 20 fps becomes "20fps_stop15".
                           return std::to_string(info.param.fps) + "fps_stop" +
                                  std::to_string(int(info.param.stoppingDistance * 10));
                         });

TEST(AgentLevels, NavigationDataIsReplacedAtALevelChange) {
  NavScene s;
  GameObject* arena = s.LoadLevel("Levels/Arena");
  ASSERT_TRUE(arena);
  // Copied out, because the component that holds it is destroyed with the arena, and the handle is
  // needed again below as a stale one.
  NavMeshDataInstance arenaMesh = arena->GetComponent<test::LevelStub>()->instance;
  ASSERT_TRUE(arenaMesh);
  auto* guard = arena->FindChild("Guard")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(guard->isOnNavMesh());
  EXPECT_NEAR(guard->transform().position().y, 0, 0.2) << "placed on the floor at its object's position";
  ASSERT_TRUE(guard->SetDestination({6, 0, -6}));
  s.Frames(20, 40);
  EXPECT_LT(guard->transform().position().z, 5.5f);

  // The level manager's order: the old level goes at once, the new one is made, then its data swaps in.
  DestroyImmediate(arena);
  // No frame runs between the destruction and this check, so the agent has to leave the system as
  // part of being destroyed.
  EXPECT_EQ(s.nav->agentCount(), 0u);
  GameObject* strip = s.LoadLevel("Levels/Strip");
  ASSERT_TRUE(strip);
  // The handles must differ, or removing the stale one below would take away the strip's mesh.
  EXPECT_NE(strip->GetComponent<test::LevelStub>()->instance, arenaMesh);
  Vector3 probe;
  EXPECT_FALSE(s.nav->SamplePosition({0, 0, -5}, 0.5f, probe)) << "the arena's floor is gone";
  EXPECT_TRUE(s.nav->SamplePosition({40, 1, 0}, 0.5f, probe));
  s.nav->RemoveData(arenaMesh);  // a stale handle changes nothing
  EXPECT_TRUE(s.nav->hasData());

  auto* roadGuard = strip->FindChild("Guard")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(roadGuard->isOnNavMesh()) << "enabled before the strip's mesh came, placed when it did";
  ASSERT_TRUE(roadGuard->SetDestination({40, 1, 10}));
  s.Frames(40 * 10, 40);
  EXPECT_EQ(roadGuard->remainingDistance(), 0);
  EXPECT_LE(Across(roadGuard->transform().position(), {40, 1, 10}), 0.06f);
  EXPECT_NEAR(roadGuard->transform().position().y, 1, kVoxel);
}

TEST(AgentLevels, RemovingAllDataLeavesAgentsEnabledAndWaiting) {
  NavScene s;
  s.nav->AddData(NavMeshData{"Levels/Arena", nullptr});
  NavMeshAgent* a = s.Agent("a", {0, 0, -6});
  ASSERT_TRUE(a->SetDestination({0, 0, -2}));
  s.nav->RemoveAllData();
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath());
  // A distance of 0 alone does not mean arrival: an agent that has arrived still has a path, while
  // this one has none.
  EXPECT_EQ(a->remainingDistance(), 0);
  EXPECT_FALSE(a->SetDestination({0, 0, -2}));
  s.Frames(10, 40);
  EXPECT_EQ(a->transform().position(), (Vector3{0, 0, -6})) << "no mesh, no motion";
  s.nav->AddData(NavMeshData{"Levels/Arena", nullptr});
  // Neither a frame nor a re-enable comes in between: adding the data is what places the waiting
  // agent.
  EXPECT_TRUE(a->isOnNavMesh());
}

// The hand-over of the object between the agent and whoever else moves it.
struct HandOverCase {
  const char* name;
  // Runs after two settling frames with the agent at its start, and steps whatever frames the case
  // needs itself.
  std::function<void(NavScene&, NavMeshAgent&)> act;
  Vector3 expected;  // object position afterwards
  float tolerance;   // across the ground; heights get a voxel more
};

class AgentHandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(AgentHandOver, MovesTheObjectOnlyWhileEnabled) {
  NavScene s;
  s.nav->AddData(NavMeshData{"Levels/Arena", nullptr});
  NavMeshAgent* a = s.Agent("a", {0, 0, -6}, 4);
  s.Frames(2, 40);
  GetParam().act(s, *a);
  Vector3 p = a->transform().position();
  EXPECT_LE(Across(p, GetParam().expected), GetParam().tolerance) << p.x << ", " << p.y << ", " << p.z;
  EXPECT_NEAR(p.y, GetParam().expected.y, GetParam().tolerance + kVoxel);
}

const HandOverCase kHandOvers[] = {
    {"disabled_agent_leaves_the_object_to_others",
     [](NavScene& s, NavMeshAgent& a) {
       a.SetDestination({6, 0, -6});
       a.SetEnabled(false);
       EXPECT_FALSE(a.SetDestination({6, 0, -6}));
       // Half a unit up is more than the 0.15 height tolerance, so an agent still pulling its
       // object down to the mesh would fail the case.
       a.transform().SetPosition({-3, 0.5f, -7});  // a tween's job
       s.Frames(40, 40);
     },
     {-3, 0.5f, -7},
     1e-5f},
    {"enabling_places_it_where_its_object_is",
     [](NavScene& s, NavMeshAgent& a) {
       a.SetEnabled(false);
       a.transform().SetPosition({-3, 0.5f, -7});
       a.SetEnabled(true);
       EXPECT_TRUE(a.isOnNavMesh());
       EXPECT_FALSE(a.hasPath()) << "a re-enabled agent starts without a path";
       // One frame has to bring the object down from 0.5 to the mesh: the height may be off by
       // 0.15 + 0.15 = 0.3 at most.
       s.Frames(1, 40);
     },
     {-3, 0, -7},
     0.15f},
    {"object_moved_while_enabled_takes_the_agent_along",
     [](NavScene& s, NavMeshAgent& a) {
       a.SetDestination({6, 0, -6});
       s.Frames(5, 40);
       a.transform().SetPosition({-6, 0, -8});  // a reset to its start point
       a.SetDestination({-6, 0, -4});
       s.Frames(40 * 3, 40);
     },
     {-6, 0, -4},
     0.06f},
    {"time_scale_zero_freezes_it",
     [](NavScene& s, NavMeshAgent& a) {
       a.SetDestination({6, 0, -6});
       Time::SetTimeScale(0);
       s.Frames(40, 40);
       // The scale is set through a static call, not on this scene, so the case puts it back
       // itself.
       Time::SetTimeScale(1);
     },
     {0, 0, -6},
     0.15f},
    {"reset_path_stops_it_where_it_is",
     [](NavScene& s, NavMeshAgent& a) {
       a.SetDestination({6, 0, -6});
       // At 8 units/s² half a second reaches 4 units/s after 1 unit of travel; up to 1 unit of
       // braking then ends near x = 2, inside the expected 1.3 ± 1.3.
       s.Frames(20, 40);  // half a second at up to 4 units/s
       a.ResetPath();
       EXPECT_FALSE(a.hasPath());
       EXPECT_EQ(a.remainingDistance(), 0);
       Vector3 at = a.transform().position();
       s.Frames(40, 40);
       // At 4 units/s and 8 units/s² it brakes within 1 unit; it does not go on.
       EXPECT_LE(Vector3::Distance(at, a.transform().position()), 1.05f);
     },
     {1.3f, 0, -6},
     1.3f},
    {"warp_jumps_and_keeps_the_destination",
     [](NavScene& s, NavMeshAgent& a) {
       a.SetDestination({6, 0, -6});
       EXPECT_TRUE(a.Warp({6, 0, 6}));
       // The refused warp must also leave the agent where the first one put it, with its
       // destination intact, since no new one is set before the frames run.
       EXPECT_FALSE(a.Warp({60, 0, 60})) << "nowhere near the mesh";
       s.Frames(40 * 8, 40);
     },
     {6, 0, -6},
     0.06f},
    {"turns_toward_its_motion_at_its_angular_speed",
     [](NavScene& s, NavMeshAgent& a) {
       const Quaternion east = Quaternion::LookRotation({1, 0, 0});
       a.transform().SetRotation(Quaternion::LookRotation({-1, 0, 0}));
       a.SetDestination({6, 0, -6});
       s.Frames(10, 40);  // a quarter second at 120 degrees/s: at most 30 of the half turn
       // 180 - 30 leaves 150 degrees to go; 145 allows a little slack.
       EXPECT_GT(Quaternion::Angle(a.transform().rotation(), east), 145);
       // The remaining 150 degrees take 1.25 s at 120 degrees/s, and the 6-unit walk about 2 s, so
       // the turn can finish while the agent is still moving.
       s.Frames(40 * 3, 40);
       EXPECT_LT(Quaternion::Angle(a.transform().rotation(), east), 10) << "facing its way by the end";
     },
     {6, 0, -6},
     0.06f},
    {"base_offset_lifts_the_object",
     [](NavScene& s, NavMeshAgent& a) {
       // The destination stays on the ground; only the object is expected higher. Its height
       // tolerance is 0.06 + 0.15 = 0.21, so an object left at floor level fails.
       a.baseOffset = 0.5f;
       a.SetDestination({2, 0, -6});
       s.Frames(40 * 2, 40);
     },
     {2, 0.5f, -6},
     0.06f},
};

INSTANTIATE_TEST_SUITE_P(Table, AgentHandOver, ::testing::ValuesIn(kHandOvers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AgentCrowd, GrowsPastItsFirstCapacityAndFollowsChangedSpeed) {
  NavScene s;
  s.nav->AddData(NavMeshData{"Levels/Arena", nullptr});
  std::vector<NavMeshAgent*> agents;
  // x runs from -9 to 8.8 in steps of 0.2. The whole-number division i / 45 puts the first 45
  // agents on z = -9 and the rest on z = -8, so all start on the floor south of the wall.
  for (int i = 0; i < 90; ++i) agents.push_back(s.Agent("a", {-9 + 0.2f * float(i % 90), 0, -9 + float(i / 45)}));
  int placed = 0;
  for (auto* a : agents) placed += a->isOnNavMesh();
  EXPECT_EQ(placed, 90);
  NavMeshAgent* fast = agents[10];
  // The agent joined with the helper's default of 3.5, so a crowd that kept its old speed would
  // break the 0.51 limit after a second of walking.
  fast->speed = 0.5f;
  fast->SetDestination({fast->transform().position().x, 0, 8});
  s.Frames(40, 40);
  EXPECT_LE(fast->velocity().magnitude(), 0.51f) << "speed changes reach the crowd";
}

TEST(AgentCrowd, AgentFarFromTheMeshIsNotOnItUntilMovedNear) {
  NavScene s;
  s.nav->AddData(NavMeshData{"Levels/Arena", nullptr});
  NavMeshAgent* a = s.Agent("far", {100, 0, 100});
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({0, 0, 0}));
  s.Frames(2, 40);
  EXPECT_EQ(a->transform().position(), (Vector3{100, 0, 100}));
  // Only the object is moved. The next frame has to notice that it is now near the mesh and place
  // the agent, without a re-enable or a Warp.
  a->transform().SetPosition({1, 0, -5});
  s.Frames(1, 40);
  EXPECT_TRUE(a->isOnNavMesh());
}

}  // namespace
