#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider_fields.h"
#include "platform/physics/physics_system.h"

namespace sd {

namespace {

CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(uint8_t(a) | uint8_t(b)); }

// What blocks a mover: solid colliders that are neither its own nor its body's.
bool Blocks(const btCollisionObject* o, const btCollisionObject* self, const Ref<GameObject>& selfBody) {
  if (o == self) return false;
  const ColliderBody* b = BodyOf(o);
  return b && !b->trigger && !(b->moving && b->bodyObject == selfBody);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, const Ref<GameObject>& body)
      : ClosestConvexResultCallback(from, to), self(self), body(body), dir((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestConvexResultCallback::needsCollision(proxy) &&
           Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, body);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the capsule moves away from (or along) does not stop it: that is how a
    // capsule resting against a wall slides instead of sticking.
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }
  const btCollisionObject* self;
  const Ref<GameObject>& body;
  btVector3 dir;
};

struct PushOutCallback : btCollisionWorld::ContactResultCallback {
  PushOutCallback(const btCollisionObject* self, const Ref<GameObject>& body) : self(self), body(body) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) &&
           Blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, body);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float depth = -cp.getDistance();
    if (depth <= 1e-4f) return 0;
    // The normal points from the second object to the first.
    btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    push += n * depth;
    return 0;
  }
  const btCollisionObject* self;
  const Ref<GameObject>& body;
  btVector3 push{0, 0, 0};
};

struct Hit {
  bool hit = false;
  float distance = 0;
  Vector3 normal;
  Vector3 point;
};

class Solver {
 public:
  Solver(btCollisionWorld& world, btCollisionObject& self, const Ref<GameObject>& body, const CharacterMover& m)
      : world_(world),
        self_(self),
        body_(body),
        m_(m),
        shape_(static_cast<const btConvexShape*>(self.getCollisionShape())),
        cosSlope_(std::cos(mathf::Clamp(m.slopeLimit, 0, 90) * kDeg2Rad)) {}

  Vector3 Move(Vector3 pos, Vector3 motion, CollisionFlags& flags) {
    pos = PushOut(pos);
    bool across = motion.x * motion.x + motion.z * motion.z > 1e-12f;
    if (across && m_.stepOffset > 0) {
      CollisionFlags stepped = kCollidedNone;
      bool onEdge = false;
      Vector3 p = Pass(pos, motion, m_.stepOffset, stepped, onEdge);
      // Come down on the edge of something higher than a step: refused, as if it were a wall.
      if (!onEdge) {
        flags = stepped;
        return p;
      }
    }
    bool unused = false;
    return Pass(pos, motion, 0, flags, unused);
  }

 private:
  // Up by the step (and any rise), across, then down by what was not asked for: a step
  // lower than `step` ends under the capsule; with nothing below it ends where it began.
  Vector3 Pass(Vector3 pos, Vector3 motion, float step, CollisionFlags& flags, bool& onEdge) {
    float bottom = pos.y - HalfHeight();
    float rose = Vertical(pos, 1, step + std::max(0.0f, motion.y), flags, nullptr);
    pos = Slide(pos, {motion.x, 0, motion.z}, flags);
    Hit down;
    float want = std::max(0.0f, rose - motion.y);
    Vertical(pos, -1, want, flags, &down);
    onEdge = down.hit && down.normal.y < cosSlope_ && down.point.y > bottom + step + 1e-3f;
    return pos;
  }

