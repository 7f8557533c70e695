#pragma once
// A picture: CPU pixels (32-bit, bytes R, G, B, A in memory order) and, once drawn, a GL
// texture made from them on the render thread. Shared by the renderer, the UI toolkit and
// the capture code. Owned through shared_ptr; the GL object dies with the last owner.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/result.h"

namespace sd {

class Texture {
 public:
  static constexpr int kMaxSize = 16384;
  // A texture of w x h pixels, all transparent black; nullptr (and an error line) unless
  // both sizes are in 1..kMaxSize.
  static std::shared_ptr<Texture> Create(int w, int h);
  // Reads a PNG (stb_image) from a path below the content folder.
  static Result<std::shared_ptr<Texture>> Load(const std::string& contentPath);
  // Reads an image file from any path (screenshots, saved photos).
  static Result<std::shared_ptr<Texture>> LoadFile(const std::string& path);
  ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the bottom row (GL order).
  std::vector<uint8_t>& pixels() { return pixels_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Outside the texture GetPixel reads clear and SetPixel does nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Copies a w x h block of `src` at (sx, sy) to (dx, dy); the block is clipped to both textures.
  void CopyPixels(const Texture& src, int sx, int sy, int w, int h, int dx, int dy);
  // Marks the CPU pixels as changed; the GL copy is refreshed before the next draw.
  void Apply() { dirty_ = true; }
  void SetPointFilter(bool point) {
    point_ = point;
    dirty_ = true;
  }
  bool pointFilter() const { return point_; }
  // Edges clamp instead of repeating: a picture drawn whole between pixels (a text) then
  // shows nothing of its opposite edge along its border.
  void SetClampToEdge(bool clamp) {
    clamp_ = clamp;
    dirty_ = true;
  }
  bool clampToEdge() const { return clamp_; }

  // The GL texture name, uploading first when needed. Render thread, GL context current.
  unsigned glTexture();
  // Adopts an existing GL texture (for render targets); the texture then owns it.
  void AdoptGlTexture(unsigned name);

  // The PNG bytes of the pixels (top row first, as PNG wants).
  bool EncodePng(std::vector<uint8_t>& out) const;
  // Writes a PNG of the pixels, replacing the file (a new file is renamed over the old one,
  // so a reader never sees half an image). The folder must exist.
  Status WritePng(const std::string& path) const;

 private:
  Texture(int w, int h);
  int width_, height_;
  std::vector<uint8_t> pixels_;
  unsigned gl_ = 0;
  uint32_t glContext_ = 0;  // the context gl_ belongs to
  bool dirty_ = true, point_ = false, clamp_ = false;
};

// A rectangle of a texture with a pivot (0..1 of the rectangle); what UI images show.
// Holds its texture alive.
struct Sprite {
  std::shared_ptr<Texture> texture;
  float x = 0, y = 0, w = 0, h = 0;  // pixels in the texture, origin bottom left
  Vector2 pivot{0.5f, 0.5f};
  // The rectangle is clipped to the texture (an empty sprite when nothing is left or there is
  // no texture); an error line says when it had to be clipped.
  static Sprite Create(std::shared_ptr<Texture> tex, float x, float y, float w, float h, Vector2 pivot = {0.5f, 0.5f});
  explicit operator bool() const { return texture && w > 0 && h > 0; }
  // Texture coordinates (0..1) of the rectangle's corners.
  float u0() const { return texture ? x / float(texture->width()) : 0; }
  float v0() const { return texture ? y / float(texture->height()) : 0; }
  float u1() const { return texture ? (x + w) / float(texture->width()) : 0; }
  float v1() const { return texture ? (y + h) / float(texture->height()) : 0; }
};

}  // namespace sd
