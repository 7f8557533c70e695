#pragma once
// An off-screen image a camera can draw into, read back into a Texture.
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace sd {

// Owned by whoever makes it; its GL objects are made at the first render and freed with it.
// Depth is 24 bits (or none with depthBits 0). Multisampled targets are resolved before any
// read-back; `samples` is capped to what the GL driver offers (see samples()).
class RenderTarget {
 public:
  RenderTarget(int width, int height, int depthBits = 24, int samples = 1);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int depthBits() const { return depthBits_; }
  int requestedSamples() const { return requested_; }
  // The samples in use once drawn into (1 = no multisampling); the request before that.
  int samples() const { return samples_; }
  // Drawn into at least once, so that there is something to read.
  bool hasImage() const { return drawn_; }

  // Copies the w x h rectangle at (x, y) of the image (origin bottom left) into `dst` at
  // (dstX, dstY). An error when nothing was drawn yet, or the rectangle is not inside both
  // the image and `dst`; `dst` is then unchanged.
  Status ReadPixels(Texture& dst, int x, int y, int w, int h, int dstX = 0, int dstY = 0);
  // The whole image as a new texture (point filtering).
  Result<std::shared_ptr<Texture>> ToTexture();

  // Render system only: binds the framebuffer to draw into, making it first.
  Status BeginDraw();
  // Render system only: resolves the multisampled image after drawing.
  void EndDraw();

 private:
  void Release();
  int width_, height_, depthBits_, requested_, samples_;
  bool drawn_ = false;
  unsigned context_ = 0;  // the GL context the objects belong to
  unsigned drawFbo_ = 0, resolveFbo_ = 0;
  unsigned colorRb_ = 0, depthRb_ = 0, colorTex_ = 0;
};

}  // namespace sd
