#include "platform/render/window.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/gl_context.h"

namespace sd {

namespace {
// A frame that has not finished after a second is stuck, not slow: go on without it.
constexpr GLuint64 kFrameWaitLimitNs = 1'000'000'000;
}  // namespace

Result<std::unique_ptr<Window>> Window::Open(const WindowSettings& s) {
  using Opened = Result<std::unique_ptr<Window>>;
  std::unique_ptr<Window> w(new Window());
  Status first = w->Create(s, s.headless);
  if (first.ok()) return {std::move(w), {}};
  if (s.headless) return Opened::Fail(std::move(first.error));
  Log::Infof("no window could be opened ({}); rendering offscreen instead", first.error);
  Status second = w->Create(s, true);
  if (second.ok()) return {std::move(w), {}};
  return Opened::Fail(first.error + "; offscreen: " + second.error);
}

Window::~Window() { Destroy(); }

void Window::Destroy() {
  if (context_) {
    if (lastFrameFence_) glDeleteSync(static_cast<GLsync>(lastFrameFence_));
    lastFrameFence_ = nullptr;
    GlContext::Lost();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (glxLibrary_) SDL_UnloadObject(glxLibrary_);
  glxLibrary_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoUp_ = false;
}

Status Window::Create(const WindowSettings& s, bool offscreen) {
  Destroy();
  if (SDL_WasInit(SDL_INIT_VIDEO) && offscreen && std::string(SDL_GetCurrentVideoDriver()) != "offscreen")
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Offscreen overrides SDL_VIDEODRIVER from the environment; otherwise the environment decides.
  if (offscreen)
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  else
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  // We read touches as touches and the mouse as the mouse; no copies either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Status::Fail(std::string("SDL video: ") + SDL_GetError());
  videoUp_ = true;
  headless_ = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
  if (!offscreen && headless_) Log::Info("no display found: rendering offscreen instead");

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  int w = s.width, h = s.height;
#ifdef __EMSCRIPTEN__
  constexpr bool kShrinkToScreen = false;  // the page is the screen: its size is asked for
#else
  constexpr bool kShrinkToScreen = true;
#endif
  if (!headless_ && kShrinkToScreen) {
    // A portrait phone window can be taller than a desktop screen: shrink it, keeping its shape.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      const float k = std::min({1.0f, usable.w * 0.95f / float(w), usable.h * 0.95f / float(h)});
      if (k < 1.0f) {
        Log::Infof("window {} x {} does not fit the screen; opened at {:.0f}%", w, h, k * 100);
        w = std::max(64, int(float(w) * k));
        h = std::max(64, int(float(h) * k));
      }
    }
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!headless_) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    Status failed = Status::Fail(std::string("window: ") + SDL_GetError());
    Destroy();
    return failed;
  }
#if defined(__linux__)
  // libepoxy asks whether the context is GLX's before it resolves each GL function: it
  // loads and drops the GLX library every time unless someone holds it, some 140 loads at
  // the first frame. Held open here, each ask is a reference count. Missing: nothing to hold.
  glxLibrary_ = SDL_LoadObject("libGL.so.1");
#endif
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Status failed = Status::Fail(std::string("GL ES 3.0 context: ") + SDL_GetError());
    Destroy();
    return failed;
  }
  SDL_GL_MakeCurrent(window_, context_);
  GlContext::Made();
  // The render system paces frames itself; a vertical sync would fight its frame cap.
  SDL_GL_SetSwapInterval(0);
  RefreshSize();
  Log::Infof("{} {} x {} ({}; {})", headless_ ? "offscreen surface" : "window", drawW_, drawH_,
             reinterpret_cast<const char*>(glGetString(GL_VERSION)),
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return {};
}

bool Window::RefreshSize() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  if (dw <= 0 || dh <= 0) return false;  // minimised
  const float dpi = ww > 0 ? float(dw) / float(ww) : 1.0f;
  const bool changed = dw != drawW_ || dh != drawH_ || dpi != dpi_;
  drawW_ = dw;
  drawH_ = dh;
  dpi_ = dpi;
  Screen::SetSize(drawW_, drawH_, dpi_);
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
    Screen::SetResolution(mode.w, mode.h);
  else
    Screen::SetResolution(0, 0);
  return changed;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
#ifdef __EMSCRIPTEN__
  // The browser shows the frame when the page's frame call returns; WebGL allows no wait.
  return;
#endif
  // Wait for the frame before this one, not this one: drawing and the next frame's
  // simulation still overlap.
  GLsync previous = static_cast<GLsync>(lastFrameFence_);
  lastFrameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (previous) {
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitLimitNs);
    glDeleteSync(previous);
  }
}

void Window::WaitForLastFrame() {
  if (!lastFrameFence_) return;
  GLsync fence = static_cast<GLsync>(lastFrameFence_);
  glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitLimitNs);
  glDeleteSync(fence);
  lastFrameFence_ = nullptr;
}

}  // namespace sd
