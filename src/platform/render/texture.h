#pragma once
// A picture: CPU pixels (32-bit, bytes R, G, B, A in memory order) and, once drawn, a GL
// texture made from them on the render thread. Shared by the renderer, the UI toolkit and
// the capture code. Owned through shared_ptr; the GL object dies with the last owner.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace sd {

class Texture {
 public:
  // A texture of w x h pixels, all transparent black.
  static std::shared_ptr<Texture> Create(int w, int h);
  // Reads a PNG (stb_image) from a path below the content folder; nullptr and `why` on failure.
  static std::shared_ptr<Texture> Load(const std::string& contentPath, std::string* why = nullptr);
  ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the bottom row (GL order).
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Marks the CPU pixels as changed; the GL copy is refreshed before the next draw.
  void Apply() { dirty_ = true; }
  void SetPointFilter(bool point) { point_ = point; dirty_ = true; }
  bool pointFilter() const { return point_; }

  // The GL texture name, uploading first when needed. Render thread, GL context current.
  unsigned glTexture();
  // Adopts an existing GL texture (for render targets); the texture then owns it.
  void AdoptGlTexture(unsigned name);

  // Writes a PNG of the pixels (top row first, as PNG wants), replacing the file.
  bool WritePng(const std::string& path, std::string* why = nullptr) const;

 private:
  Texture(int w, int h);
  int width_, height_;
  std::vector<uint8_t> pixels_;
  unsigned gl_ = 0;
  bool dirty_ = true, point_ = false;
};

// A rectangle of a texture with a pivot (0..1 of the rectangle); what UI images show.
struct Sprite {
  std::shared_ptr<Texture> texture;
  float x = 0, y = 0, w = 0, h = 0;  // pixels in the texture, origin bottom left
  Vector2 pivot{0.5f, 0.5f};
  static Sprite Create(std::shared_ptr<Texture> tex, float x, float y, float w, float h, Vector2 pivot = {0.5f, 0.5f});
};

}  // namespace sd
