#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "flow/end_camera_way.h"
#include "flow/level_rules.h"
#include "platform/render/mesh_renderer.h"
#include "triggers/abset_triggle.h"

namespace {

// A part this much smaller than the obstacle's largest is a detail (a puddle, a log's end),
// not what the eye reads the obstacle by.
constexpr float kMainPartShare = 0.5f;
// A floor mesh under less than this share of the obstacle's footprint is a marking on the
// floor (a lane line), not the floor it is seen against.
constexpr float kFloorShare = 0.25f;
// Tops this close around the obstacle's base are the floor it stands on.
constexpr float kFloorBelow = 0.3f, kFloorAbove = 0.05f;

float Channel(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct Box {
  sd::Vector3 min, max;
};

Box BoundsOf(const sd::MeshRenderer& m) {
  Box b;
  m.WorldBounds(b.min, b.max);
  return b;
}

// What a part shows to a camera behind and above the runner: its top and its front.
float ShownArea(const Box& b) {
  const sd::Vector3 s = b.max - b.min;
  return s.x * s.z + s.x * s.y;
}

float GroundOverlap(const Box& a, const Box& b) {
  const float dx = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float dz = std::min(a.max.z, b.max.z) - std::max(a.min.z, b.min.z);
  return dx > 0 && dz > 0 ? dx * dz : 0;
}

std::string PathOf(const sd::GameObject& o) {
  std::string p = o.name();
  for (const sd::GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

std::string ColourText(const sd::Color& c) { return fmt::format("({:g}, {:g}, {:g})", c.r, c.g, c.b); }

}  // namespace

float RelativeLuminance(const sd::Color& c) {
  return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

float LuminanceContrast(const sd::Color& a, const sd::Color& b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void CheckObstacleContrast(const sd::GameObject& level, const LevelRuleContext& ctx, std::vector<std::string>& errors) {
  std::vector<sd::MeshRenderer*> drawn;
  DrawnMeshes(level, drawn);
  std::vector<AbsetTriggle*> obstacles;
  level.GetComponentsInChildren(obstacles, true);
  std::vector<sd::MeshRenderer*> parts;
  for (const AbsetTriggle* o : obstacles) {
    const sd::GameObject* body = &o->gameObject();
    bool shown = o->enabled();
    for (const sd::GameObject* q = body; q && q != &level; q = q->parent()) shown &= q->activeSelf();
    if (!shown) continue;
    // A zone without a look of its own (the crates' bump) is seen as what holds it.
    auto below = [&](const sd::GameObject* root) {
      parts.clear();
      for (sd::MeshRenderer* m : drawn)
        for (const sd::GameObject* q = &m->gameObject(); q; q = q->parent())
          if (q == root) {
            parts.push_back(m);
            break;
          }
    };
    below(body);
    if (parts.empty() && body->parent() && body->parent() != &level) {
      body = body->parent();
      below(body);
    }
    if (parts.empty()) continue;  // an invisible zone has nothing to read

    float largest = 0;
    Box footprint{{1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}};
    for (const sd::MeshRenderer* m : parts) largest = std::max(largest, ShownArea(BoundsOf(*m)));
    for (const sd::MeshRenderer* m : parts) {
      const Box b = BoundsOf(*m);
      if (ShownArea(b) < kMainPartShare * largest) continue;
      footprint.min = {std::min(footprint.min.x, b.min.x), 0, std::min(footprint.min.z, b.min.z)};
      footprint.max = {std::max(footprint.max.x, b.max.x), 0, std::max(footprint.max.z, b.max.z)};
    }
    const float area = (footprint.max.x - footprint.min.x) * (footprint.max.z - footprint.min.z);
    const float base = body->transform().position().y;
    // One error an obstacle, for its worst pair: the fix is its colour, not one per tile.
    float worst = kObstacleContrast;
    const sd::MeshRenderer *worstPart = nullptr, *worstFloor = nullptr;
    for (const sd::MeshRenderer* floor : drawn) {
      if (std::find(parts.begin(), parts.end(), floor) != parts.end()) continue;
      const Box f = BoundsOf(*floor);
      if (f.max.y < base - kFloorBelow || f.max.y > base + kFloorAbove) continue;
      if (GroundOverlap(f, footprint) < kFloorShare * area) continue;
      for (const sd::MeshRenderer* m : parts) {
        if (ShownArea(BoundsOf(*m)) < kMainPartShare * largest) continue;
        if (const float contrast = LuminanceContrast(m->color, floor->color); contrast < worst) {
          worst = contrast;
          worstPart = m;
          worstFloor = floor;
        }
      }
    }
    if (!worstPart) continue;
    errors.push_back(fmt::format(
        "{} (object \"{}\"): the colour {} is {:.2f}:1 against the floor \"{}\" {}; an obstacle needs a "
        "luminance contrast of {:g}:1 to its floor",
        ctx.file, PathOf(worstPart->gameObject()), ColourText(worstPart->color), worst, PathOf(worstFloor->gameObject()),
        ColourText(worstFloor->color), kObstacleContrast));
  }
}
