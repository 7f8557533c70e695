#pragma once
// The forward renderer: draws what the live components describe, as one camera sees it.
// Engine layer only; every call needs the GL context current.
#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/render/gl_program.h"
#include "platform/render/light.h"
#include "platform/render/mesh_data.h"

namespace sd {

class Camera;
class MeshRenderer;
class Texture;

// What one DrawView asked of GL; cheap enough to count in every build. A change is a call
// that replaced the bound program, mesh or texture; uniform uploads count glUniform* calls.
struct RenderStats {
  int drawCalls = 0;
  int depthDraws = 0;    // of drawCalls, those of the depth pass laid ahead of the colour
  int meshesDrawn = 0;   // mesh renderers inside the view
  int meshesCulled = 0;  // mesh renderers wholly outside it, skipped
  int programChanges = 0, meshChanges = 0, textureChanges = 0;
  int uniformUploads = 0;
  int bufferUploads = 0;  // buffer (re)fills; bufferBytes is their size
  size_t bufferBytes = 0;
};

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
  int lastDrawCount() const { return stats_.drawCalls; }
  const RenderStats& lastStats() const { return stats_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  // Mesh shader variants: a draw gets the one with only the work its material and place
  // need. kPointLit: a point light of the view reaches its bounds (else every point light
  // adds exactly nothing to it). kNeverDrops: opaque and untextured, so no fragment of it
  // can be clear enough to drop.
  enum VariantBits { kTextured = 1, kLit = 2, kPointLit = 4, kNeverDrops = 8, kVariantCount = 16 };
  // The view's values of the mesh shader, the same for every draw of a DrawView.
  struct ViewUniforms {
    glm::mat4 viewProj{1};
    glm::vec3 ambient{0}, camPos{0}, sunDir{0}, sunColor{0}, fogColor{0};
    glm::vec2 fogRange{0};
    int fog = 0, pointCount = 0;
    std::array<float, 4 * Light::kMaxPointLights> pointPos{};
    std::array<float, 3 * Light::kMaxPointLights> pointColor{};
  };
  struct MeshProgram {
    GlProgram program;
    bool tried = false;  // built or failed: not tried again
    struct {
      GLint model, viewProj, normalMat, tiling, color, tex, ambient, sunDir, sunColor, pointCount, pointPos, pointColor,
          camPos, fog, fogColor, fogRange;
    } u{};
    // What it was last given, so that only changed values are sent again.
    ViewUniforms sent;
    bool sentAny = false;
    unsigned sentView = 0;  // the DrawView whose values it holds
    Color color{-1, -1, -1, -1};
    Vector2 tiling{-1, -1};
  };
  struct DrawItem {
    const MeshRenderer* renderer;
    float distance;  // depth pass: to the nearest point of the bounds; blended: to the centre
    GLuint texture;
    uint8_t variant;
    bool seen;  // inside the view; unseen items only hold their place in the order
  };
  struct SpriteInstance {
    float x, y, z, size;
    float r, g, b, a;
    float vx = 0, vy = 0, vz = 0, stretch = 0;  // world velocity; > 0 draws a streak along it
  };
  void CollectViewUniforms(const glm::mat4& viewProj);
  void CollectMeshes(const glm::mat4& viewProj);
  int VariantOf(const MeshRenderer& r, bool textured, bool translucent) const;
  MeshProgram* UseMeshProgram(int variant);
  void SendViewUniforms(MeshProgram& p);
  void DrawMeshes(const std::vector<DrawItem>& list);
  void DrawDepth();
  static void SetFaceCulling(PrimitiveMesh mesh, bool& cullOn);
  // Whether a mesh `distance` away lays its depth in the depth pass. A round mesh does only
  // when its bounds' diagonal is more than kRoundDepthFirstSize times its distance (about a
  // quarter of the view's height and more).
  static constexpr float kRoundDepthFirstSize = 0.5f;
  static bool WorthDepthFirst(PrimitiveMesh mesh, const Vector3& min, const Vector3& max, float distance);
  void CollectSprites(const Camera& camera);
  void DrawShadows(const glm::mat4& viewProj);
  void DrawParticles(const glm::mat4& viewProj, const Camera& camera);
  void DrawSprites(size_t first, size_t count, GLuint texture);
  void UploadSprites();
  Status BuildMeshProgram(int variant);

  static inline Renderer* current_ = nullptr;
  bool ready_ = false;
  std::array<MeshProgram, kVariantCount> meshPrograms_{};
  GlProgram spriteProgram_, depthProgram_;
  GLint depthModel_ = -1, depthViewProj_ = -1;
  std::array<GpuMesh, kPrimitiveMeshCount> meshes_{};
  GLuint quadVao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint whiteTexture_ = 0;
  int maxSamples_ = 1;
  RenderStats stats_;
  unsigned viewSerial_ = 0;
  GLuint boundProgram_ = 0;
  glm::vec3 camPos_{0};
  ViewUniforms view_;
  // Reused every frame, so that drawing allocates nothing once they have grown.
  std::vector<DrawItem> opaque_, blended_, depthFirst_;
  std::vector<SpriteInstance> sprites_, uploaded_;
  size_t shadowCount_ = 0;  // sprites_ holds the shadows first, then the particles
  std::vector<std::pair<float, const Light*>> points_;

  struct SpriteUniforms {
    GLint viewProj, right, up, tex, useTex, softFrom, camPos, fog, fogColor, fogRange;
  } su_{};
};

}  // namespace sd
