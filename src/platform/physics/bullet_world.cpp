#include "platform/physics/bullet_world.h"

#include <algorithm>

#include "platform/physics/bullet_pool.h"

namespace sd {

ColliderBody::~ColliderBody() { delete shape; }

btCollisionShape* MakeShape(const ColliderShape& s) {
  // Bullet cannot take degenerate shapes; a flat box still has a sliver of thickness.
  constexpr float kMin = 1e-4f;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      btVector3 h(std::max(s.halfExtents.x, kMin), std::max(s.halfExtents.y, kMin), std::max(s.halfExtents.z, kMin));
      auto* box = new btBoxShape(h);
      // The default margin lies inside the box; keep it smaller than a thin box.
      box->setMargin(std::min<btScalar>(0.04f, h[h.minAxis()] * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return new btSphereShape(std::max(s.radius, kMin));
    case ColliderShape::Kind::Capsule: {
      float r = std::max(s.radius, kMin);
      float cylinder = std::max(0.0f, s.height - 2 * r);
      switch (s.axis) {
        case Axis::X:
          return new btCapsuleShapeX(r, cylinder);
        case Axis::Z:
          return new btCapsuleShapeZ(r, cylinder);
        case Axis::Y:
          break;
      }
      return new btCapsuleShape(r, cylinder);
    }
  }
  return new btSphereShape(kMin);
}

btTransform ColliderTransform(const Collider& c, const ColliderShape& s, const WorldPose& pose) {
  Vector3 origin = pose.TransformPoint(c.center);
  Quaternion rot = s.upright ? Quaternion::identity() : pose.rotation;
  return btTransform(ToBt(rot), ToBt(origin));
}

bool BulletWorld::PairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  const ColliderBody* a = BodyOf(static_cast<const btCollisionObject*>(pa->m_clientObject));
  const ColliderBody* b = BodyOf(static_cast<const btCollisionObject*>(pb->m_clientObject));
  if (!a || !b) return false;
  if (!(a->trigger || b->trigger) || !(a->moving || b->moving)) return false;
  // The colliders of one body never report each other.
  return !(a->moving && b->moving && a->bodyObject == b->bodyObject);
}

namespace {
// The pool goes in before the world's first block.
btDefaultCollisionConfiguration* MakeConfig() {
  InstallBulletPool();
  return new btDefaultCollisionConfiguration();
}
}  // namespace

BulletWorld::BulletWorld()
    : config_(MakeConfig()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get())) {
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  // Only colliders that moved get new bounds (see PhysicsSystem::Sync).
  world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
  // Objects belong to their colliders, which outlive no world: take what is left out first.
  auto& objs = world_->getCollisionObjectArray();
  while (objs.size() > 0) world_->removeCollisionObject(objs[objs.size() - 1]);
}

void BulletWorld::Collide() {
  broadphase_->calculateOverlappingPairs(dispatcher_.get());
  dispatcher_->dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(), world_->getDispatchInfo(),
                                         dispatcher_.get());
}

}  // namespace sd
