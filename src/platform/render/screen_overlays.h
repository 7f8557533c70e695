#pragma once
// The registered screen overlays, drawn by the render system. Engine layer only.
#include <vector>

#include "platform/render/screen_overlay.h"

namespace sd {

class ScreenOverlays {
 public:
  static std::vector<ScreenOverlay*>& Registered();
  // Calls every overlay in ascending order; the caller sets the GL state first.
  static void DrawAll(int w, int h);
};

}  // namespace sd
