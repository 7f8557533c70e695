/*
 * Keeps one Bullet collision object in step with each registered collider and turns Bullet's
 * contacts into trigger messages. A fixed step syncs the colliders, lets Bullet find contacts,
 * gathers the touching pairs and only then dispatches messages. Registration, the fixed step and
 * single syncs share SyncBody, which returns early for a collider that has not changed. The ray
 * and sphere queries read the poses already in Bullet and do not sync first.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/system_registry.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/kinematic_body.h"

namespace sd {

SD_ENGINE_SYSTEM(PhysicsSystem, Physics) { return std::make_unique<PhysicsSystem>(); }

namespace {

// Each id is mixed into the running hash, so the result depends on the order of the parent chain
// as well as its members.
uint64_t Mix(uint64_t h, ObjectId id) {
  h ^= (uint64_t(id.index) << 32 | id.generation) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// A disabled component does not count, which is why switching one on or off must raise the body
// epoch.
bool IsMovingBody(const GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (dynamic_cast<const KinematicBody*>(c.get()) || dynamic_cast<const CharacterMover*>(c.get())) return true;
  }
  return false;
}

bool SameTransform(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

}  // namespace

PhysicsSystem::PhysicsSystem() : bullet_(std::make_unique<BulletWorld>()) { colliders_.reserve(256); }

PhysicsSystem::~PhysicsSystem() {
  pairs_.Clear();
  for (Collider* c : colliders_) {
    if (c->body_ && c->body_->inWorld) bullet_->world().removeCollisionObject(&c->body_->object);
    if (c->body_) c->body_->inWorld = false;
    // A collider may outlive the system; with this null, its later disable or destruction does not
    // call back into it.
    c->system_ = nullptr;
    c->slot_ = -1;
  }
  colliders_.clear();
}

PhysicsSystem* PhysicsSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->Find<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Register(Collider& c) {
  if (c.system_) return;
  // The body survives Unregister, so a collider enabled again reuses its Bullet object and shape.
  if (!c.body_) {
    c.body_ = std::make_unique<ColliderBody>(c);
    c.body_->isMover = dynamic_cast<const CharacterMover*>(&c) != nullptr;
  }
  ColliderBody& b = *c.body_;
  c.system_ = this;
  c.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  b.ancestry = 0;  // look for the body again: the tree may have changed while it was out
  b.posed = false;
  SyncBody(b);  // bounds and filter flags are right before the broadphase first sees it
  bullet_->world().addCollisionObject(&b.object);
  b.inWorld = true;
}

void PhysicsSystem::Unregister(Collider& c, bool sendExits) {
  if (c.system_ != this) return;
  // Leave the world first: the exits below run callbacks that may even destroy `c`.
  ColliderBody& b = *c.body_;
  if (b.inWorld) bullet_->world().removeCollisionObject(&b.object);
  b.inWorld = false;
  int slot = c.slot_;
  assert(slot >= 0 && colliders_[slot] == &c);
  // The last collider fills the gap: with three, removing slot 0 moves the one at 2 to 0. `c` may
  // itself be the last, so its own slot is reset only after this.
  colliders_[slot] = colliders_.back();
  colliders_[slot]->slot_ = slot;
  colliders_.pop_back();
  c.system_ = nullptr;
  c.slot_ = -1;
  // Comes last because `c` must not be read here once callbacks have run.
  pairs_.Remove(c, sendExits);
}

void PhysicsSystem::Sync(Collider& c) {
  if (c.system_ == this) SyncBody(*c.body_);
}

void PhysicsSystem::SyncBody(ColliderBody& b) {
  Collider& c = *b.owner;
  GameObject& go = c.gameObject();

  // The moving body is searched again only when the parent chain or the set of bodies changed.
  uint64_t ancestry = 0x51ed2701u, stamp = 0;
  // The largest stamp over the object and its ancestors is kept, since an ancestor's move also
  // moves the collider.
  for (const GameObject* o = &go; o; o = o->parent()) {
    ancestry = Mix(ancestry, o->id());
    stamp = std::max(stamp, o->transform().changeStamp());
  }
  // A character mover stays solid even with `isTrigger` set.
  const bool trigger = c.isTrigger && !b.isMover;
  // Most colliders stand still: nothing moved, nothing to tell Bullet (whose tree would
  // otherwise be updated, and allocate, for every collider at every step).
  if (b.posed && b.hasShape && ancestry == b.ancestry && b.bodyEpoch == bodyEpoch_ && stamp == b.stamp &&
      trigger == b.trigger && c.center == b.center && c.WorldShape(b.scale) == b.desc)
    return;
  bool filterChanged = false;
  // Switching a KinematicBody on or off leaves the parent chain as it was, so the epoch is
  // compared as well. The search starts at the collider's own object and stops at the nearest
  // match.
  if (ancestry != b.ancestry || b.bodyEpoch != bodyEpoch_) {
    GameObject* found = nullptr;
    for (GameObject* o = &go; o && !found; o = o->parent())
      if (IsMovingBody(*o)) found = o;
    Ref<GameObject> body = found;
    filterChanged = !(body == b.bodyObject);
    b.bodyObject = body;
    b.ancestry = ancestry;
    b.bodyEpoch = bodyEpoch_;
  }
  bool moving = static_cast<bool>(b.bodyObject);
  filterChanged |= moving != b.moving || trigger != b.trigger;
  b.moving = moving;
  b.trigger = trigger;

  WorldPose pose = WorldPoseOf(go);
  b.stamp = stamp;
  b.center = c.center;
  b.scale = pose.scale;
  ColliderShape desc = c.WorldShape(pose.scale);
  bool shapeChanged = !b.hasShape || !(desc == b.desc);
  if (shapeChanged) {
    // Bullet holds only a raw pointer to the shape, so the old one is deleted after the object has
    // the new one.
    btCollisionShape* old = b.shape;
    b.shape = MakeShape(desc);
    b.object.setCollisionShape(b.shape);
    delete old;
    b.desc = desc;
    b.hasShape = true;
  }
  btTransform t = ColliderTransform(c, desc, pose);
  bool moved = !b.posed || !SameTransform(t, b.pose);
  if (moved) {
    b.object.setWorldTransform(t);
    b.pose = t;
    b.posed = true;
  }
  // During registration the object is not in the world yet, so it has no broadphase proxy to
  // update.
  if (!b.inWorld) return;
  // A new shape or new filter flags: the broadphase forgets the proxy's pairs and
  // algorithms and finds them again with the new rules.
  if (shapeChanged || filterChanged)
    bullet_->world().refreshBroadphaseProxy(&b.object);
  else if (moved)
    bullet_->world().updateSingleAabb(&b.object);
}

void PhysicsSystem::SyncTransforms() {
  for (Collider* c : colliders_) SyncBody(*c->body_);
}

void PhysicsSystem::OnFixedStep(float) {
  SyncTransforms();
  bullet_->Collide();
  pairs_.BeginStep();
  btCollisionDispatcher& d = bullet_->dispatcher();
  for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    bool touching = false;
    // A manifold can hold points with a positive distance, where the shapes are near but apart;
    // one point at zero or less is enough to touch.
    for (int p = 0; p < m->getNumContacts() && !touching; ++p) touching = m->getContactPoint(p).getDistance() <= 0;
    if (!touching) continue;
    ColliderBody* a = BodyOf(m->getBody0());
    ColliderBody* b = BodyOf(m->getBody1());
    if (a && b) pairs_.AddTouching(*a->owner, *b->owner);
  }
  // Callbacks run only now, after the walks over the colliders and manifolds, so one that
  // registers or removes a collider disturbs neither.
  pairs_.Dispatch();
}

namespace {

// Objects without a collider body are refused here, which lets Raycast use the owner of its hit
// without a null check.
bool SeesTrigger(const btCollisionObject* o, QueryTriggers q) {
  const ColliderBody* b = BodyOf(o);
  return b && (q == QueryTriggers::Collide || !b->trigger);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, QueryTriggers q) : ClosestRayResultCallback(from, to), q(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) &&
           SeesTrigger(static_cast<const btCollisionObject*>(proxy->m_clientObject), q);
  }
  QueryTriggers q;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject* probe, std::vector<Collider*>& out, QueryTriggers q)
      : probe(probe), out(out), q(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) &&
           SeesTrigger(static_cast<const btCollisionObject*>(proxy->m_clientObject), q);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    // The probe may be on either side of the pair; the other side is the collider found.
    const btCollisionObject* o =
        w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    if (ColliderBody* b = BodyOf(o)) {
      // One collider can report several contact points but goes into `out` once.
      bool seen = false;
      for (Collider* c : out) seen |= c == b->owner;
      if (!seen) out.push_back(b->owner);
    }
    return 0;
  }
  const btCollisionObject* probe;
  std::vector<Collider*>& out;
  QueryTriggers q;
};

}  // namespace

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                            QueryTriggers triggers) {
  float len = direction.magnitude();
  // The negated comparisons refuse NaN along with zero and negative values.
  if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
  // Bullet rays need an end point; far beyond any level stands in for "no limit".
  float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
  // With direction (0, 0, 2) and a reach of 10, the factor is 5 and the end lies 10 units away; a
  // hit fraction of 0.25 then gives distance 2.5.
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * (reach / len));
  RayCallback cb(from, to, triggers);
  bullet_->world().rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit) {
    hit->collider = BodyOf(cb.m_collisionObject)->owner;
    hit->point = FromBt(cb.m_hitPointWorld);
    hit->normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit->distance = cb.m_closestHitFraction * reach;
  }
  return true;
}

size_t PhysicsSystem::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, QueryTriggers triggers) {
  out.clear();
  if (!(radius > 0)) return 0;
  btSphereShape sphere(radius);
  // The probe is never added to the world, so it can live on the stack with its shape and needs no
  // removal.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(&probe, out, triggers);
  bullet_->world().contactTest(&probe, cb);
  return out.size();
}

}  // namespace sd
