// Our conventions: left-handed, y up, Euler degrees applied z, x, y; forward is +z.
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

using namespace sd;

namespace {

// Compares each component by itself, so eps bounds the error per axis and not the distance between
// the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerDirections) {
  // Fixes the signs: a positive turn about y takes forward from +z to +x, and a positive turn
  // about x points it down.
  struct Case {
    Vector3 euler, forward;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}},   {{0, 90, 0}, {1, 0, 0}},  {{0, -90, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, -1, 0}}, {{-90, 0, 0}, {0, 1, 0}}, {{0, 180, 0}, {0, 0, -1}},
  };
  for (auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * Vector3::forward(), c.forward);
}

TEST(Math, EulerRoundTrip) {
  const Vector3 angles[] = {{10, 20, 30}, {350, 10, 0}, {45, 270, 15}, {0, 359, 1}, {80, 100, 200}};
  for (auto a : angles) {
    Quaternion q = Quaternion::Euler(a);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    // Compares the rotations and not the angles, since different Euler angles can name the same
    // rotation: 350 and -10 degrees about x are one turn.
    EXPECT_LT(Quaternion::Angle(q, back), 0.01f) << a.x << "," << a.y << "," << a.z;
  }
}

TEST(Math, LookRotationAndTransformHierarchy) {
  Engine engine;
  auto* parent = GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("c", parent);
  child->transform().SetLocalPosition({0, 0, 1});
  // The local point (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0)
  // and moved by the parent's (10, 0, 0), which gives (12, 0, 0).
  ExpectNear(child->transform().position(), {12, 0, 0});
  child->transform().SetPosition({10, 4, 0});
  // Setting a world position goes the other way: the offset (0, 4, 0) lies on the turning axis, so
  // only the scale changes it, to (0, 2, 0).
  ExpectNear(child->transform().localPosition(), {0, 2, 0});
  child->transform().LookAt({10, 4, 5});
  ExpectNear(child->transform().forward(), {0, 0, 1});
  // The true keeps the world pose, so position and forward must come out as before, though the
  // parent's turn and scale no longer apply.
  child->SetParent(nullptr, true);
  ExpectNear(child->transform().position(), {10, 4, 0});
  ExpectNear(child->transform().forward(), {0, 0, 1});
}

// The world pose by the definitions, level by level from the parent: what the one walk of
// the chain must give, to the bit (recorded runs replay on these values).
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};
// Recurses up to the root, whose local values are its world values, then builds each level from
// the one above. It reads local values only, so no kept world value can leak into the expected
// result. The order of operations and the normalizing at each level below the root are part of the
// expected bits: regrouping them can change the last digit.
Pose ByDefinition(const Transform& t) {
  const Transform* p = t.parent();
  if (!p) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Pose up = ByDefinition(*p);
  const Vector3 offset = up.rotation * Vector3::Scale(up.scale, t.localPosition());
  return {up.position + offset, (up.rotation * t.localRotation()).normalized(), Vector3::Scale(up.scale, t.localScale())};
}

// Compares floats with ==, with no tolerance. The depth only labels a failure.
void ExpectSameBits(Vector3 a, Vector3 b, int depth) {
  EXPECT_EQ(a.x, b.x) << "depth " << depth;
  EXPECT_EQ(a.y, b.y) << "depth " << depth;
  EXPECT_EQ(a.z, b.z) << "depth " << depth;
}

