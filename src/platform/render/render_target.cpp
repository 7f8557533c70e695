/*
 * Keeps an offscreen image that can be drawn into and read back into a Texture. The order is
 * BeginDraw, drawing, EndDraw, then ReadPixels or ToTexture. BeginDraw makes the GL objects on
 * first use and again whenever the current context differs from context_, which records where the
 * handles belong (0 for nowhere). With several samples, drawing goes to a multisampled framebuffer
 * and EndDraw resolves it into the plain texture that reads use; with one sample both are the same
 * framebuffer.
 */
#include "platform/render/render_target.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/gl_context.h"
#include "platform/render/renderer.h"

namespace sd {

// Makes no GL calls, so a target can be built before any context exists. Sizes are clamped to what
// a Texture allows, and any positive depthBits becomes 24.
RenderTarget::RenderTarget(int width, int height, int depthBits, int samples)
    : width_(std::clamp(width, 1, Texture::kMaxSize)),
      height_(std::clamp(height, 1, Texture::kMaxSize)),
      depthBits_(depthBits > 0 ? 24 : 0),
      requested_(std::max(1, samples)),
      samples_(std::max(1, samples)) {}

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  // GL names mean something only in their own context: in another one the same numbers could
  // belong to unrelated objects. In that case the handles are just forgotten.
  if (context_ && context_ == GlContext::current()) {
    GLuint fbos[2] = {drawFbo_, resolveFbo_};
    // Without multisampling both fields hold the same name, which is deleted once. Names that are
    // 0 are ignored by GL, so a partly built target can be released too.
    glDeleteFramebuffers(drawFbo_ == resolveFbo_ ? 1 : 2, fbos);
    GLuint rbs[2] = {colorRb_, depthRb_};
    glDeleteRenderbuffers(2, rbs);
    glDeleteTextures(1, &colorTex_);
  }
  context_ = 0;
  drawFbo_ = resolveFbo_ = colorRb_ = depthRb_ = colorTex_ = 0;
  drawn_ = false;
}

Status RenderTarget::BeginDraw() {
  Renderer* r = Renderer::Current();
  if (!r || !GlContext::current()) return Status::Fail("nothing draws in this run (no render system)");
  if (context_ != GlContext::current()) {
    Release();
    context_ = GlContext::current();
    // Worked out from requested_ each time, so a limit met in one context does not carry over to
    // the next. A request for 8 where the driver allows 4 gives 4.
    samples_ = std::min(requested_, r->maxSamples());
    if (samples_ < 2) samples_ = 1;

    // The resolved image lives in a plain texture; reads come from there.
    glGenTextures(1, &colorTex_);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);

    if (samples_ > 1) {
      glGenFramebuffers(1, &drawFbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
      glGenRenderbuffers(1, &colorRb_);
      glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
      drawFbo_ = resolveFbo_;
    }
    // The drawing framebuffer is still bound here in both cases, so the depth buffer lands on it.
    if (depthBits_ > 0) {
      glGenRenderbuffers(1, &depthRb_);
      glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
      // The sample count must match the colour buffer's, or the framebuffer is incomplete; 0 asks
      // for plain storage.
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, GL_DEPTH_COMPONENT24, width_,
                                       height_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      // Puts context_ back to 0, so the next BeginDraw tries again from the start instead of using
      // a broken target.
      Release();
      return Status::Fail("the GL driver refused a " + std::to_string(width_) + " x " + std::to_string(height_) +
                          " render target (status " + std::to_string(status) + ")");
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  return {};
}

void RenderTarget::EndDraw() {
  if (samples_ > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    // glReadPixels cannot read a multisampled framebuffer, so the samples are merged here. GL ES
    // requires both rectangles to be the same for that, which rules out scaling in this step.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawn_ = true;
}

Status RenderTarget::ReadPixels(Texture& dst, int x, int y, int w, int h, int dstX, int dstY) {
  // After a change of context the old image is gone, even though drawn_ stays set until Release.
  if (!drawn_ || context_ != GlContext::current())
    return Status::Fail("the render target has no image yet (render a camera into it first)");
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > width_ || y + h > height_)
    return Status::Fail("rectangle (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
                        std::to_string(h) + ") is not inside the " + std::to_string(width_) + " x " +
                        std::to_string(height_) + " render target");
  if (dstX < 0 || dstY < 0 || dstX + w > dst.width() || dstY + h > dst.height())
    return Status::Fail("a " + std::to_string(w) + " x " + std::to_string(h) + " block at (" + std::to_string(dstX) +
                        ", " + std::to_string(dstY) + ") does not fit the " + std::to_string(dst.width()) + " x " +
                        std::to_string(dst.height()) + " texture");
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Lets a block go into part of a wider texture: GL skips the rest of each row, and the start
  // offset below counts 4 bytes per pixel.
  glPixelStorei(GL_PACK_ROW_LENGTH, dst.width());
  uint8_t* out = dst.pixels().data() + (size_t(dstY) * size_t(dst.width()) + size_t(dstX)) * 4;
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  // Later reads that bind nothing themselves get the window's image again.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  dst.Apply();
  return {};
}

// Copies the whole image into a new texture of the same size. It fails like ReadPixels when no
// EndDraw has come first.
Result<std::shared_ptr<Texture>> RenderTarget::ToTexture() {
  using Read = Result<std::shared_ptr<Texture>>;
  auto tex = Texture::Create(width_, height_);
  if (!tex) return Read::Fail("no texture of the render target's size");
  if (Status read = ReadPixels(*tex, 0, 0, width_, height_, 0, 0); !read.ok()) return Read::Fail(read.error);
  tex->SetPointFilter(true);
  return {std::move(tex), {}};
}

}  // namespace sd
