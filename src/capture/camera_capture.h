#pragma once
// Renders a camera into an image for the win photo, and writes images as PNG files.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/enum_table.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/result.h"

namespace sd {
class Camera;
class Texture;
}  // namespace sd

// How the image size is chosen: the camera's own pixel size, the display's current mode,
// or pixelSize (also for any other number a scene might hold).
SD_ENUM(CaptureSize, int, CameraSize = 0, ScreenResolution = 1, FixedSize = 2)

// A picture made by a capture, or why there is none.
// The texture is owned by the caller; null whenever error is set.
using CaptureResult = sd::Result<std::shared_ptr<sd::Texture>>;

// A file write, or why it did not happen.
struct [[nodiscard]] SaveResult {
  std::string path;  // the file written (or refused)
  std::string error;
  bool ok() const { return error.empty(); }
};

// On the capture camera, which is kept disabled so that it draws only when asked. Every
// capture makes its own off-screen target and frees it at once; nothing is cached.
class CameraCapture : public sd::Component {
 public:
  struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
  };

  sd::Ref<sd::Camera> targetCamera;
  CaptureSize captureSize = CaptureSize::CameraSize;
  sd::Vector2 pixelSize{0, 0};                // pixels for FixedSize, truncated toward zero
  std::string savePath = "StreamingAssets/";  // below the data folder; joined to fileName as is
  std::string fileName = "cameraCapture.png";

  // The image size of the current mode (0 x 0 for CameraSize without a target camera).
  Size CaptureDimensions() const;
  // Renders targetCamera at the size of the current mode.
  CaptureResult GetCaptureText();
  // Renders targetCamera and writes it as PNG to <data folder>/<savePath><fileName>, making
  // the folder when it is missing. A savePath or fileName that would leave the data folder
  // (absolute, or with a ".." part) is refused. Bound to buttons, so it reports by logging:
  // one line naming the file, or one error line.
  void saveCapture();
  // The same write, with its result.
  SaveResult SaveCaptureFile();
  // The file saveCapture writes, or an error when the names would leave the data folder.
  SaveResult CapturePath() const;

  // Renders `camera` at the screen's drawing size.
  static CaptureResult capture(sd::Camera* camera);
  // Renders `camera` once into a w x h target (24-bit depth, 8 samples where the driver has
  // them) and reads it back into a new point-filtered texture. Sizes in 1..Texture::kMaxSize.
  static CaptureResult capture(sd::Camera* camera, int width, int height);
  // Writes `texture` as a PNG file at `path`, replacing any file there; the folder must exist.
  static SaveResult saveTexture(const std::string& path, const sd::Texture* texture);
};
