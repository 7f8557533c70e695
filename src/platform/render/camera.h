#pragma once
// A perspective camera looking along its object's forward (+z), up along its up (+y).
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_table.h"
#include "platform/core/math.h"
#include "platform/core/result.h"

namespace sd {

class RenderTarget;

SD_ENUM(CameraClearFlags, int, SolidColor, DepthOnly, Nothing)

// Owned by its object. Every live camera draws into the window each frame, in ascending
// `depth` (equal depths in the order they went live); a camera only used for captures is
// kept disabled and rendered with RenderToTexture.
// Fields as content names them: fieldOfView (vertical, degrees), nearClipPlane,
// farClipPlane, clearColor, clearFlags ("SolidColor", "DepthOnly", "Nothing"), depth.
class Camera : public Component {
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color clearColor{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0;

  // The camera the game views the world through: the live camera drawn first (lowest
  // depth), or nullptr when none is live.
  static Camera* main();
  // Live cameras in drawing order. The vector is reused: copy it to keep it.
  static const std::vector<Camera*>& allCameras();

  // The size of what the camera draws into: the window (Screen), or the render target during
  // RenderToTexture.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

  // World to view space (GL's convention: the camera looks down -z), and view to clip space.
  glm::mat4 worldToCameraMatrix() const;
  glm::mat4 projectionMatrix() const;

  // A world point to screen pixels of pixelWidth x pixelHeight (origin bottom left); z is
  // the distance in front of the camera along its forward, negative for points behind it.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The same to 0..1 of the view (origin bottom left), z as above.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // Screen pixels (x, y) at distance z in front of the camera to a world point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  // Renders the scene as this camera sees it into `target` at once (a disabled camera too),
  // then leaves the window's drawing as it was. An error when nothing can draw (no render
  // system: --no-render or a test without a window).
  Status RenderToTexture(RenderTarget& target);
  // Whether this run draws at all: false in a run without drawing (simulation only), where
  // every RenderToTexture fails by choice, not by fault.
  static bool RenderingOn();

  void OnEnable() override;
  void OnDisable() override;

  // Render system only: the size pixelWidth/Height report while drawing into a target.
  void SetTargetSizeOverride(int w, int h) {
    overrideW_ = w;
    overrideH_ = h;
  }

 private:
  int overrideW_ = 0, overrideH_ = 0;
};

}  // namespace sd