TEST(Math, WorldPoseOfDeepChainsIsTheDefinitionsToTheBit) {
  Engine engine;
  Random::Seed(11);
  // Around the walk's own chain length (32), and far past it.
  for (int depth : {1, 2, 7, 31, 32, 33, 65, 100}) {
    // The null parent makes the first object a root. Each pass hangs the next one below the last,
    // so o ends as the deepest link.
    GameObject* o = nullptr;
    for (int i = 0; i < depth; ++i) {
      o = GameObject::Create("link", o);
      Transform& t = o->transform();
      // A braced list is evaluated from left to right, so x, y and z take their random draws in a
      // fixed order on every compiler.
      t.SetLocalPosition({Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f)});
      t.SetLocalEulerAngles({Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)});
      // Factors near 1 keep the product within a float's range: even 100 levels of 1.25 come to
      // about 5e9, and 100 of 0.8 to about 2e-10.
      t.SetLocalScale({Random::Range(0.8f, 1.25f), Random::Range(0.8f, 1.25f), Random::Range(0.8f, 1.25f)});
    }
    const Transform& t = o->transform();
    const Pose want = ByDefinition(t);
    Vector3 position, scale;
    Quaternion rotation;
    t.WorldPose(position, rotation, scale);
    ExpectSameBits(position, want.position, depth);
    ExpectSameBits(scale, want.scale, depth);
    EXPECT_EQ(rotation, want.rotation) << "depth " << depth;
    // The single getters must give the same bits as the combined call above, or results would
    // depend on which one a caller picks.
    ExpectSameBits(t.position(), want.position, depth);
    EXPECT_EQ(t.rotation(), want.rotation) << "depth " << depth;
    const Vector3 local{0.5f, -1, 2};
    ExpectSameBits(t.TransformPoint(local), want.position + want.rotation * Vector3::Scale(want.scale, local), depth);
  }
}

// World values are kept between reads: after each kind of change up the chain (of a local
// value at any height, of parents, past the walk's chain length) a read gives the
// definitions' bits again, and a change elsewhere leaves them alone.
TEST(Math, KeptWorldPosesFollowEveryChangeUpTheChain) {
  Engine engine;
  GameObject* other = GameObject::Create("other");
  other->transform().SetLocalPosition({0, 5, 0});
  GameObject* root = GameObject::Create("root");
  GameObject* below = root;
  // With the root, mid and leaf this makes 43 levels.
  for (int i = 0; i < 40; ++i) {  // a chain deeper than the walk's 32
    below = GameObject::Create("link", below);
    below->transform().SetLocalPosition({0.1f, 0, 0.2f});
    below->transform().SetLocalEulerAngles({0, 3, 1});
  }
  GameObject* mid = GameObject::Create("mid", below);
  GameObject* leaf = GameObject::Create("leaf", mid);
  mid->transform().SetLocalPosition({1, 2, 3});
  leaf->transform().SetLocalPosition({0, 0, 1});
  leaf->transform().SetLocalEulerAngles({10, 20, 30});
  // The changes run in table order on the same objects and build on each other: the root moves
  // while mid is apart only because the row before took mid out. The lambdas capture by reference,
  // so below must still be the last link when they run.
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"root moved", [&] { root->transform().SetLocalPosition({4, 0, -2}); }},
      {"root turned", [&] { root->transform().SetLocalEulerAngles({0, 90, 0}); }},
      {"root scaled", [&] { root->transform().SetLocalScale({2, 1, 0.5f}); }},
      {"a link deep in the chain turned", [&] { root->GetChild(0)->GetChild(0)->transform().SetLocalEulerAngles({5, 0, 0}); }},
      {"parent moved in world space", [&] { mid->transform().SetPosition({7, 1, 1}); }},
      {"parent turned in world space", [&] { mid->transform().SetRotation(Quaternion::Euler(0, 45, 0)); }},
      {"leaf itself moved", [&] { leaf->transform().SetLocalPosition({0, 1, 1}); }},
      {"another object moved", [&] { other->transform().SetLocalPosition({9, 9, 9}); }},
      {"parent taken out to the root, keeping its world pose", [&] { mid->SetParent(nullptr, true); }},
      {"root moved while the parent is apart", [&] { root->transform().SetLocalPosition({-1, 0, 0}); }},
      {"parent put back, keeping its local pose", [&] { mid->SetParent(below, false); }},
      {"parent under another object", [&] { mid->SetParent(other, false); }},
      {"parent, the latest change of its chain, put under an object that stood still",
       [&] {
         // The root has stood still since several rows earlier, so after this read nothing above
         // mid is newer than the leaf's value. The new parent itself has to count as a change.
         mid->transform().SetLocalPosition({2, 2, 2});
         (void)leaf->transform().position();
         mid->SetParent(root, false);
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const Transform& t = leaf->transform();
    (void)t.position();  // kept from before the change
    c.apply();
    // Worked out after the change and from local values, so it holds for the world-space setters
    // too, whatever local values they stored.
    const Pose want = ByDefinition(t);
    ExpectSameBits(t.position(), want.position, 0);
    EXPECT_EQ(t.rotation(), want.rotation);
    ExpectSameBits(t.lossyScale(), want.scale, 0);
    const Vector3 local{0.5f, -1, 2};
    ExpectSameBits(t.TransformPoint(local), want.position + want.rotation * Vector3::Scale(want.scale, local), 0);
    // Going there and back rounds several times, so this check allows a tolerance where the others
    // want equal bits.
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(local)), local, 1e-3f);
    ExpectSameBits(mid->transform().position(), ByDefinition(mid->transform()).position, 0);
  }
}

