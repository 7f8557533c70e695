#pragma once
// The picture every capture test takes: a red quad over the left half of a camera's view
// (the camera at the origin looking along +z with a 90 degree view), green behind it.
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace capturetest {

inline sd::GameObject* RedLeftHalf() {
  auto* quad = sd::GameObject::Create("Red");
  quad->transform().SetPosition({-10, 0, 0});
  quad->transform().SetLocalScale({20, 20, 1});
  auto* m = quad->AddComponent<sd::MeshRenderer>();
  m->mesh = sd::PrimitiveMesh::Quad;
  m->color = {1, 0, 0, 1};
  m->lit = false;
  return quad;
}

}  // namespace capturetest
