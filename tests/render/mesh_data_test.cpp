// The primitive meshes made in code: sizes as documented, sound indices, unit normals, and
// triangles that face the way their normals point (the renderer culls by that).
#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sd;

namespace {

// The box that the mesh must fill exactly in its own space, before any scale.
struct MeshCase {
  PrimitiveMesh mesh;
  Vector3 min, max;
};
void PrintTo(const MeshCase& c, std::ostream* os) { *os << EnumName(c.mesh); }

// Capsule and cylinder are 2 tall, the other solids 1. Plane and quad are flat, so min and max
// agree on one axis.
const MeshCase kMeshes[] = {
    {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {PrimitiveMesh::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

class PrimitiveMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(PrimitiveMeshes, SizesIndicesNormalsAndWinding) {
  const MeshData m = BuildPrimitiveMesh(GetParam().mesh);
  ASSERT_FALSE(m.vertices.empty());
  // The loop below reads three indices at a time, so a leftover one would take it past the end.
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (int a = 0; a < 3; ++a) {
    EXPECT_NEAR(m.boundsMin[a], GetParam().min[a], 1e-4f) << "axis " << a;
    EXPECT_NEAR(m.boundsMax[a], GetParam().max[a], 1e-4f) << "axis " << a;
  }
  for (auto& v : m.vertices) {
    EXPECT_NEAR(std::sqrt(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz), 1.0f, 1e-4f);
    EXPECT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1);
  }
  int faces = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    // These must be ASSERTs: a bad index has to end the test before it is used to read a vertex.
    ASSERT_LT(m.indices[i], m.vertices.size());
    ASSERT_LT(m.indices[i + 1], m.vertices.size());
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    // Corners (-0.5, -0.5, 0), (-0.5, 0.5, 0), (0.5, 0.5, 0) give edges (0, 1, 0) and (1, 1, 0),
    // whose cross product is (0, 0, -1): that order faces -z.
    const Vector3 face =
        Vector3::Cross(Vector3{b.px - a.px, b.py - a.py, b.pz - a.pz}, Vector3{c.px - a.px, c.py - a.py, c.pz - a.pz});
    // A triangle with no area has a zero cross product, which could never pass the strict check
    // below.
    if (face.sqrMagnitude() < 1e-12f) continue;  // the poles of the round meshes
    ++faces;
    // Above 0 means within 90 degrees. On round meshes a corner's normal tilts away from the flat
    // face, so equality would be too strict.
    EXPECT_GT(Vector3::Dot(face, Vector3{a.nx, a.ny, a.nz}), 0) << "triangle " << i / 3;
  }
  // Guards against a mesh whose triangles were all skipped; a flat rectangle already needs two.
  EXPECT_GE(faces, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, PrimitiveMeshes, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) { return std::string(EnumName(info.param.mesh)); });

TEST(PrimitiveMeshes, OutwardNormalsOnClosedShapes) {
  // On the closed meshes every normal points away from the centre line.
  for (PrimitiveMesh k : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule}) {
    const MeshData m = BuildPrimitiveMesh(k);
    // Position dot normal works because these shapes are centred on the origin: a box corner at x
    // = 0.5 with normal (1, 0, 0) gives 0.5. A quad would give 0, so the flat meshes are checked
    // separately.
    for (auto& v : m.vertices) EXPECT_GT(v.px * v.nx + v.py * v.ny + v.pz * v.nz, 0) << EnumName(k);
  }
  const MeshData quad = BuildPrimitiveMesh(PrimitiveMesh::Quad);
  EXPECT_EQ(quad.vertices[0].nz, -1.0f);  // faces a camera that looks along +z
  const MeshData plane = BuildPrimitiveMesh(PrimitiveMesh::Plane);
  EXPECT_EQ(plane.vertices[0].ny, 1.0f);
}

}  // namespace
