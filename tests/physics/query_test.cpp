// Ray casts and sphere overlaps against the physics world.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_scene.h"
#include "platform/physics/physics.h"

using namespace sd;
using test::PhysicsScene;

namespace {

// Lines up three boxes along z and aims queries at them: a trigger zone from 1.5 to 2.5, a solid
// wall from 4.5 to 5.5 and another from 9.5 to 10.5. The constructor runs one fixed step because
// queries read the poses of the last step or sync, not the live transforms. The tests then vary
// the ray, the trigger handling and the state of the walls, and the last one queries an engine
// that has no physics system.
struct QueryScene : PhysicsScene {
  BoxCollider* nearWall = Box("near", {0, 0, 5}, {4, 4, 1}, false);
  BoxCollider* farWall = Box("far", {0, 0, 10}, {4, 4, 1}, false);
  BoxCollider* zone = Box("zone", {0, 0, 2}, {4, 4, 1}, true);
  QueryScene() { FixedStep(); }
};

TEST(Raycast, FindsTheClosestHitWithPointNormalAndDistance) {
  QueryScene s;
  RaycastHit hit;
  // The direction has length 3, yet the expected distance is 4.5 world units, the front face of
  // the near wall: the direction's length must not scale the result.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 3}, &hit, Physics::kInfinity, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, s.nearWall);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3);
}

struct RayCase {
  const char* name;
  Vector3 origin, direction;
  float maxDistance;
  QueryTriggers triggers;
  const char* expected;  // name of the object hit, "" for none
};

class RaycastCases : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastCases, HitsWhatItShould) {
  const RayCase& c = GetParam();
  QueryScene s;
  RaycastHit hit;
  bool any = Physics::Raycast(c.origin, c.direction, &hit, c.maxDistance, c.triggers);
  // The collider is read only after a hit; a miss becomes an empty string, which matches the "" in
  // the table.
  EXPECT_EQ(any ? hit.collider->gameObject().name() : std::string(), c.expected);
}

const RayCase kRayCases[] = {
    {"triggers_seen_by_default", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, QueryTriggers::Collide, "zone"},
    {"triggers_ignored_on_request", {0, 0, 0}, {0, 0, 1}, Physics::kInfinity, QueryTriggers::Ignore, "near"},
    {"too_short", {0, 0, 0}, {0, 0, 1}, 4.0f, QueryTriggers::Ignore, ""},
    {"pointing_away", {0, 0, 0}, {0, 0, -1}, Physics::kInfinity, QueryTriggers::Collide, ""},
    {"from_between_the_walls", {0, 0, 7}, {0, 0, 1}, Physics::kInfinity, QueryTriggers::Collide, "far"},
    {"zero_direction", {0, 0, 0}, {0, 0, 0}, Physics::kInfinity, QueryTriggers::Collide, ""},
    {"zero_distance", {0, 0, 0}, {0, 0, 1}, 0.0f, QueryTriggers::Collide, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, RaycastCases, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, DisabledColliderIsGoneAndSyncSeesMovesOfThisFrame) {
  QueryScene s;
  s.nearWall->SetEnabled(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, Physics::kInfinity, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, s.farWall);

  // The wall's front face goes from 9.5 to 19.5, but rays keep reporting 9.5 until SyncTransforms
  // is called.
  s.farWall->transform().SetPosition({0, 0, 20});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, Physics::kInfinity, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3) << "queries see the last step's poses";
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit, Physics::kInfinity, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3);
}

std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->gameObject().name());
  // Sorted so that the expectations don't depend on the order in which the query lists its finds.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(OverlapSphere, ListsEachOverlappingColliderOnce) {
  QueryScene s;
  std::vector<Collider*> found;
  // The sphere covers z from 2.3 to 4.7, so it reaches 0.2 into the zone and 0.2 into the near
  // wall.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 3.5f}, 1.2f, found), 2u);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"near", "zone"}));
  Physics::OverlapSphere({0, 0, 3.5f}, 1.2f, found, QueryTriggers::Ignore);
  EXPECT_EQ(Names(found), (std::vector<std::string>{"near"}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, -5}, 1, found), 0u);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, -1, found), 0u) << "a negative radius finds nothing";
}

TEST(Queries, WithoutAPhysicsSystemFindNothing) {
  Engine bare;
  // Starts with one entry, so the check for empty proves that the call clears old results.
  std::vector<Collider*> found{nullptr};
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, found), 0u);
  EXPECT_TRUE(found.empty());
}

}  // namespace
