/*
 * Takes a picture with a camera and stores it as a PNG below the data folder. The button entry
 * point only logs; the work runs in a fixed order: check the file name, make the folder, work out
 * the size, render and read back, write. Each step hands back its error as text and ends the
 * chain, so a later step can rely on the ones before it. The static functions use no component
 * fields and serve other callers too.
 */
#include "capture/camera_capture.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/reflection.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/render_target.h"
#include "platform/render/texture.h"

SD_COMPONENT(CameraCapture) {
  t.Field("targetCamera", &CameraCapture::targetCamera);
  t.Field("captureSize", &CameraCapture::captureSize);
  t.Field("pixelSize", &CameraCapture::pixelSize);
  t.Field("savePath", &CameraCapture::savePath);
  t.Field("fileName", &CameraCapture::fileName);
  t.Method("saveCapture", &CameraCapture::saveCapture);
}

namespace {
constexpr int kDepthBits = 24;
constexpr int kSamples = 8;

// Toward zero; a size that is no number at all is no size.
int Truncate(float v) {
  // Casting NaN or a float beyond int's range is undefined, so those become 0, which capture
  // refuses as a size. 1e9 still fits an int; 12.9 gives 12.
  if (!std::isfinite(v) || std::fabs(v) > 1e9f) return 0;
  return static_cast<int>(v);
}

// A name that would climb out of the folder it is joined to, or start somewhere else.
bool LeavesFolder(const std::string& rel) {
  const std::filesystem::path p(rel);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return true;
  // A leading backslash is an ordinary character to std::filesystem on POSIX systems, so it is
  // tested by hand.
  if (!rel.empty() && (rel.front() == '/' || rel.front() == '\\')) return true;
  size_t start = 0;
  while (start <= rel.size()) {
    size_t end = rel.find_first_of("/\\", start);
    if (end == std::string::npos) end = rel.size();
    // Only a whole part equal to ".." counts: "a/../b" is refused, while "a..b" passes.
    if (rel.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

CameraCapture::Size CameraCapture::CaptureDimensions() const {
  switch (captureSize) {
    case CaptureSize::ScreenResolution:
      return {sd::Screen::resolutionWidth(), sd::Screen::resolutionHeight()};
    case CaptureSize::CameraSize:
      // Without a camera the size stays 0 x 0; capture then reports the missing camera before it
      // looks at the size.
      if (const sd::Camera* cam = targetCamera.get()) return {cam->pixelWidth(), cam->pixelHeight()};
      return {};
    default:
      return {Truncate(pixelSize.x), Truncate(pixelSize.y)};
  }
}

// Does not go through CapturePath, so it works without a file name.
CaptureResult CameraCapture::GetCaptureText() {
  const Size size = CaptureDimensions();
  return capture(targetCamera.get(), size.width, size.height);
}

SaveResult CameraCapture::CapturePath() const {
  const std::string rel = savePath + fileName;
  const std::string path = sd::DataDir() + "/" + rel;
  if (fileName.empty()) return {path, "capture: no file name to save the photo under"};
  // The joined name is tested too, because two harmless halves can form a "..": "a/." and "./b"
  // pass alone but join to "a/../b".
  if (LeavesFolder(savePath) || LeavesFolder(fileName) || LeavesFolder(rel))
    return {path, "capture: refused to save \"" + rel + "\": the photo stays inside the data folder"};
  return {path, {}};
}

SaveResult CameraCapture::SaveCaptureFile() {
  // Comes before anything touches the disk, so a refused name creates no folder.
  SaveResult where = CapturePath();
  if (!where.ok()) return where;
  const std::filesystem::path folder = std::filesystem::path(where.path).parent_path();
  std::error_code ec;
  // A folder that already exists is no error here; with the error code, a failure comes back as a
  // result instead of an exception.
  std::filesystem::create_directories(folder, ec);
  if (ec) return {where.path, "capture: cannot make the folder \"" + folder.string() + "\": " + ec.message()};
  const Size size = CaptureDimensions();
  CaptureResult shot = capture(targetCamera.get(), size.width, size.height);
  // Returning here leaves an earlier photo at this path as it was, since the file is only opened
  // for writing after a good capture.
  if (!shot.ok()) return {where.path, shot.error};
  return saveTexture(where.path, shot.value.get());
}

void CameraCapture::saveCapture() {
  SaveResult r = SaveCaptureFile();
  if (r.ok())
    sd::Log::Infof("capture: photo saved to {}", r.path);
  else
    sd::Log::Error(r.error);
}

CaptureResult CameraCapture::capture(sd::Camera* camera) {
  return capture(camera, sd::Screen::width(), sd::Screen::height());
}

CaptureResult CameraCapture::capture(sd::Camera* camera, int width, int height) {
  if (!camera) return {nullptr, "capture: no camera to render"};
  // Tested before the target is built, so no render target is ever requested with a size outside
  // the limits.
  if (width < 1 || height < 1 || width > sd::Texture::kMaxSize || height > sd::Texture::kMaxSize)
    return {nullptr, "capture: image size " + std::to_string(width) + " x " + std::to_string(height) +
                         " is outside 1.." + std::to_string(sd::Texture::kMaxSize)};
  // Lives only until this function returns, so the picture has to be read back into a texture of
  // its own below.
  sd::RenderTarget target(width, height, kDepthBits, kSamples);
  if (sd::Status drawn = camera->RenderToTexture(target); !drawn.ok())
    return {nullptr, "capture: the camera did not render: " + drawn.error};
  auto [texture, error] = target.ToTexture();
  if (!texture) return {nullptr, "capture: the image could not be read back: " + error};
  texture->SetPointFilter(true);
  texture->Apply();
  return {texture, {}};
}

SaveResult CameraCapture::saveTexture(const std::string& path, const sd::Texture* texture) {
  if (!texture) return {path, "capture: no image to save to " + path};
  if (sd::Status written = texture->WritePng(path); !written.ok())
    return {path, "capture: cannot write " + path + ": " + written.error};
  return {path, {}};
}
