#pragma once
// Drawing on top of the 3D image, in screen pixels: the UI toolkit hooks in here.
// The renderer calls every registered overlay after the scene, in ascending order, with
// the GL context current, blending on and depth testing off.
namespace sd {

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  virtual int overlayOrder() const { return 0; }
  virtual void DrawScreenOverlay(int widthPx, int heightPx) = 0;
};

// The overlay stays registered until unregistered; it must outlive its registration.
void RegisterScreenOverlay(ScreenOverlay* o);
void UnregisterScreenOverlay(ScreenOverlay* o);

}  // namespace sd
