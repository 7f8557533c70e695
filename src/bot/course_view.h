#pragma once
// What a player sees of a level, as the bot reads it: the boxes to steer around (crates,
// walls, slicks, logs, trap pads), the places to head for (the good jump pad, the carrier,
// the finish) and the pickups on the way. Read once at level start; the guards are looked
// up every frame, since they move.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/math.h"

class SceneLevelData;

struct CourseBox {
  float x0, z0, x1, z1;  // on the ground plane
  // `tail` moves the far end (largest z) as a runner misjudges where the box ends: < 0 it
  // ends sooner, > 0 later; the box never ends before it begins.
  bool Contains(float x, float z, float margin, float tail = 0) const {
    return x >= x0 - margin && x <= x1 + margin && z >= z0 - margin && z <= std::max(z1 + margin + tail, z0 - margin);
  }
};

struct CourseMark {
  float x, z;
};

class CourseView {
 public:
  // Reads the level's colliders. Allocates; call at level start only.
  void Read(const SceneLevelData& level);
  void Clear();

  const std::vector<CourseBox>& blocks() const { return blocks_; }
  // The blocks that a point within `reach` of (x, z) on either axis can be inside of, as
  // Contains(.., margin, tail) sees them, written into `out` (allocates nothing once `out`
  // holds blocks()'s size). Every block it leaves out answers Contains() false for every
  // such point, so a search over these finds what one over blocks() finds.
  void BlocksNear(float x, float z, float reach, float margin, float tail, std::vector<CourseBox>& out) const;
  // The next place to head for ahead of `z` (a good pad, a carrier's grip, the finish).
  const CourseMark* NextGoal(float z) const;
  // The nearest pickup ahead within `reach` along the course and `side` across it.
  const CourseMark* PickupNear(float x, float z, float reach, float side) const;
  // Guards of active groups near (x, z), written into `out` (capacity kept; no allocation
  // once it has grown at level start).
  void GuardsNear(float x, float z, float radius, std::vector<CourseMark>& out) const;
  // The path ("NewGameLv_2/Course/Wall") of the level's collider nearest to the runner at
  // `p`, leaving out the floor it stands on; empty without one. Allocates: for reports only.
  std::string NearestObject(const sd::Vector3& p) const;

 private:
  std::vector<CourseBox> blocks_;
  std::vector<CourseMark> goals_;    // sorted by z
  std::vector<CourseMark> pickups_;  // sorted by z
  const SceneLevelData* level_ = nullptr;
};
