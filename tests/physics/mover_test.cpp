// The character mover: collide-and-slide against solid colliders, skin width, steps, no
// gravity, triggers seen like any moving body.
#include <gtest/gtest.h>

#include <limits>

#include "physics_scene.h"
#include "platform/core/log.h"

using namespace sd;
using test::PhysicsScene;

namespace {

constexpr float kSkin = 0.08f;

struct MoverScene : PhysicsScene {
  CharacterMover* mover = nullptr;
  explicit MoverScene(Vector3 at = {0, 1, 0}) {
    GameObject* o = Object("runner", at);
    mover = o->AddComponent<CharacterMover>();
    mover->radius = 0.5f;
    mover->height = 2;
    mover->skinWidth = kSkin;
    FixedStep();  // colliders enter the world with their poses
  }
  Vector3 pos() const { return mover->transform().position(); }
};

// Moves in LateUpdate by velocity × frame time, as the runner does.
class Drive : public Component {
 public:
  Vector3 velocity;
  void LateUpdate() override { GetComponent()->Move(velocity * Time::deltaTime()); }
  CharacterMover* GetComponent() { return gameObject().GetComponent<CharacterMover>(); }
};

// A wall: the plane x = 1 faces the mover at the origin (1 thick, 2 high, 40 long, standing on y = 0).
void WallAtX(PhysicsScene& s, float face) { s.Box("wallX", {face + 0.5f, 1, 0}, {1, 2, 40}, false); }
void WallAtZ(PhysicsScene& s, float face) { s.Box("wallZ", {0, 1, face + 0.5f}, {40, 2, 1}, false); }

TEST(Mover, MovesFreelyWithNothingInTheWay) {
  MoverScene s;
  CollisionFlags f = s.mover->Move({1, 0.5f, 2});
  EXPECT_EQ(f, kCollidedNone);
  EXPECT_NEAR(s.pos().x, 1, 1e-4);
  EXPECT_NEAR(s.pos().y, 1.5f, 1e-4);
  EXPECT_NEAR(s.pos().z, 2, 1e-4);
}

TEST(Mover, StopsASkinShortOfAWallHitHeadOn) {
  MoverScene s;
  WallAtX(s, 1);
  s.FixedStep();
  CollisionFlags f = s.mover->Move({3, 0, 0});
  EXPECT_TRUE(f & kCollidedSides);
  // The capsule's side stops a skin width before the wall's face.
  EXPECT_NEAR(s.pos().x, 1 - 0.5f - kSkin, 0.02);
  EXPECT_NEAR(s.pos().z, 0, 1e-3);
  Vector3 before = s.pos();
  s.mover->Move({1, 0, 0});
  EXPECT_NEAR(s.pos().x, before.x, 1e-3) << "pressing on into the wall goes nowhere";
}

class MoverRates : public ::testing::TestWithParam<int> {};

TEST_P(MoverRates, SlidesAlongAWallAtAnyFrameRate) {
  int fps = GetParam();
  MoverScene s;
  WallAtX(s, 1);
  auto* drive = s.mover->gameObject().AddComponent<Drive>();
  drive->velocity = {2, 0, 2};  // into the wall and along it
  for (int i = 0; i < fps * 2; ++i) s.engine.Step(1.0f / fps);
  EXPECT_LE(s.pos().x, 1 - 0.5f) << "never into the wall";
  EXPECT_GE(s.pos().x, 1 - 0.5f - kSkin - 0.02f) << "pressed against it";
  // The part along the wall is kept: about 2 units/s for 2 s.
  EXPECT_NEAR(s.pos().z, 4, 0.15);
  EXPECT_NEAR(s.pos().y, 1, 1e-3) << "no gravity, no drift";
}

TEST_P(MoverRates, StopsInACorner) {
  int fps = GetParam();
  MoverScene s;
  WallAtX(s, 1);
  WallAtZ(s, 1);
  auto* drive = s.mover->gameObject().AddComponent<Drive>();
  drive->velocity = {3, 0, 2};
  for (int i = 0; i < fps; ++i) s.engine.Step(1.0f / fps);
  Vector3 stopped = s.pos();
  EXPECT_NEAR(stopped.x, 1 - 0.5f - kSkin, 0.05);
  EXPECT_NEAR(stopped.z, 1 - 0.5f - kSkin, 0.05);
  for (int i = 0; i < fps; ++i) s.engine.Step(1.0f / fps);
  EXPECT_NEAR((s.pos() - stopped).magnitude(), 0, 1e-3) << "a corner holds it still";
}

INSTANTIATE_TEST_SUITE_P(Fps, MoverRates, ::testing::Values(20, 40, 60));

struct StepCase {
  const char* name;
  float blockHeight;
  bool climbs;
};

class MoverSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(MoverSteps, ClimbsOnlyWhatStepOffsetAllows) {
  const StepCase& c = GetParam();
  MoverScene s({0, 1 + kSkin, 0});  // standing a skin above the floor
  s.Box("floor", {0, -0.5f, 0}, {20, 1, 20}, false);
  s.Box("block", {0, c.blockHeight / 2, 2.5f}, {4, c.blockHeight, 2}, false);
  s.FixedStep();
  for (int i = 0; i < 30; ++i) s.mover->Move({0, 0, 0.1f});
  if (c.climbs) {
    EXPECT_GT(s.pos().z, 2.5f);
    EXPECT_NEAR(s.pos().y, 1 + c.blockHeight + kSkin, 0.03) << "standing on the block";
  } else {
    EXPECT_NEAR(s.pos().z, 1.5f - 0.5f - kSkin, 0.05) << "held at the block's face";
    EXPECT_NEAR(s.pos().y, 1 + kSkin, 0.03);
  }
}

const StepCase kStepCases[] = {
    {"low_step", 0.2f, true},
    {"just_under_step_offset", 0.28f, true},
    {"too_high", 0.6f, false},
};

INSTANTIATE_TEST_SUITE_P(Table, MoverSteps, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mover, ItsOwnChildrenAndTriggersNeverBlockIt) {
  MoverScene s;
  s.Box("ownShield", {0, 1, 0.8f}, {1, 1, 1}, false, &s.mover->gameObject());
  s.Box("zone", {0, 1, 2}, {2, 2, 1}, true);
  s.FixedStep();
  CollisionFlags f = s.mover->Move({0, 0, 4});
  EXPECT_EQ(f, kCollidedNone);
  EXPECT_NEAR(s.pos().z, 4, 1e-3);
}

TEST(Mover, PassingThroughATriggerReportsIt) {
  MoverScene s({0, 1, -3});
  s.Listen(*s.Box("zone", {0, 1, 0}, {2, 2, 1}, true));
  s.Listen(*s.mover);
  s.FixedStep();
  for (int i = 0; i < 12; ++i) {
    s.mover->Move({0, 0, 0.5f});
    s.FixedStep();
  }
  ASSERT_GE(s.log.size(), 4u);
  // The runner was made first, so it hears first.
  EXPECT_EQ(s.log[0], "runner.Enter(zone)");
  EXPECT_EQ(s.log[1], "zone.Enter(runner)");
  EXPECT_EQ(s.log[s.log.size() - 2], "runner.Exit(zone)");
  EXPECT_EQ(s.log.back(), "zone.Exit(runner)");
}

TEST(Mover, IsPushedOutOfAWallThatMovedIntoIt) {
  MoverScene s;
  auto* wall = s.Box("wall", {3, 1, 0}, {1, 2, 4}, false);
  s.FixedStep();
  wall->transform().SetPosition({0.8f, 1, 0});  // face now at x = 0.3, inside the capsule
  s.FixedStep();
  s.mover->Move({0, 0, 0});
  EXPECT_LE(s.pos().x, 0.3f - 0.5f + 0.01f);
}

// A motion with a NaN or an infinity (a zero-length direction normalised upstream) would
// poison the pose for good: it is refused with one error and the mover stays put.
TEST(Mover, ANonFiniteMotionIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Vector3 motions[] = {{nan, 0, 0}, {0, inf, 0}, {0, 0, -inf}};
  for (const Vector3& motion : motions) {
    MoverScene s;
    s.Box("floor", {0, -0.5f, 0}, {20, 1, 20}, false);
    s.FixedStep();
    LogCapture log;
    EXPECT_EQ(s.mover->Move(motion), kCollidedNone);
    EXPECT_EQ(s.pos(), (Vector3{0, 1, 0}));
    EXPECT_EQ(log.errors().size(), 1u);
    s.mover->Move({0.5f, 0, 0});
    EXPECT_NEAR(s.pos().x, 0.5f, 1e-4) << "still moves normally afterwards";
  }
}

TEST(Mover, DisabledOrWithoutWorldBehavesPlainly) {
  MoverScene s;
  s.mover->SetEnabled(false);
  EXPECT_EQ(s.mover->Move({1, 0, 0}), kCollidedNone);
  EXPECT_NEAR(s.pos().x, 0, 1e-6) << "a disabled mover does not move";

  Engine bare;  // no physics system: nothing to collide with
  GameObject* o = GameObject::Create("free");
  auto* m = o->AddComponent<CharacterMover>();
  m->Move({0, 0, 5});
  EXPECT_NEAR(o->transform().position().z, 5, 1e-6);
}

}  // namespace
