#pragma once
// The raw DetourCrowd side of the navigation baselines: one agent added the way our agents
// add theirs (same avoidance, same optimisation flags), so both sides do the same work.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "platform/core/math.h"

namespace bench {

// The obstacle avoidance our crowd sets on a new crowd (type 0), set on a raw one.
inline void SetOurAvoidance(dtCrowd& crowd) {
  dtObstacleAvoidanceParams op = *crowd.getObstacleAvoidanceParams(0);
  op.velBias = 0.5f;
  op.adaptiveDivs = 5;
  op.adaptiveRings = 2;
  op.adaptiveDepth = 1;
  crowd.setObstacleAvoidanceParams(0, &op);
}

struct RawAgentShape {
  float radius;
  float height;
  float maxAcceleration;
  float maxSpeed;
};

// Adds an agent on the polygon nearest `at`; returns the crowd's index (-1 when it is full).
inline int AddRawAgent(dtCrowd& crowd, const dtNavMeshQuery& query, const dtQueryFilter& filter, const float ext[3],
                       sd::Vector3 at, RawAgentShape shape) {
  dtCrowdAgentParams p{};
  p.radius = shape.radius;
  p.height = shape.height;
  p.maxAcceleration = shape.maxAcceleration;
  p.maxSpeed = shape.maxSpeed;
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
  float c[3] = {at.x, at.y, at.z}, near[3];
  dtPolyRef ref;
  query.findNearestPoly(c, ext, &filter, &ref, near);
  return crowd.addAgent(near, &p);
}

}  // namespace bench
