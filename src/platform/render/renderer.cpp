#include "platform/render/renderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/game_object.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_shaders.h"

namespace sd {

namespace {
glm::vec3 Rgb(Color c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }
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

Status Renderer::Init() {
  if (Status built = meshProgram_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment); !built.ok())
    return built;
  if (Status built = spriteProgram_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment); !built.ok())
    return built;

  const GLuint mp = meshProgram_.id();
  auto u = [&](const char* n) { return glGetUniformLocation(mp, n); };
  mu_ = {u("uModel"),    u("uViewProj"),   u("uNormalMat"), u("uTiling"), u("uColor"),    u("uTex"),
         u("uUseTex"),   u("uLit"),        u("uAmbient"),   u("uSunDir"), u("uSunColor"), u("uPointCount"),
         u("uPointPos"), u("uPointColor"), u("uCamPos"),    u("uFog"),    u("uFogColor"), u("uFogRange")};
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
  sprites_.reserve(instanceCapacity_);
  points_.reserve(32);
  ready_ = true;
  current_ = this;
  return {};
}

void Renderer::DrawView(const Camera& camera, int w, int h) {
  lastDraws_ = 0;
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

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The z flip from our left-handed world into GL's view space mirrors the image, and with
  // it the winding of every triangle.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  glUseProgram(meshProgram_.id());
  SetFrameUniforms(camera, viewProj);
  DrawMeshes(viewProj, false);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawShadows(viewProj, camera);
  glUseProgram(meshProgram_.id());
  DrawMeshes(viewProj, true);
  DrawParticles(viewProj, camera);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
}

void Renderer::SetFrameUniforms(const Camera& camera, const glm::mat4& viewProj) {
  const RenderSettings& rs = RenderSettings::Active();
  glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(mu_.ambient, 1, glm::value_ptr(Rgb(rs.ambientLight)));
  glUniform3fv(mu_.camPos, 1, glm::value_ptr(camPos_));
  glUniform1i(mu_.fog, rs.fog ? 1 : 0);
  glUniform3fv(mu_.fogColor, 1, glm::value_ptr(Rgb(rs.fogColor)));
  glUniform2f(mu_.fogRange, rs.fogStartDistance, rs.fogEndDistance);
  glUniform1i(mu_.tex, 0);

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
    glUniform3fv(mu_.sunDir, 1, glm::value_ptr(sun->transform().forward().normalized().glm()));
    glUniform3fv(mu_.sunColor, 1, glm::value_ptr(Rgb(sun->color, sun->intensity)));
  } else {
    glUniform3f(mu_.sunDir, 0, -1, 0);
    glUniform3f(mu_.sunColor, 0, 0, 0);
  }
  // The nearest ones matter most when there are more than the shader takes.
  const size_t n = std::min<size_t>(points_.size(), Light::kMaxPointLights);
  std::partial_sort(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(n), points_.end(),
                    [](auto& a, auto& b) { return a.first < b.first; });
  float pos[4 * Light::kMaxPointLights] = {};
  float col[3 * Light::kMaxPointLights] = {};
  for (size_t i = 0; i < n; ++i) {
    const Light* l = points_[i].second;
    const Vector3 p = l->transform().position();
    pos[i * 4 + 0] = p.x;
    pos[i * 4 + 1] = p.y;
    pos[i * 4 + 2] = p.z;
    pos[i * 4 + 3] = l->range;
    col[i * 3 + 0] = l->color.r * l->intensity;
    col[i * 3 + 1] = l->color.g * l->intensity;
    col[i * 3 + 2] = l->color.b * l->intensity;
  }
  glUniform1i(mu_.pointCount, GLint(n));
  glUniform4fv(mu_.pointPos, Light::kMaxPointLights, pos);
  glUniform3fv(mu_.pointColor, Light::kMaxPointLights, col);
  (void)camera;
}

