#include "flow/level_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "player/player_types.h"
#include "triggers/abset_triggle.h"

namespace {

// What the runner steps over is floor, not wall.
constexpr float kStepHeight = 0.3f;

struct Bounds {
  sd::Vector3 min, max;
};

// The world box around a collider of a detached or live tree.
Bounds WorldBounds(const sd::Collider& c) {
  const sd::Transform& t = c.gameObject().transform();
  const sd::Vector3 scale = t.lossyScale();
  const sd::ColliderShape shape = c.WorldShape(scale);
  const sd::Quaternion r = t.rotation();
  const sd::Vector3 centre =
      t.position() + r * sd::Vector3{c.center.x * scale.x, c.center.y * scale.y, c.center.z * scale.z};
  sd::Vector3 half;
  if (shape.kind == sd::ColliderShape::Kind::Box) {
    // The box's own axes, turned into the world, spread along each world axis.
    const sd::Vector3 ax = r * sd::Vector3{shape.halfExtents.x, 0, 0};
    const sd::Vector3 ay = r * sd::Vector3{0, shape.halfExtents.y, 0};
    const sd::Vector3 az = r * sd::Vector3{0, 0, shape.halfExtents.z};
    half = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  } else {
    const float e = std::max(shape.radius, shape.height * 0.5f);  // a capsule in any direction
    half = {e, e, e};
  }
  return {centre - half, centre + half};
}

// Ground distance between two boxes (0 when they overlap in x and z).
float GroundGap(const Bounds& a, const Bounds& b) {
  const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
  const float dz = std::max({0.0f, a.min.z - b.max.z, b.min.z - a.max.z});
  return std::sqrt(dx * dx + dz * dz);
}

std::string PathOf(const sd::GameObject& o) {
  std::string p = o.name();
  for (const sd::GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

}  // namespace

void CheckFallZonesClearOfWalls(const sd::GameObject& level, const LevelRuleContext& ctx,
                                std::vector<std::string>& errors) {
  std::vector<AbsetTriggle*> obstacles;
  level.GetComponentsInChildren(obstacles, true);
  std::vector<sd::Collider*> colliders;
  level.GetComponentsInChildren(colliders, true);
  const float needed = kFallPushDistance + ctx.runnerRadius;
  for (AbsetTriggle* o : obstacles) {
    if (o->AbsetType != AbsetTriggle::AbSetType::FALL) continue;
    for (sd::Collider* zone : colliders) {
      if (&zone->gameObject() != &o->gameObject() || !zone->isTrigger) continue;
      const Bounds z = WorldBounds(*zone);
      for (sd::Collider* wall : colliders) {
        if (wall->isTrigger || dynamic_cast<sd::CharacterMover*>(wall)) continue;
        const Bounds w = WorldBounds(*wall);
        if (w.max.y <= z.min.y + kStepHeight || w.min.y >= z.max.y) continue;  // floor, or overhead
        const float gap = GroundGap(z, w);
        if (gap > needed) continue;
        errors.push_back(fmt::format(
            "{} (object \"{}\"): FALL zone is {:.2f} from the wall \"{}\"; a fall throws the runner {:g} ahead "
            "through walls, so it needs more than {:.2f} clear (the throw plus the runner's radius {:g})",
            ctx.file, PathOf(o->gameObject()), gap, PathOf(wall->gameObject()), kFallPushDistance, needed,
            ctx.runnerRadius));
      }
    }
  }
}

void CheckLevelRules(const sd::GameObject& level, const LevelRuleContext& ctx, std::vector<std::string>& errors) {
  CheckFallZonesClearOfWalls(level, ctx, errors);
}
