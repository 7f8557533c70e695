#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_shaders.h"

namespace sd {

namespace {
glm::vec3 Rgb(Color c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }

// Distance from `p` to the nearest point of the box (0 inside it).
float DistanceToBox(const glm::vec3& p, const Vector3& lo, const Vector3& hi) {
  const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
  const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
  const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

Renderer::~Renderer() {
  if (current_ == this) current_ = nullptr;
  if (!ready_) return;
  for (auto& m : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteTextures(1, &whiteTexture_);
}

Status Renderer::BuildMeshProgram(int variant) {
  MeshProgram& p = meshPrograms_[static_cast<size_t>(variant)];
  p.tried = true;
  std::string fragment = shaders::kMeshFragmentVersion;
  if (variant & kTextured) fragment += "#define TEXTURED\n";
  if (variant & kLit) fragment += "#define LIT\n";
  if (variant & kPointLit) fragment += "#define POINT_LIGHTS\n";
  if (variant & kNeverDrops) fragment += "#define NEVER_DROPS\n";
  fragment += shaders::kMeshFragment;
  const std::string name = "mesh variant " + std::to_string(variant);
  if (Status built = p.program.Build(name.c_str(), shaders::kMeshVertex, fragment.c_str()); !built.ok()) return built;
  const GLuint id = p.program.id();
  auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
  p.u = {u("uModel"),   u("uViewProj"), u("uNormalMat"), u("uTiling"),     u("uColor"),    u("uTex"),
         u("uAmbient"), u("uSunDir"),   u("uSunColor"),  u("uPointCount"), u("uPointPos"), u("uPointColor"),
         u("uCamPos"),  u("uFog"),      u("uFogColor"),  u("uFogRange")};
  glUseProgram(id);
  glUniform1i(p.u.tex, 0);
  glUseProgram(0);
  return {};
}

Status Renderer::Init() {
  // The variant with every feature proves the source; the others are built at their first
  // draw, so that start-up compiles only one.
  if (Status built = BuildMeshProgram(kTextured | kLit | kPointLit); !built.ok()) return built;
  if (Status built = spriteProgram_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment); !built.ok())
    return built;
  if (Status built = depthProgram_.Build("depth", shaders::kMeshVertex, shaders::kDepthFragment); !built.ok())
    return built;
  depthModel_ = depthProgram_.Uniform("uModel");
  depthViewProj_ = depthProgram_.Uniform("uViewProj");

  const GLuint sp = spriteProgram_.id();
  auto s = [&](const char* n) { return glGetUniformLocation(sp, n); };
  su_ = {s("uViewProj"), s("uRight"),  s("uUp"),  s("uTex"),      s("uUseTex"),
         s("uSoftFrom"), s("uCamPos"), s("uFog"), s("uFogColor"), s("uFogRange")};

  for (int k = 0; k < kPrimitiveMeshCount; ++k) {
    MeshData d = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(k));
    GpuMesh& m = meshes_[static_cast<size_t>(k)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint16_t)), d.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(6 * sizeof(float)));
    m.indexCount = GLsizei(d.indices.size());
  }

  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  instanceCapacity_ = 1024;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(SpriteInstance)), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance), nullptr);
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance), reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance), reinterpret_cast<void*>(8 * sizeof(float)));
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);

  whiteTexture_ = CreateWhiteTexture();

  GLint samples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  maxSamples_ = std::max(1, samples);

  opaque_.reserve(1024);
  blended_.reserve(256);
  depthFirst_.reserve(1024);
  sprites_.reserve(instanceCapacity_);
  uploaded_.reserve(instanceCapacity_);
  points_.reserve(32);
  ready_ = true;
  current_ = this;
  return {};
}

