#pragma once
// Inside the navigation module only: the Detour mesh, its query and the crowd.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/core/result.h"

namespace sd {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "agents store polygon references as 32 bits");

inline Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

// Checks that Detour tile data is whole and every index in it points inside it: Detour reads
// the counts and indices of a tile as given, so a damaged or hand-made one would read out
// of bounds. `data` must be 4-byte aligned.
Status CheckDetourTile(const uint8_t* data, size_t size);

// Owns what it holds; main thread only.
class DetourWorld {
 public:
  DetourWorld();
  ~DetourWorld();
  DetourWorld(const DetourWorld&) = delete;
  DetourWorld& operator=(const DetourWorld&) = delete;

  // Replaces the mesh with a copy of Detour tile data; the crowd goes with the old mesh.
  Status Load(const uint8_t* tile, size_t size);
  void Clear();
  bool hasMesh() const { return mesh_ != nullptr; }

  // A new empty crowd on the mesh for `capacity` agents no wider than `maxRadius`.
  bool MakeCrowd(int capacity, float maxRadius);
  dtCrowd* crowd() const { return crowd_; }
  int capacity() const { return capacity_; }
  float maxRadius() const { return maxRadius_; }

  // The mesh point nearest `p` within the box of half sizes `extents`.
  bool Nearest(Vector3 p, Vector3 extents, dtPolyRef& ref, Vector3& out) const;

 private:
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  dtQueryFilter filter_;
  int capacity_ = 0;
  float maxRadius_ = 0;
};

}  // namespace sd
