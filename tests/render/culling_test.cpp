// What the renderer skips as outside the view: a box across an edge of the view still shows
// its pixels, a box wholly outside (beside, behind, beyond the far plane) is not drawn, and
// the skip follows the object when it or a parent moves, it changes parent or mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/renderer.h"
#include "render_fixture.h"

using namespace sd;

namespace {

constexpr int kW = 160, kH = 240;
constexpr float kCamZ = -5;  // the camera looks along +z from here, 60 degrees tall

// Half the view's width and height at `depth` in front of the camera.
float HalfHeight(float depth) { return depth * std::tan(glm::radians(30.0f)); }
float HalfWidth(float depth) { return HalfHeight(depth) * float(kW) / float(kH); }

bool Red(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }

int RedPixels(const Texture& t) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) n += Red(t.GetPixel(x, y)) ? 1 : 0;
  return n;
}

struct Cull : test::RenderScene {
  Cull() : RenderScene(kW, kH) { camera = AddCamera({0, 0, kCamZ}); }
  // An unlit pure red unit box at `pos`, scaled by `scale`.
  MeshRenderer* AddRedBox(Vector3 pos, Vector3 scale = Vector3::one()) {
    MeshRenderer* m = AddMesh(PrimitiveMesh::Box, pos, {1, 0, 0, 1}, "RedBox");
    m->lit = false;
    m->transform().SetLocalScale(scale);
    return m;
  }
  const RenderStats& stats() { return render->renderer().lastStats(); }
  Camera* camera;
};

struct PlaceCase {
  const char* name;
  Vector3 pos, scale;
  float farClip;
  bool drawn;
};

// The box's front face is at depth 4.5 and its back face at 5.5 in front of the camera.
const PlaceCase kPlaces[] = {
    {"in the middle", {0, 0, 0}, {1, 1, 1}, 1000, true},
    {"across the right edge", {HalfWidth(4.5f) + 0.3f, 0, 0}, {1, 1, 1}, 1000, true},
    {"across the left edge", {-HalfWidth(4.5f) - 0.3f, 0, 0}, {1, 1, 1}, 1000, true},
    {"across the top edge", {0, HalfHeight(4.5f) + 0.3f, 0}, {1, 1, 1}, 1000, true},
    {"a long floor from behind the camera into the view", {0, -1, 0}, {4, 0.2f, 40}, 1000, true},
    {"across the far plane", {0, 0, 0}, {1, 1, 1}, 5.0f, true},
    {"just beyond the right edge", {HalfWidth(5.5f) + 0.6f, 0, 0}, {1, 1, 1}, 1000, false},
    {"just above the top edge", {0, HalfHeight(5.5f) + 0.6f, 0}, {1, 1, 1}, 1000, false},
    {"behind the camera", {0, 0, kCamZ - 3}, {1, 1, 1}, 1000, false},
    {"beyond the far plane", {0, 0, 30}, {1, 1, 1}, 20, false},
};

TEST(Culling, WhatTheViewTouchesIsDrawnAndNothingElse) {
  for (const PlaceCase& c : kPlaces) {
    SCOPED_TRACE(c.name);
    Cull scene;
    scene.camera->farClipPlane = c.farClip;
    scene.AddRedBox(c.pos, c.scale);
    auto img = scene.Frame();
    EXPECT_EQ(scene.stats().meshesDrawn, c.drawn ? 1 : 0);
    EXPECT_EQ(scene.stats().meshesCulled, c.drawn ? 0 : 1);
    if (c.drawn)
      EXPECT_GT(RedPixels(*img), 0);
    else
      EXPECT_EQ(RedPixels(*img), 0);
  }
}

TEST(Culling, FollowsTheObjectItsParentItsNewParentAndItsMesh) {
  Cull scene;
  GameObject* outside = GameObject::Create("Outside");
  outside->transform().SetPosition({0, 0, kCamZ - 10});  // behind the camera
  GameObject* parent = GameObject::Create("Parent");
  MeshRenderer* box = scene.AddRedBox({0, 0, 0});
  box->gameObject().SetParent(parent);
  EXPECT_GT(RedPixels(*scene.Frame()), 0);

  struct Step {
    const char* name;
    void (*change)(GameObject& parent, GameObject& outside, MeshRenderer& box);
    bool drawn;
  };
  const Step steps[] = {
      {"the parent moves behind the camera",
       [](GameObject& p, GameObject&, MeshRenderer&) {
         p.transform().SetPosition({0, 0, kCamZ - 4});
       },
       false},
      {"the parent comes back", [](GameObject& p, GameObject&, MeshRenderer&) { p.transform().SetPosition({}); }, true},
      {"the box moves itself out beside the view",
       [](GameObject&, GameObject&, MeshRenderer& b) {
         b.transform().SetLocalPosition({20, 0, 0});
       },
       false},
      {"the box moves back", [](GameObject&, GameObject&, MeshRenderer& b) { b.transform().SetLocalPosition({}); },
       true},
      {"the box goes under a parent behind the camera, keeping its local place",
       [](GameObject&, GameObject& o, MeshRenderer& b) { b.gameObject().SetParent(&o, false); }, false},
      {"and back", [](GameObject& p, GameObject&, MeshRenderer& b) { b.gameObject().SetParent(&p, false); }, true},
      {"the box moves just above the view",
       [](GameObject&, GameObject&, MeshRenderer& b) {
         b.transform().SetLocalPosition({0, HalfHeight(5.5f) + 0.6f, 0});
       },
       false},
      {"it becomes a capsule, twice as tall, reaching down into the view",
       [](GameObject&, GameObject&, MeshRenderer& b) { b.mesh = PrimitiveMesh::Capsule; }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(*parent, *outside, *box);
    auto img = scene.Frame();
    EXPECT_EQ(scene.stats().meshesCulled, s.drawn ? 0 : 1);
    if (s.drawn)
      EXPECT_GT(RedPixels(*img), 0);
    else
      EXPECT_EQ(RedPixels(*img), 0);
  }
}

}  // namespace
