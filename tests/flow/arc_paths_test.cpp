// The jump and leap arcs: every sampled point against the quadratic curve through the
// start, the expected control point and the expected end, worked out by hand per case.
#include <gtest/gtest.h>

#include "flow/game_control_manager.h"

namespace {

using sd::Vector3;

enum class Builder { Leap, Jump };

struct ArcCase {
  const char* name;
  Builder builder;
  Vector3 start;
  Vector3 endPos;  // jump only
  float distance;
  JumpType type;  // jump only
  Vector3 dir;    // leap: enddir; jump: flyDir
  float high;
  int count;
  Vector3 center, end;  // expected
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

std::vector<Vector3> Build(const ArcCase& c) {
  if (c.builder == Builder::Leap)
    return GameControlManager::chushihuabeisaierquxian(c.start, c.distance, c.high, c.dir, c.count);
  return GameControlManager::chushihuabeisaierdianwei(c.start, c.endPos, c.distance, c.type, c.dir, c.high, c.count);
}

// Written out on its own so that a fault in the builder's curve cannot hide here.
Vector3 Curve(float t, Vector3 s, Vector3 c, Vector3 e) {
  float u = 1 - t;
  return {u * u * s.x + 2 * t * u * c.x + t * t * e.x, u * u * s.y + 2 * t * u * c.y + t * t * e.y,
          u * u * s.z + 2 * t * u * c.z + t * t * e.z};
}

class Arc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(Arc, SamplesTheCurveFromAfterTheStartToTheEnd) {
  const ArcCase& c = GetParam();
  std::vector<Vector3> points = Build(c);
  ASSERT_EQ(points.size(), static_cast<size_t>(std::max(c.count, 0)));
  if (points.empty()) return;
  for (int i = 0; i < c.count; ++i) {
    Vector3 want = Curve(static_cast<float>(i + 1) / c.count, c.start, c.center, c.end);
    EXPECT_NEAR(points[i].x, want.x, 1e-4f) << "point " << i;
    EXPECT_NEAR(points[i].y, want.y, 1e-4f) << "point " << i;
    EXPECT_NEAR(points[i].z, want.z, 1e-4f) << "point " << i;
  }
  // The runner is placed by the last point: it has to be the end itself, not nearly.
  EXPECT_EQ(points.back(), c.end);
}

const JumpType kNormal = JumpType::Normal, kHard = JumpType::Hard;
const Vector3 kNone{};

INSTANTIATE_TEST_SUITE_P(
    Paths, Arc,
    ::testing::Values(
        // enddir is used as given: a length of 2 doubles the leap.
        ArcCase{"LeapAlongUnnormalizedDirection",
                Builder::Leap,
                {1, 0, 2},
                kNone,
                5,
                kNormal,
                {0, 0, 2},
                3,
                100,
                {1, 3, 7},
                {1, 0, 12}},
        ArcCase{"LeapDiagonalKeepsItsRise",
                Builder::Leap,
                {0, 1, 0},
                kNone,
                4,
                kNormal,
                {1, 1, 0},
                3,
                100,
                {2, 6, 0},
                {4, 5, 0}},
        ArcCase{"LeapOfOnePointIsTheEnd",
                Builder::Leap,
                {0, 0, 0},
                kNone,
                6,
                kNormal,
                {0, 0, 1},
                2,
                1,
                {0, 2, 3},
                {0, 0, 6}},
        ArcCase{"LeapOfNoPoints", Builder::Leap, {0, 0, 0}, kNone, 6, kNormal, {0, 0, 1}, 2, 0, {}, {}},
        ArcCase{"LeapOfNegativeCount", Builder::Leap, {0, 0, 0}, kNone, 6, kNormal, {0, 0, 1}, 2, -5, {}, {}},
        // Control point dist / 2 towards the end (3-4-5 direction), lifted over the higher end.
        ArcCase{"NormalLandsOnTheEndPoint",
                Builder::Jump,
                {1, 2, 3},
                {4, 6, 7},
                10,
                kNormal,
                {0, 0, 1},
                2,
                100,
                {4, 8, 7},
                {4, 6, 7}},
        ArcCase{"NormalShortOfTheEndPointStillLandsOnIt",
                Builder::Jump,
                {0, 0, 0},
                {0, 0, 20},
                10,
                kNormal,
                {1, 0, 0},
                4,
                100,
                {0, 4, 5},
                {0, 0, 20}},
        ArcCase{"NormalStraightUpHasNoDirection",
                Builder::Jump,
                {2, 0, 5},
                {2, 8, 5},
                6,
                kNormal,
                {0, 0, 1},
                3,
                100,
                {2, 11, 5},
                {2, 8, 5}},
        ArcCase{"NormalStraightDownRisesOverTheStart",
                Builder::Jump,
                {2, 5, 5},
                {2, -1, 5},
                6,
                kNormal,
                {0, 0, 1},
                3,
                100,
                {2, 8, 5},
                {2, -1, 5}},
        // The end point counts only through its height; the forward direction is normalized.
        ArcCase{"HardLevelForwardFliesTheFullDistance",
                Builder::Jump,
                {1, 1, 0},
                {0, 3, 50},
                20,
                kHard,
                {0, 0, 2},
                4,
                100,
                {1, 7, 10},
                {1, 3, 20}},
        ArcCase{"HardTiltedForwardClimbs",
                Builder::Jump,
                {0, 0, 0},
                {0, -2, 0},
                10,
                kHard,
                {0, 3, 4},
                1,
                100,
                {0, 4, 4},
                {0, 6, 8}},
        ArcCase{"HardWithoutForwardStaysPut",
                Builder::Jump,
                {3, 1, 3},
                {0, 0, 0},
                10,
                kHard,
                {0, 0, 1e-6f},
                2,
                100,
                {3, 3, 3},
                {3, 1, 3}},
        ArcCase{"UnknownTypeFliesLikeHard",
                Builder::Jump,
                {1, 1, 0},
                {0, 3, 50},
                20,
                static_cast<JumpType>(7),
                {0, 0, 2},
                4,
                100,
                {1, 7, 10},
                {1, 3, 20}},
        ArcCase{"JumpOfNoPoints", Builder::Jump, {0, 0, 0}, {0, 0, 9}, 9, kNormal, {0, 0, 1}, 2, 0, {}, {}},
        ArcCase{"JumpOfNegativeCount", Builder::Jump, {0, 0, 0}, {0, 0, 9}, 9, kHard, {0, 0, 1}, 2, -1, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcPoint, QuadraticCurveAtItsEndsAndMiddle) {
  Vector3 s{0, 0, 0}, c{2, 4, 0}, e{4, 0, 8};
  EXPECT_EQ(GameControlManager::huoqubeisaierdianwei(0, s, c, e), s);
  EXPECT_EQ(GameControlManager::huoqubeisaierdianwei(1, s, c, e), e);
  // 0.25 s + 0.5 c + 0.25 e
  EXPECT_EQ(GameControlManager::huoqubeisaierdianwei(0.5f, s, c, e), (Vector3{2, 2, 2}));
  // The first sample of a 100-point path sits at t = 0.01.
  Vector3 p = GameControlManager::chushihuabeisaierquxian(s, 8, 4, {0, 0, 1}, 100).front();
  Vector3 want = Curve(0.01f, s, {0, 4, 4}, {0, 0, 8});
  EXPECT_NEAR(p.y, want.y, 1e-5f);
  EXPECT_NEAR(p.z, want.z, 1e-5f);
}

}  // namespace