void Renderer::DrawMeshes(const glm::mat4& /*viewProj*/, bool blended) {
  if (!blended) {
    opaque_.clear();
    blended_.clear();
    for (const MeshRenderer* r : LiveList<MeshRenderer>::items()) {
      GLuint tex = r->textureAsset() ? r->textureAsset()->glTexture() : 0;
      const bool translucent = r->color.a < 0.999f;
      float dist = 0;
      if (translucent) dist = glm::length(r->transform().position().glm() - camPos_);
      (translucent ? blended_ : opaque_).push_back({r, dist, tex});
    }
    // Fewer state changes: group by mesh, then texture.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
      if (a.renderer->mesh != b.renderer->mesh) return a.renderer->mesh < b.renderer->mesh;
      return a.texture < b.texture;
    });
    std::sort(blended_.begin(), blended_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  }
  const std::vector<DrawItem>& list = blended ? blended_ : opaque_;
  PrimitiveMesh boundMesh = static_cast<PrimitiveMesh>(-1);
  GLuint boundTex = ~0u;
  glActiveTexture(GL_TEXTURE0);
  for (const DrawItem& d : list) {
    const MeshRenderer& r = *d.renderer;
    if (r.mesh != boundMesh) {
      boundMesh = r.mesh;
      glBindVertexArray(meshes_[static_cast<size_t>(r.mesh)].vao);
    }
    if (d.texture != boundTex) {
      boundTex = d.texture;
      glBindTexture(GL_TEXTURE_2D, d.texture ? d.texture : whiteTexture_);
      glUniform1i(mu_.useTex, d.texture ? 1 : 0);
    }
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const glm::mat3 normalMat = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(mu_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(mu_.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform2f(mu_.tiling, r.tiling.x, r.tiling.y);
    glUniform4f(mu_.color, r.color.r, r.color.g, r.color.b, r.color.a);
    glUniform1i(mu_.lit, r.lit ? 1 : 0);
    // A quad or plane is seen from both sides; the closed meshes only from outside.
    if (r.mesh == PrimitiveMesh::Quad || r.mesh == PrimitiveMesh::Plane) glDisable(GL_CULL_FACE);
    glDrawElements(GL_TRIANGLES, meshes_[static_cast<size_t>(r.mesh)].indexCount, GL_UNSIGNED_SHORT, nullptr);
    if (r.mesh == PrimitiveMesh::Quad || r.mesh == PrimitiveMesh::Plane) glEnable(GL_CULL_FACE);
    ++lastDraws_;
  }
}

void Renderer::UploadSprites() {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (sprites_.size() > instanceCapacity_) instanceCapacity_ = sprites_.capacity();
  // Fresh storage each time, so the driver need not wait for the previous draw to finish.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(SpriteInstance)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sprites_.size() * sizeof(SpriteInstance)), sprites_.data());
}

void Renderer::DrawSprites(size_t first, size_t count, GLuint texture) {
  if (count == 0) return;
  glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture_);
  glUniform1i(su_.useTex, texture ? 1 : 0);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                        reinterpret_cast<void*>(first * sizeof(SpriteInstance)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                        reinterpret_cast<void*>(first * sizeof(SpriteInstance) + 4 * sizeof(float)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                        reinterpret_cast<void*>(first * sizeof(SpriteInstance) + 8 * sizeof(float)));
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(count));
  ++lastDraws_;
}

void Renderer::DrawShadows(const glm::mat4& viewProj, const Camera& camera) {
  sprites_.clear();
  for (const BlobShadow* s : LiveList<BlobShadow>::items()) {
    const float a = s->ShadowOpacity();
    if (a <= 0 || s->radius <= 0) continue;
    const Vector3 c = s->ShadowCenter();
    sprites_.push_back({c.x, c.y, c.z, s->radius * 2, 0, 0, 0, a, 0, 0, 0, 0});
  }
  for (const MeshRenderer* r : LiveList<MeshRenderer>::items()) {
    if (!r->castBlobShadow) continue;
    Vector3 lo, hi;
    r->WorldBounds(lo, hi);
    const float size = std::max(hi.x - lo.x, hi.z - lo.z) * 1.2f;
    sprites_.push_back({(lo.x + hi.x) * 0.5f, lo.y + 0.02f, (lo.z + hi.z) * 0.5f, size, 0, 0, 0, 0.5f, 0, 0, 0, 0});
  }
  if (sprites_.empty()) return;
  glUseProgram(spriteProgram_.id());
  const RenderSettings& rs = RenderSettings::Active();
  glUniformMatrix4fv(su_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3f(su_.right, 1, 0, 0);
  glUniform3f(su_.up, 0, 0, 1);
  glUniform1f(su_.softFrom, 0.0f);
  glUniform1i(su_.tex, 0);
  glUniform3fv(su_.camPos, 1, glm::value_ptr(camPos_));
  glUniform1i(su_.fog, 0);
  (void)rs;
  (void)camera;
  // Lying on the ground, they would fight the ground's depth: pull them towards the camera.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -4);
  glDisable(GL_CULL_FACE);
  UploadSprites();
  glBindVertexArray(quadVao_);
  DrawSprites(0, sprites_.size(), 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
}

void Renderer::DrawParticles(const glm::mat4& viewProj, const Camera& camera) {
  sprites_.clear();
  const auto& effects = LiveList<ParticleEffect>::items();
  for (const ParticleEffect* e : effects)
    for (const Particle& p : e->particles()) {
      const Vector3 w = e->WorldPositionOf(p);
      const Color c = e->ColorOf(p);
      const Vector3 v = e->WorldVelocityOf(p);
      sprites_.push_back({w.x, w.y, w.z, e->SizeOf(p), c.r, c.g, c.b, c.a, v.x, v.y, v.z, e->lengthScale});
    }
  if (sprites_.empty()) return;
  glUseProgram(spriteProgram_.id());
  const RenderSettings& rs = RenderSettings::Active();
  glUniformMatrix4fv(su_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(su_.right, 1, glm::value_ptr(camera.transform().right().glm()));
  glUniform3fv(su_.up, 1, glm::value_ptr(camera.transform().up().glm()));
  glUniform1f(su_.softFrom, 0.5f);
  glUniform1i(su_.tex, 0);
  glUniform3fv(su_.camPos, 1, glm::value_ptr(camPos_));
  glUniform1i(su_.fog, rs.fog ? 1 : 0);
  glUniform3fv(su_.fogColor, 1, glm::value_ptr(Rgb(rs.fogColor)));
  glUniform2f(su_.fogRange, rs.fogStartDistance, rs.fogEndDistance);
  glDisable(GL_CULL_FACE);
  UploadSprites();
  glBindVertexArray(quadVao_);
  size_t first = 0;
  for (const ParticleEffect* e : effects) {
    const size_t n = e->particles().size();
    if (!n) continue;
    GLuint tex = e->textureAsset() ? e->textureAsset()->glTexture() : 0;
    DrawSprites(first, n, tex);
    first += n;
  }
  glEnable(GL_CULL_FACE);
}

}  // namespace sd
