#pragma once
// The size of what the game draws into, in pixels. Set by the window (or the offscreen
// surface); 720 x 1280 until one exists, so that layout works in simulation-only runs.
namespace sd {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpiScale() { return dpiScale_; }
  // Window / render system only.
  static void SetSize(int w, int h, float dpiScale = 1.0f) {
    width_ = w;
    height_ = h;
    dpiScale_ = dpiScale;
  }

 private:
  static inline int width_ = 720, height_ = 1280;
  static inline float dpiScale_ = 1.0f;
};

}  // namespace sd