void Renderer::DrawView(const Camera& camera, int w, int h) {
  stats_ = {};
  ++viewSerial_;
  boundProgram_ = 0;
  glActiveTexture(GL_TEXTURE0);  // whatever unit the UI drew with last
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::SolidColor:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  const glm::mat4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
  camPos_ = camera.transform().position().glm();
  CollectViewUniforms(viewProj);
  CollectMeshes(viewProj);
  CollectSprites(camera);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The z flip from our left-handed world into GL's view space mirrors the image, and with
  // it the winding of every triangle.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  DrawDepth();
  DrawMeshes(opaque_);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (!sprites_.empty()) UploadSprites();
  DrawShadows(viewProj);
  DrawMeshes(blended_);
  DrawParticles(viewProj, camera);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

void Renderer::CollectViewUniforms(const glm::mat4& viewProj) {
  const RenderSettings& rs = RenderSettings::Active();
  ViewUniforms& v = view_;
  v.viewProj = viewProj;
  v.ambient = Rgb(rs.ambientLight);
  v.camPos = camPos_;
  v.fog = rs.fog ? 1 : 0;
  v.fogColor = Rgb(rs.fogColor);
  v.fogRange = {rs.fogStartDistance, rs.fogEndDistance};

  const Light* sun = nullptr;
  points_.clear();
  for (const Light* l : LiveList<Light>::items()) {
    if (l->type == LightType::Directional) {
      if (!sun) sun = l;
    } else if (l->range > 0 && l->intensity > 0) {
      points_.emplace_back(Vector3::Distance(l->transform().position(), Vector3(camPos_)), l);
    }
  }
  if (sun) {
    v.sunDir = sun->transform().forward().normalized().glm();
    v.sunColor = Rgb(sun->color, sun->intensity);
  } else {
    v.sunDir = {0, -1, 0};
    v.sunColor = {0, 0, 0};
  }
  // The nearest ones matter most when there are more than the shader takes.
  const size_t n = std::min<size_t>(points_.size(), Light::kMaxPointLights);
  std::partial_sort(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(n), points_.end(),
                    [](auto& a, auto& b) { return a.first < b.first; });
  v.pointPos.fill(0);
  v.pointColor.fill(0);
  for (size_t i = 0; i < n; ++i) {
    const Light* l = points_[i].second;
    const Vector3 p = l->transform().position();
    v.pointPos[i * 4 + 0] = p.x;
    v.pointPos[i * 4 + 1] = p.y;
    v.pointPos[i * 4 + 2] = p.z;
    v.pointPos[i * 4 + 3] = l->range;
    v.pointColor[i * 3 + 0] = l->color.r * l->intensity;
    v.pointColor[i * 3 + 1] = l->color.g * l->intensity;
    v.pointColor[i * 3 + 2] = l->color.b * l->intensity;
  }
  v.pointCount = int(n);
}

void Renderer::SendViewUniforms(MeshProgram& p) {
  if (p.sentView == viewSerial_) return;
  p.sentView = viewSerial_;
  const ViewUniforms& v = view_;
  ViewUniforms& s = p.sent;
  const bool all = !p.sentAny;
  p.sentAny = true;
  // A program keeps its uniforms: send only what changed since it last drew.
  auto changed = [&](const auto& now, auto& was) {
    if (!all && std::memcmp(&now, &was, sizeof now) == 0) return false;
    was = now;
    ++stats_.uniformUploads;
    return true;
  };
  if (changed(v.viewProj, s.viewProj)) glUniformMatrix4fv(p.u.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  if (changed(v.ambient, s.ambient)) glUniform3fv(p.u.ambient, 1, glm::value_ptr(v.ambient));
  if (changed(v.camPos, s.camPos)) glUniform3fv(p.u.camPos, 1, glm::value_ptr(v.camPos));
  if (changed(v.fog, s.fog)) glUniform1i(p.u.fog, v.fog);
  if (changed(v.fogColor, s.fogColor)) glUniform3fv(p.u.fogColor, 1, glm::value_ptr(v.fogColor));
  if (changed(v.fogRange, s.fogRange)) glUniform2f(p.u.fogRange, v.fogRange.x, v.fogRange.y);
  if (p.u.sunDir < 0) return;  // unlit: no lights in the program
  if (changed(v.sunDir, s.sunDir)) glUniform3fv(p.u.sunDir, 1, glm::value_ptr(v.sunDir));
  if (changed(v.sunColor, s.sunColor)) glUniform3fv(p.u.sunColor, 1, glm::value_ptr(v.sunColor));
  if (p.u.pointCount < 0) return;  // no point lights in the program
  if (changed(v.pointCount, s.pointCount)) glUniform1i(p.u.pointCount, v.pointCount);
  if (changed(v.pointPos, s.pointPos)) glUniform4fv(p.u.pointPos, Light::kMaxPointLights, v.pointPos.data());
  if (changed(v.pointColor, s.pointColor)) glUniform3fv(p.u.pointColor, Light::kMaxPointLights, v.pointColor.data());
}

Renderer::MeshProgram* Renderer::UseMeshProgram(int variant) {
  MeshProgram* p = &meshPrograms_[static_cast<size_t>(variant)];
  if (!p->tried) {
    if (Status built = BuildMeshProgram(variant); !built.ok())
      Log::Errorf("renderer: {}; its meshes are not drawn", built.error);
  }
  if (!p->program.id()) return nullptr;
  if (boundProgram_ != p->program.id()) {
    boundProgram_ = p->program.id();
    glUseProgram(boundProgram_);
    ++stats_.programChanges;
  }
  SendViewUniforms(*p);
  return p;
}

void Renderer::CollectMeshes(const glm::mat4& viewProj) {
  opaque_.clear();
  blended_.clear();
  depthFirst_.clear();
  const Frustum frustum = Frustum::FromViewProjection(viewProj);
  const auto& live = LiveList<MeshRenderer>::items();
  for (size_t i = 0; i < live.size(); ++i) {
    const MeshRenderer* r = live[i];
    const MeshRenderer::WorldPose& pose = r->worldPose();
    const bool seen = frustum.Touches(pose.min, pose.max);
    (seen ? stats_.meshesDrawn : stats_.meshesCulled) += 1;
    const GLuint tex = r->textureAsset() ? r->textureAsset()->glTexture() : 0;
    const bool translucent = r->color.a < 0.999f;
    const int variant = VariantOf(*r, tex != 0, translucent);
    float dist = 0;
    if (translucent) dist = glm::length(r->transform().position().glm() - camPos_);
    const DrawItem item{r, dist, tex, uint8_t(variant), seen};
    (translucent ? blended_ : opaque_).push_back(item);
    // Only meshes that cannot drop a fragment may lay down depth ahead of their colour.
    if (seen && !translucent && !tex) {
      const float near = DistanceToBox(camPos_, pose.min, pose.max);
      if (WorthDepthFirst(r->mesh, pose.min, pose.max, near))
        depthFirst_.push_back({r, near, tex, uint8_t(variant), seen});
    }
  }
  // Unseen meshes are sorted too, so that the seen ones keep their order whatever the
  // camera sees: where two surfaces meet at exactly the same depth, the later one shows.
  // Fewer state changes: group by mesh, then texture.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.renderer->mesh != b.renderer->mesh) return a.renderer->mesh < b.renderer->mesh;
    return a.texture < b.texture;
  });
  std::sort(blended_.begin(), blended_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  // Near to far, so that the depth pass itself skips most of what is hidden.
  std::sort(depthFirst_.begin(), depthFirst_.end(),
            [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
}

int Renderer::VariantOf(const MeshRenderer& r, bool textured, bool translucent) const {
  int variant = (textured ? kTextured : 0) | (r.lit ? kLit : 0);
  if (r.lit) {
    const MeshRenderer::WorldPose& pose = r.worldPose();
    for (int i = 0; i < view_.pointCount; ++i) {
      const float* light = &view_.pointPos[size_t(i) * 4];
      // A margin, so that rounding at the very edge of a light's reach never decides.
      if (DistanceToBox({light[0], light[1], light[2]}, pose.min, pose.max) < light[3] * 1.001f + 1e-3f) {
        variant |= kPointLit;
        break;
      }
    }
  }
  if (!textured && !translucent && !(variant & kPointLit)) variant |= kNeverDrops;
  return variant;
}

bool Renderer::WorthDepthFirst(PrimitiveMesh mesh, const Vector3& min, const Vector3& max, float distance) {
  // A round mesh has some hundred times a box's triangles: laying its depth first costs more
  // vertex work than the shading it saves, unless it fills much of the view. Leaving a mesh
  // out never changes the picture, only what is shaded and then covered.
  if (mesh != PrimitiveMesh::Sphere && mesh != PrimitiveMesh::Capsule) return true;
  return glm::length((max - min).glm()) > distance * kRoundDepthFirstSize;
}

void Renderer::SetFaceCulling(PrimitiveMesh mesh, bool& cullOn) {
  // A quad or plane is seen from both sides; the closed meshes only from outside.
  const bool closed = mesh != PrimitiveMesh::Quad && mesh != PrimitiveMesh::Plane;
  if (closed == cullOn) return;
  cullOn = closed;
  if (closed)
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
}

void Renderer::DrawDepth() {
  // Every seen opaque mesh without a texture (nothing of it is ever dropped) lays down its
  // depth before anything is shaded: the colour pass then shades about one surface per
  // pixel, the nearest, instead of every surface drawn before a nearer one. The colour pass
  // keeps its order and its depth test, so where two surfaces meet at exactly the same
  // depth the later one still shows: the picture is the one it would be without this pass.
  if (depthFirst_.empty()) return;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUseProgram(depthProgram_.id());
  boundProgram_ = depthProgram_.id();
  ++stats_.programChanges;
  glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(view_.viewProj));
  ++stats_.uniformUploads;
  PrimitiveMesh boundMesh = static_cast<PrimitiveMesh>(-1);
  bool cullOn = true;
  for (const DrawItem& d : depthFirst_) {
    const MeshRenderer& r = *d.renderer;
    if (r.mesh != boundMesh) {
      boundMesh = r.mesh;
      glBindVertexArray(meshes_[static_cast<size_t>(r.mesh)].vao);
      ++stats_.meshChanges;
    }
    glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(r.worldPose().model));
    ++stats_.uniformUploads;
    SetFaceCulling(r.mesh, cullOn);
    glDrawElements(GL_TRIANGLES, meshes_[static_cast<size_t>(r.mesh)].indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
    ++stats_.depthDraws;
  }
  if (!cullOn) glEnable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::DrawMeshes(const std::vector<DrawItem>& list) {
  PrimitiveMesh boundMesh = static_cast<PrimitiveMesh>(-1);
  GLuint boundTex = ~0u;
  bool cullOn = true;
  for (const DrawItem& d : list) {
    if (!d.seen) continue;
    const MeshRenderer& r = *d.renderer;
    MeshProgram* used = UseMeshProgram(d.variant);
    if (!used) continue;
    MeshProgram& p = *used;
    if (r.mesh != boundMesh) {
      boundMesh = r.mesh;
      glBindVertexArray(meshes_[static_cast<size_t>(r.mesh)].vao);
      ++stats_.meshChanges;
    }
    if ((d.variant & kTextured) && d.texture != boundTex) {
      boundTex = d.texture;
      glBindTexture(GL_TEXTURE_2D, d.texture ? d.texture : whiteTexture_);
      ++stats_.textureChanges;
    }
    const MeshRenderer::WorldPose& pose = r.worldPose();
    glUniformMatrix4fv(p.u.model, 1, GL_FALSE, glm::value_ptr(pose.model));
    ++stats_.uniformUploads;
    if (p.u.normalMat >= 0) {
      glUniformMatrix3fv(p.u.normalMat, 1, GL_FALSE, glm::value_ptr(pose.normal));
      ++stats_.uniformUploads;
    }
    if (p.u.tiling >= 0 && !(r.tiling == p.tiling)) {
      p.tiling = r.tiling;
      glUniform2f(p.u.tiling, r.tiling.x, r.tiling.y);
      ++stats_.uniformUploads;
    }
    if (!(r.color == p.color)) {
      p.color = r.color;
      glUniform4f(p.u.color, r.color.r, r.color.g, r.color.b, r.color.a);
      ++stats_.uniformUploads;
    }
    SetFaceCulling(r.mesh, cullOn);
    glDrawElements(GL_TRIANGLES, meshes_[static_cast<size_t>(r.mesh)].indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
  }
  if (!cullOn) glEnable(GL_CULL_FACE);
}

}  // namespace sd
