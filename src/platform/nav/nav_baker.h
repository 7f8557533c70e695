#pragma once
// Bakes a navigation mesh from the NavWalkable boxes of an object tree with Recast, into
// Detour's single-tile data in the navigation-mesh file form.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_data.h"

namespace sd {

struct NavBakeResult {
  NavMeshData data;   // bytes held in memory (`data.bytes`), no path
  std::string error;  // one line; empty on success
  int boxes = 0;      // NavWalkable boxes that took part
  int polygons = 0;   // polygons of the baked mesh
  bool ok() const { return error.empty(); }
};

// Reads every NavWalkable of `root`'s tree that is active (its object and every ancestor
// active, the component enabled) and the NavBakeSettings on `root` (defaults without one).
// The tree may be a template's prototype: world poses are those it would have as a root.
NavBakeResult BakeNavMesh(const GameObject& root);

}  // namespace sd
