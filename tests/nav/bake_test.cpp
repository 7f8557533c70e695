// Baking: the walkable boxes of a template become a mesh; obstacles cut it; bad levels fail
// with one message.
#include <gtest/gtest.h>

#include "nav_scene.h"
#include "platform/nav/nav_walkable.h"

using namespace sd;
using test::NavScene;

namespace {

std::shared_ptr<const GameObject> Proto(const std::string& path) {
  test::BakedContent();
  Resources::SetContentRoot(test::BakedContent());
  auto p = Resources::LoadPrototype(path);
  EXPECT_TRUE(p.ok()) << p.error;
  return p.value;
}

TEST(Bake, TakesTheActiveBoxesAndIsRepeatable) {
  auto proto = Proto("Levels/Arena");
  ASSERT_TRUE(proto);
  NavBakeResult a = BakeNavMesh(*proto), b = BakeNavMesh(*proto);
  ASSERT_TRUE(a.ok()) << a.error;
  EXPECT_EQ(a.boxes, 2) << "the floor and the wall; the inactive floor is left out";
  EXPECT_GT(a.polygons, 0);
  EXPECT_EQ(*a.data.bytes, *b.data.bytes) << "the same level bakes to the same bytes";
}

struct BakeError {
  const char* level;
  const char* message;
};

class BakeErrors : public ::testing::TestWithParam<BakeError> {};

TEST_P(BakeErrors, NameWhatIsWrong) {
  auto proto = Proto(std::string("Levels/") + GetParam().level);
  ASSERT_TRUE(proto);
  NavBakeResult r = BakeNavMesh(*proto);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << r.error;
  EXPECT_FALSE(r.data.bytes);
}

const BakeError kBakeErrors[] = {
    {"NoWalkable", "no active object with a NavWalkable"},
    {"BadSettings", "NavBakeSettings.cellSize"},
    {"TooSmall", "nothing walkable"},
};

INSTANTIATE_TEST_SUITE_P(Table, BakeErrors, ::testing::ValuesIn(kBakeErrors),
                         [](const auto& info) { return std::string(info.param.level); });

struct Probe {
  const char* name;
  Vector3 at;
  bool onMesh;
  float y;  // surface height when on the mesh
};

class BakedSurface : public ::testing::TestWithParam<Probe> {};

// Arena: a 20 x 20 floor at y = 0 with a wall from x = -8 to 4 across z = 0. Strip: a road
// 6 wide (a 3-wide box scaled by 2) and 30 long whose top is at y = 1, centred on x = 40.
TEST_P(BakedSurface, IsWhereTheWalkableBoxesAre) {
  const Probe& p = GetParam();
  NavScene s;
  s.nav->AddData(NavMeshData{p.at.x > 20 ? "Levels/Strip" : "Levels/Arena", nullptr});
  ASSERT_TRUE(s.nav->hasData());
  Vector3 found;
  bool on = s.nav->SamplePosition(p.at, 0.3f, found);
  EXPECT_EQ(on, p.onMesh);
  if (on && p.onMesh) {
    EXPECT_NEAR(found.y, p.y, 0.15);
  }
}

const Probe kProbes[] = {
    {"open_floor", {0, 0, -5}, true, 0},
    {"under_the_wall", {-2, 0, 0}, false, 0},
    {"just_past_the_wall_end", {5.2f, 0, 0}, true, 0},
    {"inside_the_agent_margin_of_the_edge", {9.9f, 0, 0}, false, 0},
    {"inactive_floor", {0, 0, 30}, false, 0},
    {"road_top_through_the_root_offset", {40, 1, 0}, true, 1},
    {"road_widened_by_its_scale", {42.4f, 1, 0}, true, 1},
    {"beside_the_road", {44, 1, 0}, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, BakedSurface, ::testing::ValuesIn(kProbes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
