/*
 * Holds one Detour mesh with the query and crowd that work on it, and answers nearest-point
 * lookups. The query object is allocated once and initialised again by Load for each new mesh,
 * while the crowd has to be made anew with MakeCrowd after a Load. A null mesh_ keeps Nearest and
 * MakeCrowd from working without a mesh, also after a failed Load.
 */
#include "platform/nav/detour_world.h"

#include <DetourAlloc.h>

#include <cstring>

namespace sd {

DetourWorld::DetourWorld() { query_ = dtAllocNavMeshQuery(); }

DetourWorld::~DetourWorld() {
  Clear();
  dtFreeNavMeshQuery(query_);
}

void DetourWorld::Clear() {
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  capacity_ = 0;
  dtFreeNavMesh(mesh_);
  mesh_ = nullptr;
}

Status DetourWorld::Load(const uint8_t* tile, size_t size) {
  Clear();
  // The mesh keeps and frees its own copy of the tile.
  auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  if (!copy) return Status::Fail("out of memory");
  std::memcpy(copy, tile, size);
  // Checked on the copy, because dtAlloc memory has the 4-byte alignment the check needs and the
  // caller's pointer may not.
  if (Status checked = CheckDetourTile(copy, size); !checked.ok()) {
    dtFree(copy);
    return checked;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(size), DT_TILE_FREE_DATA))) {
    // A tile that was refused is not the mesh's to free.
    dtFreeNavMesh(mesh);
    dtFree(copy);
    return Status::Fail("Detour refused the tile data (baked by another Detour version?)");
  }
  if (dtStatusFailed(query_->init(mesh, 2048))) {
    // The mesh took over the tile through DT_TILE_FREE_DATA, so freeing the mesh frees copy too; a
    // separate dtFree would free it twice.
    dtFreeNavMesh(mesh);
    return Status::Fail("Detour could not make a query for the mesh");
  }
  mesh_ = mesh;
  return {};
}

bool DetourWorld::MakeCrowd(int capacity, float maxRadius) {
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  capacity_ = 0;
  if (!mesh_) return false;
  dtCrowd* c = dtAllocCrowd();
  if (!c || !c->init(capacity, maxRadius, mesh_)) {
    dtFreeCrowd(c);
    return false;
  }
  // One avoidance setting for everybody: a medium-quality adaptive sampling.
  dtObstacleAvoidanceParams p = *c->getObstacleAvoidanceParams(0);
  p.velBias = 0.5f;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 1;
  c->setObstacleAvoidanceParams(0, &p);
  crowd_ = c;
  capacity_ = capacity;
  maxRadius_ = maxRadius;
  return true;
}

bool DetourWorld::Nearest(Vector3 p, Vector3 extents, dtPolyRef& ref, Vector3& out) const {
  if (!mesh_) return false;
  const float c[3] = {p.x, p.y, p.z}, e[3] = {extents.x, extents.y, extents.z};
  float nearest[3];
  ref = 0;
  // A search that meets no polygon in the box still succeeds and leaves ref at 0, so both are
  // tested.
  if (dtStatusFailed(query_->findNearestPoly(c, e, &filter_, &ref, nearest)) || !ref) return false;
  out = FromDt(nearest);
  return true;
}

}  // namespace sd
