#pragma once
// The SDL window and its GL ES 3.0 context. Engine layer only.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/core/result.h"

namespace sd {

struct WindowSettings {
  int width = 720, height = 1280;  // requested size in pixels
  bool headless = false;           // SDL's offscreen driver (EGL pbuffer, Mesa llvmpipe)
  std::string title;
};

// Owns the SDL video subsystem reference, the window and the context.
class Window {
 public:
  // Opens a window. Without a display it falls back to the offscreen driver and says so
  // in the log.
  static Result<std::unique_ptr<Window>> Open(const WindowSettings& s);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }
  bool headless() const { return headless_; }
  // Drawable size in pixels, and pixels per window point (high-DPI screens).
  int drawableWidth() const { return drawW_; }
  int drawableHeight() const { return drawH_; }
  float dpiScale() const { return dpi_; }
  // Reads the sizes again (after a resize) and tells Screen; true when they changed.
  bool RefreshSize();
  // Shows the frame. At most one earlier frame is still being drawn when it returns: a
  // driver with nothing to pace it (offscreen, no vsync) would otherwise queue frames,
  // and their memory, without end.
  void Swap();
  // Waits until the last shown frame is drawn (at most a second); afterwards the driver
  // holds no frame of ours.
  void WaitForLastFrame();

 private:
  Window() = default;
  Status Create(const WindowSettings& s, bool offscreen);
  void Destroy();
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  void* lastFrameFence_ = nullptr;  // GLsync of the frame before
  void* glxLibrary_ = nullptr;      // held open while the context lives (see Create)
  bool headless_ = false, videoUp_ = false;
  int drawW_ = 0, drawH_ = 0;
  float dpi_ = 1;
};

}  // namespace sd