  Hit Cast(Vector3 from, Vector3 dir, float dist) {
    Hit h;
    if (dist <= 1e-6f) return h;
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(from + dir * dist));
    SweepCallback cb(a.getOrigin(), b.getOrigin(), &self_, body_);
    world_.convexSweepTest(shape_, a, b, cb);
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.distance = cb.m_closestHitFraction * dist;
    h.normal = FromBt(cb.m_hitNormalWorld.normalized());
    h.point = FromBt(cb.m_hitPointWorld);
    return h;
  }

  float HalfHeight() const {
    auto* capsule = static_cast<const btCapsuleShape*>(shape_);
    return capsule->getHalfHeight() + capsule->getRadius();
  }

  CollisionFlags Classify(Vector3 n) const {
    if (n.y >= cosSlope_) return kCollidedBelow;
    if (n.y <= -cosSlope_) return kCollidedAbove;
    return kCollidedSides;
  }

  // Straight up (sign 1) or down (-1) by `dist`, stopping a skin short of a surface.
  float Vertical(Vector3& pos, float sign, float dist, CollisionFlags& flags, Hit* hit) {
    if (dist <= 1e-6f) return 0;
    Vector3 dir{0, sign, 0};
    Hit h = Cast(pos, dir, dist + m_.skinWidth);
    if (hit) *hit = h;
    float travel = dist;
    if (h.hit) {
      travel = mathf::Clamp(h.distance - m_.skinWidth, 0, dist);
      flags = flags | Classify(h.normal);
    }
    pos += dir * travel;
    return travel;
  }

  Vector3 Slide(Vector3 pos, Vector3 motion, CollisionFlags& flags) {
    Vector3 rest = motion;
    Vector3 planes[2];
    int planeCount = 0;
    for (int i = 0; i < std::max(1, m_.maxSlides); ++i) {
      float len = rest.magnitude();
      if (len < 1e-6f) break;
      Vector3 dir = rest / len;
      Hit h = Cast(pos, dir, len + m_.skinWidth);
      if (!h.hit) {
        pos += rest;
        break;
      }
      float travel = mathf::Clamp(h.distance - m_.skinWidth, 0, len);
      pos += dir * travel;
      flags = flags | Classify(h.normal);
      Vector3 n = h.normal;
      // Too steep to walk up: it blocks like an upright wall.
      if (n.y > 0 && n.y < cosSlope_) {
        n.y = 0;
        n = n.sqrMagnitude() > 1e-12f ? n.normalized() : h.normal;
      }
      rest = dir * (len - travel);
      Vector3 along = rest - n * Vector3::Dot(rest, n);
      if (planeCount == 1 && Vector3::Dot(along, planes[0]) < -1e-6f) {
        // Into the first wall again: only the crease of the two walls is left.
        Vector3 crease = Vector3::Cross(planes[0], n);
        along = crease.sqrMagnitude() > 1e-10f ? crease.normalized() * Vector3::Dot(rest, crease.normalized())
                                               : Vector3::zero();
      } else if (planeCount == 2) {
        along = Vector3::zero();
      }
      if (planeCount < 2) planes[planeCount++] = n;
      rest = along;
      if (Vector3::Dot(rest, motion) <= 0) break;  // never slide back against the motion
    }
    return pos;
  }

  // Out of solid colliders something else moved into.
  Vector3 PushOut(Vector3 pos) {
    for (int i = 0; i < 4; ++i) {
      self_.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pos)));
      PushOutCallback cb(&self_, body_);
      world_.contactTest(&self_, cb);
      if (cb.push.length2() < 1e-10f) break;
      pos += FromBt(cb.push);
    }
    return pos;
  }

  btCollisionWorld& world_;
  btCollisionObject& self_;
  const Ref<GameObject>& body_;
  const CharacterMover& m_;
  const btConvexShape* shape_;
  float cosSlope_;
};

}  // namespace

ColliderShape CharacterMover::WorldShape(Vector3 scale) const {
  ColliderShape s = ScaledCapsule(radius, height, Axis::Y, scale);
  s.upright = true;
  return s;
}

void CharacterMover::OnEnable() {
  PhysicsSystem::BodiesChanged();
  Collider::OnEnable();
}

void CharacterMover::OnDisable() {
  PhysicsSystem::BodiesChanged();
  Collider::OnDisable();
}

CollisionFlags CharacterMover::Move(Vector3 motion) {
  flags_ = kCollidedNone;
  lastMotion_ = Vector3::zero();
  if (!isActiveAndEnabled()) return flags_;
  // A NaN in the pose would never wash out again, and Bullet sweeps with it are undefined.
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    if (!reportedBadMotion_)
      Log::Errorf("CharacterMover on \"{}\": motion ({}, {}, {}) is not finite; not moved", gameObject().name(),
                  motion.x, motion.y, motion.z);
    reportedBadMotion_ = true;
    return flags_;
  }
  PhysicsSystem* sys = system();
  if (!sys) {
    transform().Translate(motion);
    lastMotion_ = motion;
    return flags_;
  }
  sys->Sync(*this);  // a tween may have moved the object since the last step
  ColliderBody& b = *body();
  Vector3 start = FromBt(b.pose.getOrigin());
  Solver solver(sys->bullet().world(), b.object, b.bodyObject, *this);
  Vector3 end = solver.Move(start, motion, flags_);
  b.object.setWorldTransform(b.pose);  // the solver probed with it; the sync below sets it for real
  lastMotion_ = end - start;
  transform().Translate(lastMotion_);
  sys->Sync(*this);
  return flags_;
}

SD_COMPONENT(CharacterMover) {
  t.Field("center", static_cast<Vector3 CharacterMover::*>(&CharacterMover::center));
  t.Field("radius", &CharacterMover::radius);
  t.Field("height", &CharacterMover::height);
  t.Field("skinWidth", &CharacterMover::skinWidth);
  t.Field("stepOffset", &CharacterMover::stepOffset);
  t.Field("slopeLimit", &CharacterMover::slopeLimit);
  t.Field("maxSlides", &CharacterMover::maxSlides);
}

}  // namespace sd
