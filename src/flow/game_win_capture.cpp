// The win state's screenshot helpers.
#include <cmath>

#include "flow/game_tack_manager.h"
#include "flow/game_win.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/render/texture.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

namespace {
// Cuts off the fraction, so 719.9 becomes 719. NaN, infinity and anything of 1e9 or more in size
// become 0, because converting a float that int cannot hold is undefined; as a width or height
// that 0 is then refused by the size checks.
int Whole(float v) { return std::isfinite(v) && std::fabs(v) < 1e9f ? static_cast<int>(v) : 0; }

// Reads `rect` of the window's finished image into a new picture of w x h.
CaptureResult ReadScreen(sd::Rect rect, int w, int h) {
  sd::RenderSystem* render = sd::RenderSystem::Current();
  if (!render) return {nullptr, "screenshot: nothing draws in this run (no render system)"};
  // Tested before the texture is made, so an empty or oversized request comes back as a readable
  // error. This also covers rectangles whose sides Whole turned into 0.
  if (w < 1 || h < 1 || w > sd::Texture::kMaxSize || h > sd::Texture::kMaxSize)
    return {nullptr, "screenshot: image size " + std::to_string(w) + " x " + std::to_string(h) + " is not drawable"};
  auto texture = sd::Texture::Create(w, h);
  if (!texture) return {nullptr, "screenshot: no picture of " + std::to_string(w) + " x " + std::to_string(h)};
  sd::Status read =
      render->ReadScreen(*texture, Whole(rect.x), Whole(rect.y), Whole(rect.width), Whole(rect.height), 0, 0);
  if (!read.ok()) return {nullptr, "screenshot: " + read.error};
  texture->Apply();
  return {texture, {}};
}

// Writes the picture to the screenshot file; the picture is kept either way.
void Keep(const CaptureResult& shot) {
  // A failed shot has no picture to write; its error is left to the caller. A failed save is only
  // logged and does not change the shot.
  if (!shot.ok()) return;
  SaveResult saved = CameraCapture::saveTexture(GameWin::ScreenshotPath(), shot.value.get());
  if (saved.ok())
    sd::Log::Infof("截取了一张图片: {}", saved.path);
  else
    sd::Log::Error(saved.error);
}
}  // namespace

std::string GameWin::ScreenshotPath() { return sd::DataDir() + "/Screenshot.png"; }

CaptureResult GameWin::CaptureScreenShot(sd::Rect rect) {
  // The picture takes the rectangle's own size, one picture pixel for each window pixel.
  CaptureResult shot = ReadScreen(rect, Whole(rect.width), Whole(rect.height));
  Keep(shot);
  return shot;
}

CaptureResult GameWin::CaptureCamera(sd::Camera* camera, sd::Rect rect) {
  const int w = Whole(rect.width), h = Whole(rect.height);
  if (!camera) return {nullptr, "screenshot: no camera to render"};
  if (w < 1 || h < 1 || w > sd::Texture::kMaxSize || h > sd::Texture::kMaxSize)
    return {nullptr, "screenshot: image size " + std::to_string(w) + " x " + std::to_string(h) + " is not drawable"};
  // The camera's object is switched on for the rendering and stays on afterwards.
  camera->gameObject().SetActive(true);
  sd::RenderTarget target(w, h, 0);
  if (sd::Status drawn = camera->RenderToTexture(target); !drawn.ok())
    return {nullptr, "screenshot: the camera did not render: " + drawn.error};
  auto texture = sd::Texture::Create(w, h);
  if (!texture) return {nullptr, "screenshot: no picture of " + std::to_string(w) + " x " + std::to_string(h)};
  // The pixels must be copied out here, while target is alive; it is a local and ends with this
  // call, whereas the texture is returned.
  if (sd::Status read = target.ReadPixels(*texture, Whole(rect.x), Whole(rect.y), w, h, 0, 0); !read.ok())
    return {nullptr, "screenshot: " + read.error};
  texture->Apply();
  CaptureResult shot{texture, {}};
  Keep(shot);
  return shot;
}

sd::Routine GameWin::CaptureScreen(sd::Camera* camera, sd::Rect rect) {
  sd::Log::Info("CaptureScreen");
  if (camera) {
    const int w = Whole(rect.width), h = Whole(rect.height);
    if (w >= 1 && h >= 1 && w <= sd::Texture::kMaxSize && h <= sd::Texture::kMaxSize) {
      sd::RenderTarget target(w, h, 0);
      if (sd::Status drawn = camera->RenderToTexture(target); !drawn.ok())
        sd::Log::Errorf("screenshot: the camera did not render: {}", drawn.error);
    }
  }
  // ReadScreen takes the window's finished image, so the routine waits for the frame to end. The
  // raw camera pointer is used only before this wait, since the camera could be gone after it.
  co_await sd::WaitForEndOfFrame{};
  // The picture's size comes from the screen, not from rect: a 1080 x 1920 screen gives 1080 x
  // 960.
  CaptureResult shot = ReadScreen(rect, sd::Screen::width(), sd::Screen::height() / 2);
  if (!shot.ok()) sd::Log::Error(shot.error);
  // Reached after a failed shot as well: the screen then opens with a null picture, and the level
  // still ends as won.
  if (UIManager* ui = UIManager::Instance()) ui->xianshi(UIConfig::GameWinName, shot.value);
  if (GameTackManager* manager = GameTackManager::Instance()) manager->GameWin();
}
