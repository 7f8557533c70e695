#pragma once
// The primitive meshes, built in code. Sizes, in the object's local units:
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1, centred
//   Capsule   diameter 1, height 2 along y, centred
//   Cylinder  diameter 1, height 2 along y, centred, with caps
//   Plane     1 x 1 on x-z, facing up (+y)
//   Quad      1 x 1 on x-y, facing -z (towards a camera that looks along +z)
// Texture coordinates run 0..1 over each face (v up).
#include <cstdint>
#include <vector>

#include "platform/core/enum_table.h"
#include "platform/core/math.h"

namespace sd {

SD_ENUM(PrimitiveMesh, int, Box, Sphere, Capsule, Cylinder, Plane, Quad)
constexpr int kPrimitiveMeshCount = 6;

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

// CPU side of a mesh. For every triangle (a, b, c), cross(b - a, c - a) points along the normals.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  Vector3 boundsMin, boundsMax;
};

MeshData BuildPrimitiveMesh(PrimitiveMesh kind);

}  // namespace sd
