// Which opaque meshes lay their depth ahead of their colour, and that the choice never shows:
// a round mesh does only when it fills much of the view, and whether it does or not, the
// nearer of two meshes is the one seen, in either order of drawing.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/renderer.h"
#include "render_fixture.h"

using namespace sd;

namespace {

struct DepthCase {
  const char* name;
  PrimitiveMesh mesh;
  float distance;  // from the camera to the mesh's centre
  float size;      // the mesh's scale on every axis
  bool depthFirst;
};

const DepthCase kCases[] = {
    {"a box, small and far", PrimitiveMesh::Box, 10, 1, true},
    {"a cylinder, small and far", PrimitiveMesh::Cylinder, 10, 1, true},
    {"a sphere, small and far", PrimitiveMesh::Sphere, 10, 1, false},
    {"a capsule, small and far", PrimitiveMesh::Capsule, 10, 1, false},
    {"a sphere filling the view", PrimitiveMesh::Sphere, 4, 3, true},
    {"a capsule filling the view", PrimitiveMesh::Capsule, 4, 2, true},
};

struct TwoMeshes : test::RenderScene {
  TwoMeshes() : RenderScene(64, 64) { AddCamera({0, 0, 0}, {}, {0, 0, 0, 1}); }
  MeshRenderer* Add(PrimitiveMesh mesh, float distance, float size, Color color) {
    MeshRenderer* m = AddMesh(mesh, {0, 0, distance}, color);
    m->lit = false;
    m->transform().SetLocalScale({size, size, size});
    return m;
  }
  const RenderStats& stats() { return render->renderer().lastStats(); }
};

TEST(DepthPass, RoundMeshesLayTheirDepthFirstOnlyWhenTheyFillTheView) {
  for (const DepthCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TwoMeshes s;
    s.Add(c.mesh, c.distance, c.size, {1, 0, 0, 1});
    const Color centre = s.Frame()->GetPixel(32, 32);
    EXPECT_EQ(s.stats().depthDraws, c.depthFirst ? 1 : 0);
    EXPECT_TRUE(test::Near(centre, {1, 0, 0})) << centre.r << " " << centre.g << " " << centre.b;
  }
}

TEST(DepthPass, TheNearerMeshShowsWhetherOrNotItsDepthWentFirst) {
  // A wall that lays its depth first and a small far sphere that does not, each in front of
  // the other in turn; the wall is drawn first among the opaque meshes (grouped by mesh).
  struct Order {
    const char* name;
    float wallAt, sphereAt;
    Color seen;
  };
  const Order orders[] = {
      {"sphere in front of the wall", 12, 10, {1, 0, 0, 1}},
      {"sphere behind the wall", 10, 12, {0, 1, 0, 1}},
  };
  for (const Order& o : orders) {
    SCOPED_TRACE(o.name);
    TwoMeshes s;
    MeshRenderer* wall = s.Add(PrimitiveMesh::Box, o.wallAt, 1, {0, 1, 0, 1});
    wall->transform().SetLocalScale({20, 20, 0.1f});
    s.Add(PrimitiveMesh::Sphere, o.sphereAt, 1, {1, 0, 0, 1});
    const Color centre = s.Frame()->GetPixel(32, 32);
    EXPECT_EQ(s.stats().depthDraws, 1);  // the wall only
    EXPECT_TRUE(test::Near(centre, o.seen)) << centre.r << " " << centre.g << " " << centre.b;
  }
}

}  // namespace
