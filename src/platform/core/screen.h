#pragma once
// The size of what the game draws into, in pixels. Set by the window (or the offscreen
// surface); 720 x 1280 until one exists, so that layout works in simulation-only runs.
namespace sd {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpiScale() { return dpiScale_; }
  // The display's current mode in pixels (a phone's whole screen, a desktop's monitor); the
  // drawing size until a window has told it.
  static int resolutionWidth() { return resW_ > 0 ? resW_ : width_; }
  static int resolutionHeight() { return resH_ > 0 ? resH_ : height_; }
  // Window / render system only.
  static void SetSize(int w, int h, float dpiScale = 1.0f) {
    width_ = w;
    height_ = h;
    dpiScale_ = dpiScale;
  }
  // Window only (and tests); 0 x 0 goes back to the drawing size.
  static void SetResolution(int w, int h) {
    resW_ = w;
    resH_ = h;
  }
  // Engine only: everything above, so that an engine hands back the screen it found.
  struct Saved {
    int width, height;
    float dpiScale;
    int resW, resH;
  };
  static Saved Save() { return {width_, height_, dpiScale_, resW_, resH_}; }
  static void Restore(const Saved& s) {
    SetSize(s.width, s.height, s.dpiScale);
    SetResolution(s.resW, s.resH);
  }

 private:
  static inline int width_ = 720, height_ = 1280;
  static inline float dpiScale_ = 1.0f;
  static inline int resW_ = 0, resH_ = 0;
};

}  // namespace sd
