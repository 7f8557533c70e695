#pragma once
// How a level's navigation mesh is baked: the agents it is made for and the voxel grid.
// Kept on the level template's root; a level without it is baked with these defaults.
#include <string>

#include "platform/core/component.h"

namespace sd {

// Owned by its object; only the bake reads it.
class NavBakeSettings : public Component {
 public:
  float agentRadius = 0.5f;        // the mesh keeps this far from walls
  float agentHeight = 2.0f;        // clearance needed under ceilings
  float agentMaxClimb = 0.4f;      // ledges up to this height are walked over
  float agentMaxSlope = 45.0f;     // degrees
  float cellSize = 0.2f;           // voxel size across, world units
  float cellHeight = 0.1f;         // voxel size up
  float minRegionSize = 8;         // cells across; smaller islands are dropped
  float mergeRegionSize = 20;      // cells across; smaller regions merge into neighbours
  float edgeMaxLength = 12;        // world units
  float edgeMaxError = 1.3f;       // cells
  int vertsPerPoly = 6;            // 3..6
  float detailSampleDistance = 6;  // cells; 0 for a flat detail mesh
  float detailSampleMaxError = 1;  // cell heights

  // "" when every value is usable, otherwise one line naming the first bad field.
  std::string Check() const;
};

}  // namespace sd
