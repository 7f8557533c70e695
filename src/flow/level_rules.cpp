/*
 * Checks a level's object tree against the rules of play and appends one readable message to
 * errors for each fault, without changing the level. CheckLevelRules runs the checks one after
 * another on the same list, so a single run can report faults of several kinds. The checks share a
 * few helpers: colliders are reduced to world boxes, and ActiveInLevel decides what counts as
 * present, because a template's objects are not active in any scene. A part missing from
 * SceneLevelData is reported by one check, and the camera check then stays silent about it.
 */
#include "flow/level_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "flow/end_camera_way.h"
#include "flow/scene_level_data.h"
#include "flow/star_ai.h"
#include "platform/nav/nav_walkable.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/catmull_rom_path.h"
#include "player/player_types.h"
#include "triggers/abset_triggle.h"
#include "triggers/end_triggle.h"

namespace {

// What the runner steps over is floor, not wall.
constexpr float kStepHeight = 0.3f;

// A box along the world axes. The distance and overlap tests rely on min being no greater than max
// on each axis.
struct Bounds {
  sd::Vector3 min, max;
};

// The world box around a collider of a detached or live tree.
Bounds WorldBounds(const sd::Collider& c) {
  const sd::Transform& t = c.gameObject().transform();
  const sd::Vector3 scale = t.lossyScale();
  // WorldShape receives the scale, so its extents are used as they come; only the centre offset
  // below still has to be scaled, and then rotated.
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
    // Adding the absolute parts gives the smallest world box around the turned one. Half extents
    // (2, 0.5, 0.5) turned 90 degrees about y give (0.5, 0.5, 2).
    half = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
  } else {
    // The larger of the two serves all three axes, so the direction need not be known: radius 0.5
    // and height 2 give 1 each way.
    const float e = std::max(shape.radius, shape.height * 0.5f);  // a capsule in any direction
    half = {e, e, e};
  }
  return {centre - half, centre + half};
}

// Ground distance between two boxes (0 when they overlap in x and z).
float GroundGap(const Bounds& a, const Bounds& b) {
  // At most one of the two differences is positive, and the 0 covers overlap. Spans 0..1 and 3..5
  // are 2 apart in x; with 1.5 in z the gap is 2.5.
  const float dx = std::max({0.0f, a.min.x - b.max.x, b.min.x - a.max.x});
  const float dz = std::max({0.0f, a.min.z - b.max.z, b.min.z - a.max.z});
  return std::sqrt(dx * dx + dz * dz);
}

// Active as the level will be made: its own flag and every parent's below the level's root,
// which the level manager switches on (a template is a detached tree, active nowhere).
bool ActiveInLevel(const sd::Component& c, const sd::GameObject& level) {
  if (!c.enabled()) return false;
  // The walk up stops at the level's root without testing it, so a component on the root itself
  // needs only its own enabled flag.
  for (const sd::GameObject* o = &c.gameObject(); o && o != &level; o = o->parent())
    if (!o->activeSelf()) return false;
  return true;
}

