/*
 * Opens the window and its GL context, draws the frame into it, paces the loop and writes
 * screenshots. The factory at the end makes the system from the engine's options, or none when
 * rendering is off. Within a frame OnRender draws the cameras and then the overlays, and
 * OnFrameEnd takes any screenshot that is due before it swaps. The two are linked by
 * drewThisFrame_, so a frame end without a drawing before it neither captures nor swaps. Both
 * kinds of screenshot go through WriteScreenshot, which reads the window back through ReadScreen
 * into one reused texture.
 */
#include "platform/render/render_system.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/output_failures.h"
#include "platform/core/screen.h"
#include "platform/core/system_registry.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_events.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_overlays.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"

namespace sd {

namespace fs = std::filesystem;

RenderSystem::RenderSystem(Engine& engine, RenderSystemSettings s) : engine_(engine), settings_(std::move(s)) {}

Result<std::unique_ptr<RenderSystem>> RenderSystem::Create(Engine& engine) {
  const EngineOptions& o = engine.options();
  RenderSystemSettings s;
  s.width = o.windowWidth;
  s.height = o.windowHeight;
  s.headless = o.headless;
  s.title = o.windowTitle;
  s.screenshotFile = o.screenshotFile;
  s.screenshotEvery = o.screenshotEvery;
  s.screenshotDir = o.screenshotDir;
  return Create(engine, s);
}

namespace {

// frame_NNNNNN.png.tmp: a picture of the series that a killed run never finished.
bool IsFrameTemp(const std::string& name) {
  const std::string head = "frame_", tail = ".png.tmp";
  // The length test demands at least one character between head and tail, and keeps the
  // subtraction below from wrapping. frame_000120.png.tmp has 20 characters against 6 + 8 and goes
  // on to the digit check; frame_.png.tmp has exactly 14 and is refused.
  if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  for (size_t i = head.size(); i < name.size() - tail.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// A run killed while it wrote a picture leaves its temporary file; named as only we name
// them, they are ours to remove. Anything else in the folder stays.
void RemoveStaleTemps(const RenderSystemSettings& s) {
  // Clean-up is best effort: errors land in the codes and are dropped, so a leftover that cannot
  // be removed does not stop the start.
  std::error_code ec;
  if (!s.screenshotFile.empty() && fs::is_regular_file(s.screenshotFile + ".tmp", ec))
    fs::remove(s.screenshotFile + ".tmp", ec);
  if (s.screenshotEvery <= 0) return;
  for (fs::directory_iterator it(s.screenshotDir, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec, which ends the loop: trouble with one entry must not stop the walk over
    // the others.
    std::error_code kind;
    if (IsFrameTemp(it->path().filename().string()) && it->is_regular_file(kind)) fs::remove(it->path(), kind);
  }
}

}  // namespace

Result<std::unique_ptr<RenderSystem>> RenderSystem::Create(Engine& engine, const RenderSystemSettings& s) {
  using Made = Result<std::unique_ptr<RenderSystem>>;
  // Bad screenshot folders are found now, not after a long run.
  const OptionNames& names = engine.options().names;
  std::error_code ec;
  if (!s.screenshotFile.empty()) {
    fs::path parent = fs::path(s.screenshotFile).parent_path();
    // A bare file name such as shot.png has an empty parent and passes, as it goes to the working
    // directory. Unlike the series folder below, a missing parent is not created.
    if (!parent.empty() && !fs::is_directory(parent, ec))
      return Made::Fail(names.screenshotFile + ": folder " + parent.string() + " does not exist");
  }
  if (s.screenshotEvery > 0) {
    if (s.screenshotDir.empty()) return Made::Fail(names.screenshotEvery + " needs " + names.screenshotDir);
    fs::create_directories(s.screenshotDir, ec);
    // The folder itself is tested rather than the result of creating it, so one that already
    // existed is accepted as well.
    if (!fs::is_directory(s.screenshotDir, ec))
      return Made::Fail(names.screenshotDir + ": " + s.screenshotDir + " is not a folder that can be made");
  }
  RemoveStaleTemps(s);
  std::unique_ptr<RenderSystem> rs(new RenderSystem(engine, s));
  auto window = Window::Open({s.width, s.height, s.headless, s.title});
  if (!window.ok()) return Made::Fail(std::move(window.error));
  rs->window_ = std::move(window.value);
  rs->renderer_ = std::make_unique<Renderer>();
  // Init creates GL objects and compiles shaders, so it has to come after the window has opened
  // its context.
  if (Status ready = rs->renderer_->Init(); !ready.ok()) return Made::Fail(std::move(ready.error));
  RenderSystem* raw = rs.get();
  // The raw pointer stays valid when rs is moved to the caller, since only the owning pointer
  // moves. The destructor removes the listener before the object goes.
  rs->listener_ = SdlEvents::AddListener([raw](const SDL_Event& e) { raw->HandleEvent(&e); });
  current_ = raw;
  return {std::move(rs), {}};
}

RenderSystem::~RenderSystem() {
  // Covers a run that drew frames but ended without OnFrameEnd recognising its last one. A failed
  // write has already set finalShotDone_ and is not reported again here.
  if (!settings_.screenshotFile.empty() && !finalShotDone_ && framesDrawn_ > 0)
    OutputFailures::Report(engine_.options().names.screenshotFile + ": " + settings_.screenshotFile +
                           " not written: the run ended before a last frame was drawn");
  if (listener_) SdlEvents::RemoveListener(listener_);
  if (current_ == this) current_ = nullptr;
  renderer_.reset();  // its GL objects go before the context
  window_.reset();
}

bool RenderSystem::headless() const { return window_->headless(); }
int RenderSystem::maxSamples() const { return renderer_->maxSamples(); }

void RenderSystem::OnInput() {
  // Window events still have to arrive when no input system drains SDL's queue.
  if (!engine_.Find<InputSystem>()) SdlEvents::Pump();
}

bool RenderSystem::WaitForEvents(double seconds) { return SdlEvents::WaitAndPump(seconds); }

void RenderSystem::HandleEvent(const void* ev) {
  // Closing, minimising and the app's background are the event pump's (sdl_events.h).
  const SDL_Event& e = *static_cast<const SDL_Event*>(ev);
  // A window event with id 0 is accepted as ours; one naming another window is ignored.
  if (e.type != SDL_WINDOWEVENT || (e.window.windowID != 0 && e.window.windowID != window_->id())) return;
  if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
    if (window_->RefreshSize())
      Log::Infof("window resized to {} x {}", window_->drawableWidth(), window_->drawableHeight());
}

void RenderSystem::OnRender() {
  // The last frame finishes before this one is queued behind it: the driver holds one
  // frame's drawing at a time, and the simulation still ran beside it.
  window_->WaitForLastFrame();
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  // DrawView binds no framebuffer itself, so the window's must be bound here, whatever was drawn
  // into before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  const auto& cameras = Camera::allCameras();
  if (cameras.empty()) {
    // glClear obeys the depth mask: with writes left off, the depth buffer would keep its old
    // contents.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (Camera* c : cameras) renderer_->DrawView(*c, w, h);
  DrawOverlays(w, h);
  drewThisFrame_ = true;
}

// Overlays are painted over the picture in call order, so the depth test and culling are off.
// Blending and the depth test are put back afterwards; culling stays off until DrawView enables it
// for itself.
void RenderSystem::DrawOverlays(int w, int h) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha gets its own factors so that it builds up as coverage: 0.5 over 1 stays 0.5 + 1 * 0.5 =
  // 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ScreenOverlays::DrawAll(w, h);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void RenderSystem::OnFrameEnd() {
  if (!drewThisFrame_) return;
  drewThisFrame_ = false;
  const uint64_t frame = Time::frameCount();
  if (settings_.screenshotEvery > 0 && frame % uint64_t(settings_.screenshotEvery) == 0) {
    char name[32];
    // Frame 120 becomes frame_000120.png. Longer numbers widen the name, and even 20 digits fit: 6
    // + 20 + 4 and the terminator make 31 of the 32 bytes.
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    const std::string path = (fs::path(settings_.screenshotDir) / name).string();
    if (Status written = WriteScreenshot(path); written.ok())
      ++screenshotsWritten_;
    else
      OutputFailures::Report("screenshot not written: " + written.error);
  }
  const int64_t limit = engine_.options().frames;
  // With a limit of 100 this holds once framesRun() reaches 99. A limit of 0 or less sets no last
  // frame, which leaves only a quit request.
  const bool last = engine_.quitRequested() || (limit > 0 && int64_t(engine_.framesRun()) + 1 >= limit);
  if (!settings_.screenshotFile.empty() && last && !finalShotDone_) {
    // Set before the write, so that a failure is reported once and not tried again.
    finalShotDone_ = true;
    if (Status written = WriteScreenshot(settings_.screenshotFile); written.ok()) {
      ++screenshotsWritten_;
      Log::Infof("screenshot written to {}", settings_.screenshotFile);
    } else {
      OutputFailures::Report(engine_.options().names.screenshotFile + ": " + written.error);
    }
  }
  // Swapping comes last because the back buffer's contents are undefined afterwards; the
  // screenshots above must read it first.
  window_->Swap();
  ++framesDrawn_;
}

// Sleeps away what is left of the frame and returns its whole length. At 60 fps a frame lasts
// about 16.7 ms, so after 10 ms of work it sleeps about 6.7 ms. The sleep is measured rather than
// assumed, since the system may wake the thread late.
double RenderSystem::PaceFrame(double elapsed) {
  using clock = std::chrono::steady_clock;
  // While paused nothing moves: draw rarely and leave the machine alone.
  const int fps = engine_.paused() ? 10 : (Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60);
  const double frame = 1.0 / fps;
  if (elapsed >= frame) return elapsed;
  const auto start = clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(frame - elapsed));
  return elapsed + std::chrono::duration<double>(clock::now() - start).count();
}

Status RenderSystem::ReadScreen(Texture& dst, int x, int y, int w, int h, int dstX, int dstY) {
  const int sw = window_->drawableWidth(), sh = window_->drawableHeight();
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > sw || y + h > sh || dstX < 0 || dstY < 0 ||
      dstX + w > dst.width() || dstY + h > dst.height())
    return Status::Fail(
        fmt::format("block ({}, {}, {}, {}) is not inside the {} x {} screen and the {} x {} texture at ({}, {})", x, y,
                    w, h, sw, sh, dst.width(), dst.height(), dstX, dstY));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The row length makes GL step by the texture's full width between rows, so a narrower block
  // lands in place. In a texture 100 wide, (5, 2) starts at byte (2 * 100 + 5) * 4 = 820. It goes
  // back to 0 afterwards, or later reads would inherit this stride.
  glPixelStorei(GL_PACK_ROW_LENGTH, dst.width());
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
               dst.pixels().data() + (size_t(dstY) * size_t(dst.width()) + size_t(dstX)) * 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  dst.Apply();
  return {};
}

Status RenderSystem::WriteScreenshot(const std::string& path) {
  const int w = window_->drawableWidth(), h = window_->drawableHeight();
  // A change of window size replaces the texture, as the read below fills it edge to edge.
  if (!shot_ || shot_->width() != w || shot_->height() != h) shot_ = Texture::Create(w, h);
  if (!shot_) return Status::Fail("no image of the screen");
  if (Status read = ReadScreen(*shot_, 0, 0, w, h, 0, 0); !read.ok()) return read;
  // What the window shows is opaque, whatever alpha blending left in the buffer.
  auto& px = shot_->pixels();
  // Pixels are four bytes, RGBA, so index 3 and every fourth byte after it is alpha.
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return shot_->WritePng(path);
}

SD_ENGINE_SYSTEM(RenderSystem, Render) {
  const EngineOptions& o = engine.options();
  if (o.noRender) {
    if (!o.screenshotFile.empty() || o.screenshotEvery > 0)
      Log::Infof("{}: nothing is drawn, so no screenshots are written", o.names.noRender);
    Screen::SetSize(o.windowWidth, o.windowHeight);  // layout still follows the window size
    return nullptr;
  }
  // Failure to open the window or set up GL ends the run with exit code 1 instead of going on
  // without a picture.
  auto rs = RenderSystem::Create(engine);
  if (!rs.ok()) {
    Log::Errorf("cannot render: {}", rs.error);
    engine.RequestQuit(1);
  }
  return std::move(rs.value);
}

}  // namespace sd
