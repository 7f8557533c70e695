#pragma once
// What one frame of UI draws: textured, coloured quads in screen pixels, in drawing
// order, batched by texture. Built on the CPU (testable without GL), then drawn by
// UIGlRenderer. Storage is reused from frame to frame.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_pose.h"

namespace sd {

class Texture;
class Graphic;

struct UIVertex {
  float x, y;        // screen pixels, origin bottom left
  float u, v;        // texture coordinates, origin bottom left
  float r, g, b, a;  // straight (not premultiplied) colour
};

// A run of vertices that share one texture (nullptr: plain colour).
struct UIBatch {
  Texture* texture = nullptr;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

// One quad as drawn, for inspection: its screen bounds, final colour and source.
struct UIQuadInfo {
  Rect bounds;
  Color color;
  Texture* texture = nullptr;
  const Graphic* source = nullptr;
};

class UIDrawList {
 public:
  void Clear();
  // A quad with corners bottom-left, bottom-right, top-right, top-left (screen pixels)
  // and the texture rectangle uvMin..uvMax. Fully transparent quads are skipped.
  void AddQuad(const Vector3 corners[4], Vector2 uvMin, Vector2 uvMax, Color color, Texture* texture,
               const Graphic* source);

  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<UIBatch>& batches() const { return batches_; }
  const std::vector<UIQuadInfo>& quads() const { return quads_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<UIBatch> batches_;
  std::vector<UIQuadInfo> quads_;
};

// What a graphic needs from the walk that reaches it.
struct UIDrawContext {
  float groupAlpha = 1;           // product of the opacity groups above
  float scaleFactor = 1;          // canvas units to screen pixels
  UIPose pose;                    // the graphic's object in the world (screen pixels)
  RectTransform* rect = nullptr;  // its layout rectangle; nullptr: none, nothing to draw
};

}  // namespace sd
