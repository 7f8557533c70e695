#pragma once
// The jump and leap arcs shared by the runner and the guards (world space). Each path is a
// new array of pathPointCount points, empty for a count of 0 or less; the start point is
// never in it and the last point is the curve's end. The state host's static methods of
// the same meaning forward here.
#include <vector>

#include "platform/core/math.h"
#include "player/player_types.h"

namespace arc_paths {

// The point at t on the quadratic Bezier curve from start over center to end.
sd::Vector3 Point(float t, sd::Vector3 start, sd::Vector3 center, sd::Vector3 end);
// An arc from startPos to startPos + enddir * maxDistance (enddir as given, not
// normalized), its control point raised MaxHigh above the midway point.
std::vector<sd::Vector3> Arc(sd::Vector3 startPos, float maxDistance, float MaxHigh, sd::Vector3 enddir,
                             int pathPointCount);
// A jump arc. Normal: ends on endPos, its control point maxFlyDistance / 2 along the way
// towards it. Any other type: ends maxFlyDistance along flyDir; endPos counts only
// through the higher of the two start heights, which also lifts the control point.
std::vector<sd::Vector3> Jump(sd::Vector3 startPos, sd::Vector3 endPos, float maxFlyDistance, JumpType bezirType,
                              sd::Vector3 flyDir, float MaxHigh, int pathPointCount);

}  // namespace arc_paths
