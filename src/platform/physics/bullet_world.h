#pragma once
// Inside the physics module only: the Bullet collision world and each collider's part in it.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/world_pose.h"

namespace sd {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// A collider's Bullet object and what it was last synced to. Owned by the collider and kept
// across disable / enable, so that toggling a collider allocates nothing.
struct ColliderBody {
  explicit ColliderBody(Collider& c) : owner(&c) { object.setUserPointer(this); }
  ~ColliderBody();
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;

  Collider* owner;
  btCollisionObject object;
  btCollisionShape* shape = nullptr;  // owned; rebuilt when the scaled shape changes
  ColliderShape desc;
  bool hasShape = false;
  bool inWorld = false;
  // Pair filter inputs, refreshed every sync.
  bool trigger = false;
  bool moving = false;
  Ref<GameObject> bodyObject;  // the moving body's object, none when static
  uint64_t ancestry = 0;       // fingerprint of the parent chain the body was found on
  uint32_t bodyEpoch = 0;
  btTransform pose = btTransform::getIdentity();
  bool posed = false;
  bool isMover = false;  // the collider is a character mover (its kind never changes)
  // What the pose was made from: a sync with all of them unchanged has nothing to do.
  uint64_t stamp = 0;  // greatest transform change stamp along the parent chain
  Vector3 center, scale;
};

// Builds the Bullet shape of a description (new, owned by the caller).
btCollisionShape* MakeShape(const ColliderShape& s);
// The collision object's pose for a collider on an object at `pose`.
btTransform ColliderTransform(const Collider& c, const ColliderShape& s, const WorldPose& pose);

// The collision world: broadphase, dispatcher and the pair filter of trigger rules.
class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  btCollisionWorld& world() { return *world_; }
  btCollisionDispatcher& dispatcher() { return *dispatcher_; }
  btBroadphaseInterface& broadphase() { return *broadphase_; }

  // Finds the overlapping pairs of moved objects and runs the narrow phase on every pair.
  void Collide();

 private:
  struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  PairFilter filter_;
};

inline ColliderBody* BodyOf(const btCollisionObject* o) { return static_cast<ColliderBody*>(o->getUserPointer()); }

}  // namespace sd
