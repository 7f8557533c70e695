// The renderer's instanced quads: blob shadows on the ground and particles facing the camera,
// both in one instance buffer per view.
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/game_object.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/live_list.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace sd {

namespace {
glm::vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }
}  // namespace

// Order matters here: shadows go in first, then each effect's particles in live-list order.
// DrawParticles walks the same list and takes its ranges from the particle counts alone, so
// neither may change between this call and the draws.
void Renderer::CollectSprites(const Camera& camera) {
  sprites_.clear();
  for (const BlobShadow* s : LiveList<BlobShadow>::items()) {
    const float a = s->ShadowOpacity();
    if (a <= 0 || s->radius <= 0) continue;
    const Vector3 c = s->ShadowCenter();
    // The quad's corners lie at -0.5 and 0.5, so size is a full width: a radius of 1.5 gives 3.
    // The zero stretch keeps a shadow from being drawn as a streak.
    sprites_.push_back({c.x, c.y, c.z, s->radius * 2, 0, 0, 0, a, 0, 0, 0, 0});
  }
  for (const MeshRenderer* r : LiveList<MeshRenderer>::items()) {
    if (!r->castBlobShadow) continue;
    const MeshRenderer::WorldPose& pose = r->worldPose();
    const Vector3 lo = pose.min, hi = pose.max;
    // The wider horizontal side plus a fifth, so the shadow shows around the mesh: bounds of 2 by
    // 1 give 2.4.
    const float size = std::max(hi.x - lo.x, hi.z - lo.z) * 1.2f;
    sprites_.push_back({(lo.x + hi.x) * 0.5f, lo.y + 0.02f, (lo.z + hi.z) * 0.5f, size, 0, 0, 0, 0.5f, 0, 0, 0, 0});
  }
  // Marks where particles begin: with 3 shadows and 7 particles it is 3, and sprites_ ends up
  // holding 10.
  shadowCount_ = sprites_.size();
  for (const ParticleEffect* e : LiveList<ParticleEffect>::items())
    for (const Particle& p : e->particles()) {
      const Vector3 w = e->WorldPositionOf(p);
      const Color c = e->ColorOf(p);
      const Vector3 v = e->WorldVelocityOf(p);
      sprites_.push_back({w.x, w.y, w.z, e->SizeOf(p), c.r, c.g, c.b, c.a, v.x, v.y, v.z, e->lengthScale});
    }
  (void)camera;
}

void Renderer::UploadSprites() {
  // Shadows of still objects and a paused effect give the same instances frame after frame.
  const size_t bytes = sprites_.size() * sizeof(SpriteInstance);
  // Comparing bytes works because an instance is twelve floats with no padding. DrawView calls
  // this only with sprites present, so the first call finds uploaded_ empty and does upload.
  if (uploaded_.size() == sprites_.size() && std::memcmp(uploaded_.data(), sprites_.data(), bytes) == 0) return;
  uploaded_.assign(sprites_.begin(), sprites_.end());
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Taking the vector's capacity rather than its size leaves headroom, so a slowly growing count
  // does not raise the buffer size every frame. It never shrinks.
  if (sprites_.size() > instanceCapacity_) instanceCapacity_ = sprites_.capacity();
  // Fresh storage each time, so the driver need not wait for the previous draw to finish.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(SpriteInstance)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), sprites_.data());
  ++stats_.bufferUploads;
  stats_.bufferBytes += bytes;
}

// The caller must have the sprite program in use and quadVao_ bound, since the uniform and the
// attribute pointers below go to whatever is current.
void Renderer::DrawSprites(size_t first, size_t count, GLuint texture) {
  if (count == 0) return;
  glBindTexture(GL_TEXTURE_2D, texture ? texture : whiteTexture_);
  glUniform1i(su_.useTex, texture ? 1 : 0);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Moving the pointers selects the first instance. An instance is 48 bytes, so first = 3 puts the
  // three attributes at bytes 144, 160 and 176. Each pointer call records the buffer bound just
  // above; the per-instance divisors from Init stay in the vertex array.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                        reinterpret_cast<void*>(first * sizeof(SpriteInstance)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                        reinterpret_cast<void*>(first * sizeof(SpriteInstance) + 4 * sizeof(float)));
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteInstance),
                        reinterpret_cast<void*>(first * sizeof(SpriteInstance) + 8 * sizeof(float)));
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(count));
  ++stats_.drawCalls;
  ++stats_.textureChanges;
}

void Renderer::DrawShadows(const glm::mat4& viewProj) {
  if (shadowCount_ == 0) return;
  glUseProgram(spriteProgram_.id());
  // Blended meshes are drawn next; recording the switch makes UseMeshProgram bind their program
  // again.
  boundProgram_ = spriteProgram_.id();
  ++stats_.programChanges;
  glUniformMatrix4fv(su_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  // World x and z as the quad's axes lay it flat, whatever way the camera looks.
  glUniform3f(su_.right, 1, 0, 0);
  glUniform3f(su_.up, 0, 0, 1);
  glUniform1f(su_.softFrom, 0.0f);
  glUniform1i(su_.tex, 0);
  glUniform3fv(su_.camPos, 1, glm::value_ptr(camPos_));
  glUniform1i(su_.fog, 0);
  stats_.uniformUploads += 7;
  // Lying on the ground, they would fight the ground's depth: pull them towards the camera.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -4);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(quadVao_);
  DrawSprites(0, shadowCount_, 0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // DrawMeshes assumes culling is on when it starts, so it must be restored here.
  glEnable(GL_CULL_FACE);
}

void Renderer::DrawParticles(const glm::mat4& viewProj, const Camera& camera) {
  if (sprites_.size() == shadowCount_) return;
  glUseProgram(spriteProgram_.id());
  boundProgram_ = spriteProgram_.id();
  ++stats_.programChanges;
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
  stats_.uniformUploads += 9;
  glDisable(GL_CULL_FACE);
  glBindVertexArray(quadVao_);
  // With 3 shadows and effects of 5, 0 and 2 particles, the draws start at 3 and 8; the empty
  // effect is skipped without moving the start.
  size_t first = shadowCount_;
  for (const ParticleEffect* e : LiveList<ParticleEffect>::items()) {
    const size_t n = e->particles().size();
    if (!n) continue;
    GLuint tex = e->textureAsset() ? e->textureAsset()->glTexture() : 0;
    DrawSprites(first, n, tex);
    first += n;
  }
  glEnable(GL_CULL_FACE);
}

}  // namespace sd
