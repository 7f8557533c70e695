/*
 * Flattens a level's box colliders into ground rectangles to avoid and points to head for, then
 * answers the bot's questions about them. Read must come first: it sorts each collider into
 * blocks, goals or pickups once, and the steering queries search those copies. Guards are looked
 * up live through the kept level pointer, as is the nearest object for reports, so the level must
 * outlive the view's use of it or be replaced by another Read or Clear.
 */
#include "bot/course_view.h"

#include <algorithm>
#include <cmath>

#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "flow/scene_level_data.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "player/pickup_kinds.h"
#include "triggers/abset_triggle.h"
#include "triggers/end_triggle.h"
#include "triggers/fly_tool_triggle.h"
#include "triggers/item_triggle.h"
#include "triggers/jump_start_triggle.h"

namespace {

// Takes the world bounds of all eight corners, so a turned box grows: a 2 x 2 box turned 45
// degrees about the vertical reads as about 2.83 x 2.83. The height range goes out through y0 and
// y1.
CourseBox GroundBox(const sd::BoxCollider& box, float& y0, float& y1) {
  const sd::Transform& t = box.transform();
  const sd::Vector3 h = box.size * 0.5f;
  CourseBox b{1e9f, 1e9f, -1e9f, -1e9f};
  y0 = 1e9f, y1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the signs: i = 5 is +x, -y, +z.
    const sd::Vector3 corner{box.center.x + (i & 1 ? h.x : -h.x), box.center.y + (i & 2 ? h.y : -h.y),
                             box.center.z + (i & 4 ? h.z : -h.z)};
    const sd::Vector3 w = t.TransformPoint(corner);
    b.x0 = std::min(b.x0, w.x), b.x1 = std::max(b.x1, w.x);
    b.z0 = std::min(b.z0, w.z), b.z1 = std::max(b.z1, w.z);
    y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
  }
  return b;
}

CourseMark Middle(const CourseBox& b) { return {(b.x0 + b.x1) * 0.5f, (b.z0 + b.z1) * 0.5f}; }

}  // namespace

void CourseView::Clear() {
  blocks_.clear();
  goals_.clear();
  pickups_.clear();
  level_ = nullptr;
}

// The first matching component decides, so the order of the tests matters: a zone that is neither
// SLOW nor FALL is left out altogether and never reaches the solid-wall test.
void CourseView::Read(const SceneLevelData& level) {
  Clear();
  level_ = &level;
  std::vector<sd::BoxCollider*> boxes;
  level.gameObject().GetComponentsInChildren<sd::BoxCollider>(boxes);
  for (sd::BoxCollider* box : boxes) {
    const sd::GameObject& o = box->gameObject();
    float y0 = 0, y1 = 0;
    const CourseBox b = GroundBox(*box, y0, y1);
    if (const auto* zone = o.GetComponent<AbsetTriggle>()) {
      // Hurdles span the road and only slow a step; slicks and logs are worth a detour.
      if (zone->AbsetType == AbsetTriggle::AbSetType::SLOW || zone->AbsetType == AbsetTriggle::AbSetType::FALL)
        blocks_.push_back(b);
    } else if (const auto* pad = o.GetComponent<JumpStartTriggle>()) {
      if (pad->jumpType == JumpType::Normal)
        goals_.push_back(Middle(b));
      else
        blocks_.push_back(b);
    } else if (o.GetComponent<FlyToolTriggle>() || o.GetComponent<EndTriggle>()) {
      goals_.push_back(Middle(b));
    } else if (const auto* item = o.GetComponent<ItemTriggle>()) {
      // An item whose kind is not found counts as a pickup, not a goal.
      const PickupKind* kind = FindPickupKind(item->m_ItemType);
      (kind && kind->botGoal ? goals_ : pickups_).push_back(Middle(b));
    } else if (!box->isTrigger) {
      // Walls of the roads and crates: solid at the runner's height, not the floor under
      // its feet nor anything overhead.
      constexpr float kFeet = 0.1f, kHead = 1.8f;
      // Heights are world heights, not relative to the runner: a floor with its top at 0 is
      // dropped, a crate from 0 to 1 is kept, a beam starting at 2 is dropped.
      if (y1 > kFeet && y0 < kHead) blocks_.push_back(b);
    }
  }
  // NextGoal and PickupNear return the first match, which is the nearest along the course only
  // because of this order.
  auto byZ = [](const CourseMark& a, const CourseMark& b) { return a.z < b.z; };
  std::sort(goals_.begin(), goals_.end(), byZ);
  std::sort(pickups_.begin(), pickups_.end(), byZ);
}

