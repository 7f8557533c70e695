/*
 * Keeps an image as CPU pixels and uploads them to GL on demand, and cuts sprite rectangles to the
 * texture they show. Pixels come from a blank allocation or a decoded image file; drawing code
 * then asks glTexture for a name, which creates and fills the GL object only when it is absent or
 * marked dirty. The GL name is valid only together with the context id stored beside it, so each
 * delete or reuse compares that id with the current context first.
 */
#include "platform/render/texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/file_write.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/gl_context.h"
#include "platform/render/image_codec.h"

namespace sd {

namespace {
// Clamps before scaling so the cast cannot wrap, and rounds to nearest: 0.5 gives 127.5, stored as
// 128.
uint8_t ToByte(float c) { return static_cast<uint8_t>(std::lround(mathf::Clamp01(c) * 255.0f)); }
}  // namespace

Texture::Texture(int w, int h) : width_(w), height_(h), pixels_(size_t(w) * size_t(h) * 4, 0) {}

Texture::~Texture() {
  // GL names are per context: after a context change the same number could belong to another
  // texture, so a stale name is dropped, not deleted.
  if (gl_ && glContext_ == GlContext::current()) glDeleteTextures(1, &gl_);
}

std::shared_ptr<Texture> Texture::Create(int w, int h) {
  if (w < 1 || h < 1 || w > kMaxSize || h > kMaxSize) {
    Log::Errorf("texture of {} x {} pixels not made: sizes must be 1 to {}", w, h, kMaxSize);
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(w, h));
}

Result<std::shared_ptr<Texture>> Texture::Load(const std::string& contentPath) {
  auto full = Resources::ContentPath(contentPath);
  if (!full)
    return Result<std::shared_ptr<Texture>>::Fail("\"" + contentPath + "\" is not a path inside the content folder");
  return LoadFile(*full);
}

Result<std::shared_ptr<Texture>> Texture::LoadFile(const std::string& path) {
  using Loaded = Result<std::shared_ptr<Texture>>;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (Status decoded = DecodeImageFile(path, w, h, rgba); !decoded.ok()) return Loaded::Fail(decoded.error);
  if (w > kMaxSize || h > kMaxSize) return Loaded::Fail(path + ": larger than " + std::to_string(kMaxSize) + " pixels");
  auto t = std::shared_ptr<Texture>(new Texture(w, h));
  // Replaces the zeroed buffer from the constructor; dirty_ starts true, so the first glTexture
  // call uploads these pixels.
  t->pixels_ = std::move(rgba);
  return {std::move(t), {}};
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Leaves dirty_ alone, so a run of edits costs one upload; call Apply afterwards or the GL copy
// keeps the old pixels.
void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Texture::CopyPixels(const Texture& src, int sx, int sy, int w, int h, int dx, int dy) {
  // Clip against the source, then against this texture, moving both corners together.
  if (sx < 0) {
    // sx is negative here, so this shrinks the block and shifts its target: sx -2, w 10, dx 0
    // become sx 0, w 8, dx 2.
    w += sx;
    dx -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    dy -= sy;
    sy = 0;
  }
  if (dx < 0) {
    w += dx;
    sx -= dx;
    dx = 0;
  }
  if (dy < 0) {
    h += dy;
    sy -= dy;
    dy = 0;
  }
  // Both origins are non-negative by now, so only the far edges remain; a block wholly outside
  // ends up with a size of zero or less.
  w = std::min({w, src.width_ - sx, width_ - dx});
  h = std::min({h, src.height_ - sy, height_ - dy});
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[(size_t(dy + row) * size_t(width_) + size_t(dx)) * 4],
                &src.pixels_[(size_t(sy + row) * size_t(src.width_) + size_t(sx)) * 4], size_t(w) * 4);
  dirty_ = true;
}

unsigned Texture::glTexture() {
  const uint32_t ctx = GlContext::current();
  if (!ctx) return 0;
  if (gl_ && glContext_ != ctx) gl_ = 0;  // made in a context that is gone
  if (!gl_) {
    glGenTextures(1, &gl_);
    glContext_ = ctx;
    dirty_ = true;
  }
  if (dirty_) {
    glBindTexture(GL_TEXTURE_2D, gl_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const GLint filter = point_ ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's default
    // would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = clamp_ ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    dirty_ = false;
  }
  return gl_;
}

void Texture::AdoptGlTexture(unsigned name) {
  // Adopting the name already held must not delete it.
  if (gl_ && gl_ != name && glContext_ == GlContext::current()) glDeleteTextures(1, &gl_);
  gl_ = name;
  glContext_ = GlContext::current();
  // Keeps glTexture from uploading the CPU pixels over the adopted image; a later Apply or filter
  // change would do so.
  dirty_ = false;
}

// The sd:: is needed because the member's name hides the free function.
bool Texture::EncodePng(std::vector<uint8_t>& out) const { return sd::EncodePng(pixels_.data(), width_, height_, out); }

Status Texture::WritePng(const std::string& path) const {
  std::vector<uint8_t> bytes;
  if (!EncodePng(bytes)) return Status::Fail(path + ": the image could not be encoded as PNG");
  return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Sprite Sprite::Create(std::shared_ptr<Texture> tex, float x, float y, float w, float h, Vector2 pivot) {
  Sprite s;
  s.pivot = pivot;
  if (!tex) return s;
  const float tw = float(tex->width()), th = float(tex->height());
  const float x0 = mathf::Clamp(x, 0, tw), y0 = mathf::Clamp(y, 0, th);
  const float x1 = mathf::Clamp(x + w, 0, tw), y1 = mathf::Clamp(y + h, 0, th);
  if (x0 != x || y0 != y || x1 != x + w || y1 != y + h)
    Log::Errorf("sprite rectangle ({}, {}, {}, {}) does not fit a {} x {} texture; cut to ({}, {}, {}, {})", x, y, w, h,
                tex->width(), tex->height(), x0, y0, x1 - x0, y1 - y0);
  s.texture = std::move(tex);
  s.x = x0;
  s.y = y0;
  // A rectangle wholly outside collapses: x 12, w 4 on a 10 wide texture clamps both edges to 10,
  // giving width 0 and a sprite that tests false.
  s.w = std::max(0.0f, x1 - x0);
  s.h = std::max(0.0f, y1 - y0);
  return s;
}

}  // namespace sd
