#pragma once
// The forward renderer: draws what the live components describe, as one camera sees it.
// Engine layer only; every call needs the GL context current.
#include <epoxy/gl.h>

#include <array>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl_program.h"
#include "platform/render/mesh_data.h"

namespace sd {

class Camera;
class Light;
class MeshRenderer;
class Texture;

// Owned by the render system, made after the GL context and destroyed before it.
class Renderer {
 public:
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer of the running render system, or nullptr.
  static Renderer* Current() { return current_; }

  // Compiles the shaders and uploads the meshes.
  Status Init();
  // Draws the scene from `camera` into the bound framebuffer, a w x h viewport, clearing
  // as the camera says.
  void DrawView(const Camera& camera, int w, int h);
  int maxSamples() const { return maxSamples_; }
  // Objects drawn by the last DrawView (meshes, particles, shadows).
  int lastDrawCount() const { return lastDraws_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  struct DrawItem {
    const MeshRenderer* renderer;
    float distance;  // from the camera, for the blended pass
    GLuint texture;
  };
  struct SpriteInstance {
    float x, y, z, size;
    float r, g, b, a;
    float vx = 0, vy = 0, vz = 0, stretch = 0;  // world velocity; > 0 draws a streak along it
  };
  void SetFrameUniforms(const Camera& camera, const glm::mat4& viewProj);
  void DrawMeshes(const glm::mat4& viewProj, bool blended);
  void DrawShadows(const glm::mat4& viewProj, const Camera& camera);
  void DrawParticles(const glm::mat4& viewProj, const Camera& camera);
  void DrawSprites(size_t first, size_t count, GLuint texture);
  void UploadSprites();

  static inline Renderer* current_ = nullptr;
  bool ready_ = false;
  GlProgram meshProgram_, spriteProgram_;
  std::array<GpuMesh, kPrimitiveMeshCount> meshes_{};
  GLuint quadVao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint whiteTexture_ = 0;
  int maxSamples_ = 1;
  int lastDraws_ = 0;
  glm::vec3 camPos_{0};
  // Reused every frame, so that drawing allocates nothing once they have grown.
  std::vector<DrawItem> opaque_, blended_;
  std::vector<SpriteInstance> sprites_;
  std::vector<std::pair<float, const Light*>> points_;

  struct MeshUniforms {
    GLint model, viewProj, normalMat, tiling, color, tex, useTex, lit, ambient, sunDir, sunColor, pointCount, pointPos,
        pointColor, camPos, fog, fogColor, fogRange;
  } mu_{};
  struct SpriteUniforms {
    GLint viewProj, right, up, tex, useTex, softFrom, camPos, fog, fogColor, fogRange;
  } su_{};
};

}  // namespace sd
