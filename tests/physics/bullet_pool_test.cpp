// Bullet's blocks come from the physics module's pool: a scene gives every block back when
// it goes, and the next scene of the same size takes them again instead of new ones.
#include "platform/physics/bullet_pool.h"

#include <gtest/gtest.h>

#include "physics_scene.h"

namespace {

// Statics, moving balls through trigger boxes, and a few steps: every kind of block Bullet
// makes for a level (shapes, tree nodes, pairs, algorithms, manifolds).
void PlayScene() {
  test::PhysicsScene s;
  for (int i = 0; i < 40; ++i) s.Box("Wall", {float(i % 8) * 3, 0, float(i / 8) * 3}, {1, 1, 1}, i % 2 == 0);
  std::vector<sd::SphereCollider*> balls;
  for (int i = 0; i < 8; ++i) balls.push_back(s.Ball("Ball", {float(i) * 3, 0, -3}, 0.6f, false));
  for (int step = 0; step < 30; ++step) {
    for (auto* b : balls) b->transform().Translate({0, 0, 0.5f});
    s.FixedStep();
  }
  EXPECT_GT(s.physics->triggerPairs().count(), 0u) << "the balls are inside trigger boxes";
  EXPECT_GT(sd::GetBulletPoolStats().live, 0u);
}

TEST(BulletPool, AGoneSceneGivesEveryBlockBackAndTheNextTakesThemAgain) {
  if (!sd::GetBulletPoolStats().active) GTEST_SKIP() << "Bullet's own allocator under the sanitizer";
  const sd::BulletPoolStats before = sd::GetBulletPoolStats();
  PlayScene();
  const sd::BulletPoolStats first = sd::GetBulletPoolStats();
  EXPECT_EQ(first.live, before.live) << "blocks left behind by a scene that is gone";
  EXPECT_GT(first.free, before.free);
  PlayScene();
  const sd::BulletPoolStats second = sd::GetBulletPoolStats();
  EXPECT_EQ(second.live, before.live);
  EXPECT_EQ(second.live + second.free, first.live + first.free) << "the second scene took new blocks";
}

}  // namespace
