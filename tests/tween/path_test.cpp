// Catmull-Rom paths, alone and played by a path tween.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/catmull_rom_path.h"
#include "tween_fixture.h"

using namespace sd;

namespace {

const std::vector<Vector3> kPoints = {{0, 0, 0}, {2, 1, 3}, {-1, 4, 6}, {3, 2, 9}, {3, -1, 12}};

TEST(CatmullRomPath, PassesExactlyThroughEveryPoint) {
  for (int resolution : {1, 4, 10}) {
    CatmullRomPath path;
    path.Build(kPoints, resolution);
    ASSERT_EQ(path.samples().size(), (kPoints.size() - 1) * resolution + 1);
    for (size_t i = 0; i < kPoints.size(); ++i) EXPECT_EQ(path.samples()[i * resolution], kPoints[i]) << i;
    EXPECT_EQ(path.PointAt(0), kPoints.front());
    EXPECT_EQ(path.PointAt(1), kPoints.back());
  }
}

TEST(CatmullRomPath, CurvesBetweenPointsInAllThreeAxes) {
  CatmullRomPath path;
  path.Build(kPoints, 10);
  // Mid-way along the second segment the curve leaves the straight chord.
  const Vector3 mid = path.samples()[15];
  const Vector3 chord = (kPoints[1] + kPoints[2]) * 0.5f;
  EXPECT_GT((mid - chord).magnitude(), 0.05f);
  // The sampled length is longer than the chords and shorter than a coarse detour.
  float chords = 0;
  for (size_t i = 1; i < kPoints.size(); ++i) chords += Vector3::Distance(kPoints[i - 1], kPoints[i]);
  EXPECT_GT(path.length(), chords);
  EXPECT_LT(path.length(), chords * 1.5f);
}

TEST(CatmullRomPath, WalksAtConstantSpeedOverUnevenSpacing) {
  // Points on a line, spaced 1, 4 and 1 apart: by curve parameter the middle segment
  // would be crossed four times faster; by distance every step is equal.
  CatmullRomPath path;
  path.Build(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}}, 10);
  EXPECT_NEAR(path.length(), 6.0f, 1e-4f);
  for (float f : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(path.PointAt(f).x, 6 * f, 1e-4f) << f;
}

TEST(CatmullRomPath, RepeatedPointsAndDegenerateInput) {
  CatmullRomPath path;
  path.Build(std::vector<Vector3>{{1, 1, 1}, {1, 1, 1}, {4, 1, 1}}, 10);
  EXPECT_EQ(path.samples().size(), 11u);  // the repeat is skipped, not made into a loop
  EXPECT_NEAR(path.length(), 3.0f, 1e-5f);

  path.Build(std::vector<Vector3>{{2, 3, 4}}, 10);
  EXPECT_EQ(path.length(), 0.0f);
  EXPECT_EQ(path.PointAt(0.5f), Vector3(2, 3, 4));

  path.Build(std::vector<Vector3>{}, 10);
  EXPECT_EQ(path.PointAt(0.5f), Vector3());
}

class PathTween : public test::TweenFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PathTween, StartsWhereTheTargetStandsPassesEveryPointAndEndsOnTheLast) {
  const float dt = 1.0f / GetParam();
  const Vector3 start{-2, 0, -3};
  obj->transform().SetPosition(start);
  obj->transform().SetEulerAngles({0, 30, 0});
  bool started = false, done = false;
  Tween t =
      Tweens::PathTo(obj, kPoints, 1.2f, 10).SetEase(Ease::Linear).OnStart([&] { started = true; }).OnComplete([&] {
        done = true;
      });
  const std::vector<Vector3> all = [&] {
    std::vector<Vector3> v{start};
    v.insert(v.end(), kPoints.begin(), kPoints.end());
    return v;
  }();
  CatmullRomPath reference;
  reference.Build(all, 10);
  const float stepLength = reference.length() / 1.2f * dt;

  std::vector<Vector3> seen;
  for (int frame = 0; frame < 200 && !done; ++frame) {
    engine.Step(dt);
    seen.push_back(obj->transform().position());
    // Constant speed: every frame covers the same distance along the curve.
    EXPECT_LE(
        Vector3::Distance(obj->transform().position(), reference.PointAt(std::min(1.0f, (frame + 1) * dt / 1.2f))),
        1e-3f);
  }
  EXPECT_TRUE(started);
  ASSERT_TRUE(done);
  EXPECT_EQ(seen.size(), static_cast<size_t>(std::lround(1.2f / dt)));
  EXPECT_EQ(obj->transform().position(), kPoints.back());
  for (const Vector3& p : kPoints) {
    float nearest = 1e9f;
    for (const Vector3& s : seen) nearest = std::min(nearest, Vector3::Distance(s, p));
    EXPECT_LE(nearest, stepLength * 0.5f + 1e-3f) << p.x << "," << p.y << "," << p.z;
  }
  // Not turned along the way.
  EXPECT_LT(Quaternion::Angle(obj->transform().rotation(), Quaternion::Euler(0, 30, 0)), 1e-3f);
  EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Fps, PathTween, ::testing::Values(20, 40, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
