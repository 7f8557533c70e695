/*
 * Collects quads in call order into vertices, texture batches and one inspection record per quad,
 * three lists that are cleared together.
 */
#include "platform/ui/ui_draw_list.h"

#include <algorithm>

namespace sd {

void UIDrawList::Clear() {
  vertices_.clear();
  batches_.clear();
  quads_.clear();
}

void UIDrawList::AddQuad(const Vector3 c[4], Vector2 uvMin, Vector2 uvMax, Color color, Texture* texture,
                         const Graphic* source) {
  if (color.a <= 0) return;
  // Only the last batch can grow: textures A, B, A make three batches, since joining the two A
  // runs would change the drawing order.
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back({texture, static_cast<uint32_t>(vertices_.size()), 0});
  auto v = [&](int i, float u, float w) {
    vertices_.push_back({c[i].x, c[i].y, u, w, color.r, color.g, color.b, color.a});
  };
  v(0, uvMin.x, uvMin.y);
  v(1, uvMax.x, uvMin.y);
  v(2, uvMax.x, uvMax.y);
  v(0, uvMin.x, uvMin.y);
  v(2, uvMax.x, uvMax.y);
  v(3, uvMin.x, uvMax.y);
  batches_.back().vertexCount += 6;

  // A rotated quad can have its extremes at any corner, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
  }
  quads_.push_back({{x0, y0, x1 - x0, y1 - y0}, color, texture, source});
}

}  // namespace sd