std::string PathOf(const sd::GameObject& o) {
  std::string p = o.name();
  // Parents are put in front up to the topmost one, giving for example "Level/Road/Wall", so that
  // a message tells apart objects of the same name.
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
  // The throw moves the runner's centre, and its body reaches one radius further. A gap exactly
  // equal to this sum is still reported.
  const float needed = kFallPushDistance + ctx.runnerRadius;
  // A zone or wall switched off, itself or through a parent, is not in the level.
  for (AbsetTriggle* o : obstacles) {
    if (o->AbsetType != AbsetTriggle::AbSetType::FALL || !ActiveInLevel(*o, level)) continue;
    for (sd::Collider* zone : colliders) {
      // Only a trigger on the obstacle's own object is its zone; colliders on its children are not
      // taken.
      if (&zone->gameObject() != &o->gameObject() || !zone->isTrigger || !ActiveInLevel(*zone, level)) continue;
      const Bounds z = WorldBounds(*zone);
      for (sd::Collider* wall : colliders) {
        // A CharacterMover is a collider too, but it belongs to a moving character and is no wall.
        if (wall->isTrigger || dynamic_cast<sd::CharacterMover*>(wall) || !ActiveInLevel(*wall, level)) continue;
        const Bounds w = WorldBounds(*wall);
        // Heights are compared with the zone's own box. For a zone from y 0 to 2, a block with its
        // top at 0.25 is floor, one starting at 2 is overhead, and one with its top at 0.4 is a
        // wall.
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

namespace {

// How far above or below a walkable top a point still stands on it.
constexpr float kStandTolerance = 0.35f;

}  // namespace

bool StandsOnFloor(const sd::GameObject& level, sd::Vector3 p) {
  std::vector<sd::NavWalkable*> floors;
  level.GetComponentsInChildren(floors, true);
  for (const sd::NavWalkable* w : floors) {
    if (!w->walkable || !ActiveInLevel(*w, level)) continue;
    const sd::Transform& t = w->gameObject().transform();
    // Starts inside out, so the first corner replaces both ends.
    sd::Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // The three low bits of i choose the side on x, y and z: i = 5 is +x, -y, +z. All eight
    // corners are needed because the transform may turn the box, and any of them can then be the
    // outermost.
    for (int i = 0; i < 8; ++i) {
      const sd::Vector3 corner{w->center.x + w->size.x * ((i & 1) ? 0.5f : -0.5f),
                               w->center.y + w->size.y * ((i & 2) ? 0.5f : -0.5f),
                               w->center.z + w->size.z * ((i & 4) ? 0.5f : -0.5f)};
      const sd::Vector3 c = t.TransformPoint(corner);
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // The height is measured from the top of the box, its highest corner: with a top at 1.0,
    // points from 0.65 to 1.35 stand on it. Points on the edge count as inside.
    if (p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z && std::fabs(p.y - hi.y) <= kStandTolerance)
      return true;
  }
  return false;
}

namespace {

// The level finds its end light among the active objects below the holder when it is made
// and switches the light's object on and off: one switched off in the template is never found.
bool HoldsActiveLight(const sd::GameObject& holder, const sd::GameObject& level) {
  std::vector<sd::Light*> lights;
  holder.GetComponentsInChildren(lights, true);
  return std::any_of(lights.begin(), lights.end(), [&](const sd::Light* l) { return ActiveInLevel(*l, level); });
}

}  // namespace

void CheckLevelCarriesItsParts(const sd::GameObject& level, const LevelRuleContext& ctx,
                               std::vector<std::string>& errors) {
  const SceneLevelData* data = level.GetComponent<SceneLevelData>();
  if (!data) return;  // reported where the level is loaded
  // Gives each message the same file and object prefix. It only records, so the checks after a
  // fault still run.
  auto fault = [&](const std::string& what) {
    errors.push_back(fmt::format("{} (object \"{}\" component SceneLevelData): {}", ctx.file, level.name(), what));
  };

  std::vector<EndTriggle*> finishes;
  level.GetComponentsInChildren(finishes, true);
  const bool finish = std::any_of(finishes.begin(), finishes.end(), [&](const EndTriggle* e) {
    const sd::Collider* c = e->gameObject().GetComponent<sd::Collider>();
    // ActiveInLevel has already tested the shared object and its parents, so the collider needs
    // only its own enabled flag tested.
    return ActiveInLevel(*e, level) && c && c->isTrigger && c->enabled();
  });
  if (!finish) fault("no finish: the level needs an active EndTriggle on a trigger collider, or it can never be won");

  // Only the first broken link is reported: the end point, then its holder child, then an active
  // light below that.
  if (const sd::GameObject* end = data->m_kEndPoint.get()) {
    const sd::GameObject* holder = end->FindChild("EndPointLight");
    if (!holder)
      fault("m_kEndPoint \"" + end->name() + "\" has no child \"EndPointLight\" for the end light");
    else if (!HoldsActiveLight(*holder, level))
      fault("\"EndPointLight\" holds no active Light: the end area stays dark in the win");
  } else {
    fault("m_kEndPoint is not set: no end of the course, no end light");
  }

  const sd::GameObject* spot = data->m_kPlayerCapturePoint.get();
  if (!spot) fault("m_kPlayerCapturePoint is not set: the runner has no photo spot to walk to");
  if (!data->m_kEndCameraPoint) fault("m_kEndCameraPoint is not set: the camera has no pose for the photo");
  const StarAi* star = data->m_kCaptureAi.get();
  if (!star) fault("m_kCaptureAi is not set: there is no star to pose in the photo");
  // The null test keeps an unset spot, already reported above, from being reported twice or
  // dereferenced.
  if (spot && !StandsOnFloor(level, spot->transform().position()))
    fault("the photo spot \"" + spot->name() + "\" is not on walkable floor");
  if (star && !StandsOnFloor(level, star->gameObject().transform().position()))
    fault("the star \"" + star->gameObject().name() + "\" does not stand on walkable floor");

  std::vector<EnemyGroup*> groups;
  level.GetComponentsInChildren(groups, true);
  const bool guarded = std::any_of(groups.begin(), groups.end(), [&](const EnemyGroup* g) {
    // A list can hold empty references, so its length proves nothing; at least one entry must be
    // set.
    return ActiveInLevel(*g, level) && std::any_of(g->settings.m_kEnemyList.begin(), g->settings.m_kEnemyList.end(),
                                                   [](const auto& e) { return bool(e); });
  });
  if (!guarded) fault("no active enemy group with guards in its m_kEnemyList: nothing can lose the level");
}

namespace {

constexpr int kFinishSamples = 5;  // runner places across the finish line
constexpr int kWaySamples = 200;   // points looked at along each way
float BoxDistance(const Bounds& b, sd::Vector3 p) {
  // Each axis gives 0 while the point lies within the box's span, so a point inside the box has
  // distance 0.
  const float dx = std::max({0.0f, b.min.x - p.x, p.x - b.max.x});
  const float dy = std::max({0.0f, b.min.y - p.y, p.y - b.max.y});
  const float dz = std::max({0.0f, b.min.z - p.z, p.z - b.max.z});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

namespace {

// Whether the segment from `a` to `b` passes through the inside of the box (slabs); along a
// face it does not, as a runner against a wall is still seen along it.
bool SegmentCrosses(const Bounds& box, sd::Vector3 a, sd::Vector3 b) {
  // t0..t1 is the part of the segment inside all the slabs looked at so far. From x = -1 to 3
  // through a box spanning 0..1, the x slab leaves 0.25..0.5, and y and z can only narrow it.
  float t0 = 0, t1 = 1;
  const float from[] = {a.x, a.y, a.z}, to[] = {b.x, b.y, b.z};
  const float lo[] = {box.min.x, box.min.y, box.min.z}, hi[] = {box.max.x, box.max.y, box.max.z};
  for (int i = 0; i < 3; ++i) {
    const float d = to[i] - from[i];
    // A segment parallel to this slab cannot be divided by d. It lies between the faces for its
    // whole length or misses the box, and lying on a face counts as a miss.
    if (std::fabs(d) < 1e-9f) {
      if (from[i] <= lo[i] || from[i] >= hi[i]) return false;
      continue;
    }
    float u = (lo[i] - from[i]) / d, v = (hi[i] - from[i]) / d;
    // Going in the negative direction meets the high face first, so entry and exit change places.
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    // With equality counted as a miss, touching a corner or ending on a face is no crossing.
    if (t0 >= t1) return false;
  }
  return true;
}

}  // namespace

void CheckEndCameraWayClear(const sd::GameObject& level, const LevelRuleContext& ctx,
                            std::vector<std::string>& errors) {
  const SceneLevelData* data = level.GetComponent<SceneLevelData>();
  const sd::GameObject* end = data ? data->m_kEndPoint.get() : nullptr;
  const sd::GameObject* camera = data ? data->m_kEndCameraPoint.get() : nullptr;
  const sd::GameObject* spot = data ? data->m_kPlayerCapturePoint.get() : nullptr;
  if (!end || !camera || !spot) return;  // reported as a missing part
  const float finishZ = end->transform().position().z;
  // The runner crosses anywhere along the finish volume, short of its ends by its radius.
  float left = 0, right = 0;
  std::vector<EndTriggle*> finishes;
  level.GetComponentsInChildren(finishes, true);
  for (const EndTriggle* f : finishes)
    if (const sd::Collider* c = f->gameObject().GetComponent<sd::Collider>()) {
      const Bounds b = WorldBounds(*c);
      // A finish box from x -3 to 3 and a radius of 0.4 give -2.6 to 2.6. Both limits start at 0,
      // so x = 0 is always within the range.
      left = std::min(left, b.min.x + ctx.runnerRadius);
      right = std::max(right, b.max.x - ctx.runnerRadius);
    }
  std::vector<sd::MeshRenderer*> meshes;
  DrawnMeshes(level, meshes);
  // Filled in the order of meshes: boxes[m] belongs to meshes[m], and the message below depends on
  // that to name the right object.
  std::vector<Bounds> boxes;
  for (const sd::MeshRenderer* m : meshes) {
    Bounds b;
    m->WorldBounds(b.min, b.max);
    boxes.push_back(b);
  }
  // What blocks the view: solid colliders, active as the level plays.
  std::vector<sd::Collider*> colliders;
  level.GetComponentsInChildren(colliders, true);
  std::erase_if(colliders, [&](const sd::Collider* c) {
    return c->isTrigger || dynamic_cast<const sd::CharacterMover*>(c) || !ActiveInLevel(*c, level);
  });
  // Larger than any real distance, so a level without drawn meshes passes the test below and
  // meshes[nearestMesh] is never read.
  float nearest = 1e30f;
  size_t nearestMesh = 0;
  const sd::Collider* blocker = nullptr;
  float blockedAt = 0;
  EndCameraWay way;
  for (int i = 0; i < kFinishSamples; ++i) {
    // The samples include both ends of the range: -2.6 to 2.6 gives -2.6, -1.3, 0, 1.3 and 2.6.
    const sd::Vector3 runner{left + (right - left) * i / (kFinishSamples - 1), 0, finishZ};
    // The finish volume may reach into the walls; the runner cannot.
    const Bounds body{runner - sd::Vector3{ctx.runnerRadius, -kStepHeight, ctx.runnerRadius},
                      runner + sd::Vector3{ctx.runnerRadius, 2 * kEndCameraLookHeight, ctx.runnerRadius}};
    // The body's box begins kStepHeight above the ground, since a negative y is subtracted, so
    // floor does not rule the place out. The comparisons are strict: a runner that just touches a
    // wall still fits. A place that is skipped adds nothing to the results.
    if (std::any_of(colliders.begin(), colliders.end(), [&](const sd::Collider* c) {
          const Bounds b = WorldBounds(*c);
          return b.min.x < body.max.x && b.max.x > body.min.x && b.min.y < body.max.y && b.max.y > body.min.y &&
                 b.min.z < body.max.z && b.max.z > body.min.z;
        }))
      continue;
    // The same Build that GameWin::Enter calls, with the camera's start taken from the runner plus
    // the play offset. The start rotation can be identity because RotationAt is not read here.
    way.Build(level, finishZ, runner + ctx.playCameraOffset, sd::Quaternion::identity(), runner,
              spot->transform().position(), camera->transform().position(), camera->transform().rotation());
    // Both ends are included, which makes 201 points; over the 2 s walk they lie 0.01 s apart.
    for (int s = 0; s <= kWaySamples; ++s) {
      const float t = float(s) / kWaySamples;
      const sd::Vector3 p = way.PositionAt(t);
      // Keeps the closest approach over all places and points, so however many meshes are too
      // near, only the worst one is named.
      for (size_t m = 0; m < boxes.size(); ++m)
        if (const float d = BoxDistance(boxes[m], p); d < nearest) {
          nearest = d;
          nearestMesh = m;
        }
      const sd::Vector3 chest = way.RunnerAt(t) + sd::Vector3{0, kEndCameraLookHeight, 0};
      // The first collider found is kept and later ones are ignored. The places are tried from
      // left to right, so blockedAt belongs to the first place with a blocked view, and another
      // place may be blocked earlier in its walk.
      for (const sd::Collider* c : colliders)
        if (!blocker && SegmentCrosses(WorldBounds(*c), p, chest)) {
          blocker = c;
          blockedAt = t;
        }
    }
  }
  // Exactly kEndCameraGap is still enough.
  if (nearest < kEndCameraGap)
    errors.push_back(fmt::format(
        "{} (object \"{}\"): the end camera's way from the finish line to m_kEndCameraPoint \"{}\" comes {:.2f} "
        "near it; it needs {:g} clear",
        ctx.file, PathOf(meshes[nearestMesh]->gameObject()), camera->name(), nearest, kEndCameraGap));
  if (blocker)
    errors.push_back(fmt::format(
        "{} (object \"{}\"): the collider stands between the end camera and the runner {:.0f}% into the walk "
        "to the photo spot",
        ctx.file, PathOf(blocker->gameObject()), blockedAt * 100));
}

// CheckEndCameraWayClear returns silently when a point it needs is unset and counts on
// CheckLevelCarriesItsParts to report that, so the two belong together.
void CheckLevelRules(const sd::GameObject& level, const LevelRuleContext& ctx, std::vector<std::string>& errors) {
  CheckFallZonesClearOfWalls(level, ctx, errors);
  CheckLevelCarriesItsParts(level, ctx, errors);
  CheckEndCameraWayClear(level, ctx, errors);
  CheckObstacleContrast(level, ctx, errors);
  CheckRidesLand(level, ctx, errors);
}
