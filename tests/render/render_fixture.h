#pragma once
// A small lit scene drawn offscreen: an engine with a headless render system, a camera,
// a main light, and helpers to add primitives and read pixels back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"

namespace test {

struct RenderScene {
  explicit RenderScene(int w = 160, int h = 240, sd::RenderSystemSettings s = {}, sd::EngineOptions o = {})
      : engine(std::move(o)) {
    s.width = w;
    s.height = h;
    s.headless = true;
    auto rs = sd::RenderSystem::Create(engine, s);
    EXPECT_TRUE(rs.ok()) << rs.error;
    if (rs.value) render = engine.AddSystem(std::move(rs.value));
  }

  // A camera at `pos` looking along +z (turned by `euler`), clearing to `clear`.
  sd::Camera* AddCamera(sd::Vector3 pos = {0, 0, -5}, sd::Vector3 euler = {}, sd::Color clear = {0.1f, 0.1f, 0.1f, 1}) {
    auto* o = sd::GameObject::Create("Camera");
    o->transform().SetPosition(pos);
    o->transform().SetEulerAngles(euler);
    auto* c = o->AddComponent<sd::Camera>();
    c->clearColor = clear;
    return c;
  }
  sd::Light* AddSun(sd::Vector3 euler = {50, -30, 0}, float intensity = 1) {
    auto* o = sd::GameObject::Create("Sun");
    o->transform().SetEulerAngles(euler);
    auto* l = o->AddComponent<sd::Light>();
    l->intensity = intensity;
    return l;
  }
  sd::MeshRenderer* AddMesh(sd::PrimitiveMesh mesh, sd::Vector3 pos, sd::Color color, const char* name = "Mesh") {
    auto* o = sd::GameObject::Create(name);
    o->transform().SetPosition(pos);
    auto* m = o->AddComponent<sd::MeshRenderer>();
    m->mesh = mesh;
    m->color = color;
    return m;
  }

  // Draws one frame and returns the window's image.
  std::shared_ptr<sd::Texture> Frame(float dt = 1 / 40.f) {
    engine.Step(dt);
    auto tex = sd::Texture::Create(sd::Screen::width(), sd::Screen::height());
    const sd::Status read = render ? render->ReadScreen(*tex, 0, 0, tex->width(), tex->height(), 0, 0)
                                   : sd::Status::Fail("no render system");
    EXPECT_TRUE(read.ok()) << read.error;
    return tex;
  }

  sd::Engine engine;
  sd::RenderSystem* render = nullptr;
};

inline bool Near(sd::Color a, sd::Color b, float tol = 0.06f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

}  // namespace test
