// The rules of what carries the runner: a pickup's effect lasts, a jump pad has its landing
// and it is on a road, a fly tool's ride goes forward and ends inside the level. Each broken
// one loads without a word and leaves a level that cannot be finished.
#include <fmt/format.h>

#include <cmath>

#include "flow/level_rules.h"
#include "player/pickup_kinds.h"
#include "player/player_types.h"
#include "triggers/end_triggle.h"
#include "triggers/fly_tool_triggle.h"
#include "triggers/item_triggle.h"
#include "triggers/jump_start_triggle.h"

namespace {

std::string PathOf(const sd::GameObject& o) {
  std::string p = o.name();
  for (const sd::GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

// The finish line's z, or none (a level without one is told by its own rule).
bool FinishZ(const sd::GameObject& level, float& z) {
  std::vector<EndTriggle*> ends;
  level.GetComponentsInChildren(ends, true);
  if (ends.empty()) return false;
  z = ends.front()->transform().position().z;
  for (const EndTriggle* e : ends) z = std::max(z, e->transform().position().z);
  return true;
}

}  // namespace

void CheckRidesLand(const sd::GameObject& level, const LevelRuleContext& ctx, std::vector<std::string>& errors) {
  auto fault = [&](const sd::Component& c, const char* type, const std::string& what) {
    errors.push_back(fmt::format("{} (object \"{}\" component {}): {}", ctx.file, PathOf(c.gameObject()), type, what));
  };

  std::vector<ItemTriggle*> items;
  level.GetComponentsInChildren(items, true);
  for (const ItemTriggle* item : items) {
    const PickupKind* kind = FindPickupKind(item->m_ItemType);
    if (!kind || !kind->seconds) continue;  // nothing to last
    const float seconds = item->*kind->seconds;
    if (!(seconds > 0) || !std::isfinite(seconds))
      fault(*item, "ItemTriggle",
            fmt::format("{} is {:g}; a {} pickup's effect needs a time above 0 s", kind->secondsField, seconds,
                        sd::EnumName(item->m_ItemType)));
  }

  std::vector<JumpStartTriggle*> pads;
  level.GetComponentsInChildren(pads, true);
  for (const JumpStartTriggle* pad : pads) {
    const sd::GameObject* end = pad->m_kJumpEndPoint.get();
    if (!end) {
      fault(*pad, "JumpStartTriggle", "m_kJumpEndPoint is not set; the pad has nowhere to throw the runner");
      continue;
    }
    // A trap pad's throw is meant to fail; a good pad lands on a road.
    const sd::Vector3 at = end->transform().position();
    if (pad->jumpType == JumpType::Normal && !StandsOnFloor(level, at))
      fault(*pad, "JumpStartTriggle",
            fmt::format("its landing m_kJumpEndPoint \"{}\" at ({:g}, {:g}, {:g}) is not on a walkable floor",
                        end->name(), at.x, at.y, at.z));
  }

  float finish = 0;
  const bool hasFinish = FinishZ(level, finish);
  std::vector<FlyToolTriggle*> tools;
  level.GetComponentsInChildren(tools, true);
  for (const FlyToolTriggle* tool : tools) {
    const sd::GameObject* carrier = tool->gameObject().parent();
    if (!carrier) continue;
    // The carrier slides to local z moveZ; where that is in the world is where the ride ends.
    const sd::Transform& t = carrier->transform();
    sd::Vector3 local = t.localPosition();
    const float from = t.position().z;
    local.z = tool->moveZ;
    const sd::GameObject* parent = carrier->parent();
    const float to = parent ? parent->transform().TransformPoint(local).z : local.z;
    if (!std::isfinite(tool->moveZ) || !std::isfinite(to) || to <= from + kShortestRide)
      fault(*tool, "FlyToolTriggle",
            fmt::format("moveZ {:g} ends the ride at z {:g}, not ahead of where it starts (z {:g})", tool->moveZ, to,
                        from));
    else if (hasFinish && to > finish)
      fault(*tool, "FlyToolTriggle",
            fmt::format("moveZ {:g} ends the ride at z {:g}, past the finish line (z {:g})", tool->moveZ, to, finish));
  }
}