// Keeps blocks that meet a square around the point, a coarse filter; the caller still tests each
// probe with Contains.
void CourseView::BlocksNear(float x, float z, float reach, float margin, float tail,
                            std::vector<CourseBox>& out) const {
  out.clear();
  // A little more than the reach, so that the rounding of a caller's x + dx * s never
  // puts a point just past the bound.
  const float r = reach + 0.01f;
  for (const CourseBox& b : blocks_) {
    const float zTop = std::max(b.z1 + margin + tail, b.z0 - margin);  // as Contains() has it
    if (b.x1 + margin >= x - r && b.x0 - margin <= x + r && zTop >= z - r && b.z0 - margin <= z + r) out.push_back(b);
  }
}

// A goal up to half a metre behind still counts: from z 20 one at 19.6 is returned, one at 19.5 is
// not. The pointer lasts until the next Read or Clear.
const CourseMark* CourseView::NextGoal(float z) const {
  for (const CourseMark& g : goals_)
    if (g.z > z - 0.5f) return &g;
  return nullptr;
}

const CourseMark* CourseView::PickupNear(float x, float z, float reach, float side) const {
  for (const CourseMark& p : pickups_)
    if (p.z > z + 0.5f && p.z < z + reach && std::fabs(p.x - x) < side) return &p;
  return nullptr;
}

void CourseView::GuardsNear(float x, float z, float radius, std::vector<CourseMark>& out) const {
  out.clear();
  if (!level_) return;
  for (const auto& group : level_->m_kEnemeyGroup) {
    if (!group || !group->gameObject().activeInHierarchy()) continue;
    for (const auto& ai : group->settings.m_kEnemyList) {
      if (!ai || !ai->gameObject().activeInHierarchy()) continue;
      const sd::Vector3 p = ai->transform().position();
      // The caller's reserved capacity is the limit, so nothing is allocated here; a vector with
      // no capacity gets no guards, and those over the limit are dropped in list order, not by
      // distance.
      if (std::hypot(p.x - x, p.z - z) < radius && out.size() < out.capacity()) out.push_back({p.x, p.z});
    }
  }
}

std::string CourseView::NearestObject(const sd::Vector3& p) const {
  if (!level_) return {};
  std::vector<sd::BoxCollider*> boxes;
  level_->gameObject().GetComponentsInChildren<sd::BoxCollider>(boxes);
  // The runner's middle, a metre up: a wall in its way is nearer than the floor's far edge.
  constexpr float kMiddle = 1.0f, kUnderFeet = 0.3f;
  const sd::GameObject* nearest = nullptr;
  float best = 1e30f;
  for (const sd::BoxCollider* box : boxes) {
    float y0 = 0, y1 = 0;
    const CourseBox b = GroundBox(*box, y0, y1);
    if (b.Contains(p.x, p.z, 0) && y1 <= p.y + kUnderFeet) continue;  // what it stands on
    // Each axis gives 0 when the point lies within the box's span, otherwise the gap to the nearer
    // face.
    const float dx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1});
    const float dz = std::max({b.z0 - p.z, 0.0f, p.z - b.z1});
    const float dy = std::max({y0 - (p.y + kMiddle), 0.0f, (p.y + kMiddle) - y1});
    // Squared distance is enough for comparing: gaps of 3, 0 and 4 give 25.
    const float d = dx * dx + dy * dy + dz * dz;
    if (d < best) best = d, nearest = &box->gameObject();
  }
  if (!nearest) return {};
  std::string path = nearest->name();
  for (const sd::GameObject* q = nearest->parent(); q; q = q->parent()) path = q->name() + "/" + path;
  return path;
}
