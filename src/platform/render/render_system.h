#pragma once
// The window, the frame's drawing, frame pacing and screenshots.
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace sd {

class Renderer;
class Texture;
class Window;

struct RenderSystemSettings {
  int width = 720, height = 1280;
  bool headless = false;
  std::string title;           // the window's caption
  std::string screenshotFile;  // written after the last frame
  int screenshotEvery = 0;     // > 0: every N frames into screenshotDir as frame_NNNNNN.png
  std::string screenshotDir;
};

// Owned by the engine (phase Render; none under --no-render). Opens the window
// and GL ES 3.0 context when made and closes them when destroyed. Each frame it draws every
// live camera (ascending depth), then the screen overlays (the UI); end-of-frame routines can
// still read the finished image (ReadScreen) before the frame ends and the image is shown.
// Without an input system it drains SDL's queue itself, so that closing, minimising and
// resizing still arrive.
class RenderSystem final : public EngineSystem {
 public:
  // An error when no window or context can be made (not even offscreen).
  static Result<std::unique_ptr<RenderSystem>> Create(Engine& engine, const RenderSystemSettings& s);
  static Result<std::unique_ptr<RenderSystem>> Create(Engine& engine);  // from engine.options()
  ~RenderSystem() override;
  // The render system of the current engine, or nullptr.
  static RenderSystem* Current() { return current_; }

  void OnInput() override;
  void OnRender() override;
  void OnFrameEnd() override;
  double PaceFrame(double elapsed) override;
  bool WaitForEvents(double seconds) override;

  // Copies a w x h block of the window's current image at (x, y) (origin bottom left) into
  // `dst` at (dstX, dstY). An error when the block is outside either.
  Status ReadScreen(Texture& dst, int x, int y, int w, int h, int dstX = 0, int dstY = 0);
  // Writes the window's current image as a PNG file.
  Status WriteScreenshot(const std::string& path);

  bool headless() const;
  int framesDrawn() const { return framesDrawn_; }
  int screenshotsWritten() const { return screenshotsWritten_; }
  // The most samples a multisampled render target gets on this GL driver.
  int maxSamples() const;
  // Engine layer only (the GL side of drawing).
  Renderer& renderer() { return *renderer_; }

 private:
  RenderSystem(Engine& engine, RenderSystemSettings s);
  void HandleEvent(const void* sdlEvent);
  void DrawOverlays(int w, int h);

  static inline RenderSystem* current_ = nullptr;
  Engine& engine_;
  RenderSystemSettings settings_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::shared_ptr<Texture> shot_;  // reused for every screenshot of the same size
  int listener_ = 0;
  int framesDrawn_ = 0, screenshotsWritten_ = 0;
  bool drewThisFrame_ = false, finalShotDone_ = false, ownsEventPump_ = false;
};

}  // namespace sd