TEST(Math, RandomRangesKeepTheirBounds) {
  Random::Seed(3);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is left out for whole numbers, giving 0, 1 or 2, while the float range below
    // may reach its upper end.
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  // An empty whole-number range gives its bound back.
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Seeding again with the same number restarts the sequence, so the first draw must repeat.
  Random::Seed(42);
  int a = Random::Range(0, 1000);
  Random::Seed(42);
  EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(Math, SlerpTurnsEvenlyAndScalesLinearly) {
  const float r = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Vector3 a, b;
    float t;
    Vector3 want;
  };
  // Direction turns by t times the angle while the length runs straight from one to the other:
  // lengths 2 and 4 at one half give 3, at 45 degrees, hence 3 * r on both axes. A zero vector has
  // no direction to turn from, so that row expects the straight line: a quarter of (4, 0, 2).
  const Case cases[] = {
      {"start", {2, 0, 0}, {0, 4, 0}, 0, {2, 0, 0}},
      {"end", {2, 0, 0}, {0, 4, 0}, 1, {0, 4, 0}},
      {"half way: 45 degrees, length 3", {2, 0, 0}, {0, 4, 0}, 0.5f, {3 * r, 3 * r, 0}},
      {"a third: 30 degrees", {1, 0, 0}, {0, 0, 1}, 1 / 3.0f, {std::cos(0.5236f), 0, std::sin(0.5236f)}},
      {"t clamped above", {1, 0, 0}, {0, 1, 0}, 3, {0, 1, 0}},
      {"t clamped below", {1, 0, 0}, {0, 1, 0}, -1, {1, 0, 0}},
      {"same direction: length only", {1, 1, 0}, {3, 3, 0}, 0.5f, {2, 2, 0}},
      {"from the origin: straight", {0, 0, 0}, {4, 0, 2}, 0.25f, {1, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectNear(Vector3::Slerp(c.a, c.b, c.t), c.want);
  }
  // Opposite directions still turn on a circle: half way is square to both, at the mean length.
  Vector3 mid = Vector3::Slerp({0, 0, 2}, {0, 0, -4}, 0.5f);
  // Many half circles join opposite directions, so x and y are left open; only the length, halfway
  // between 2 and 4, and the zero z are checked.
  EXPECT_NEAR(mid.magnitude(), 3, 1e-4f);
  EXPECT_NEAR(mid.z, 0, 1e-4f);
  // The path curves: the middle of a 90 degree turn is off the straight line.
  Vector3 curve = Vector3::Slerp({100, 0, 0}, {0, 100, 0}, 0.5f);
  // The curved middle has length 100 and the straight one, (50, 50, 0), about 70.7, so a margin of
  // 20 tells them apart.
  EXPECT_GT(curve.magnitude(), Vector3::Lerp({100, 0, 0}, {0, 100, 0}, 0.5f).magnitude() + 20);
}

}  // namespace
