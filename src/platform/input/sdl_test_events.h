#pragma once
// Real SDL events pushed into SDL's own queue, for tests of the SDL path (translation,
// touch-made mouse events, window focus, minimising, the app's background and close) and
// for scripted runs, without a device. SDL's event subsystem must be running (a
// RenderSystem, an AudioSystem, or SdlTestEvents::InitVideo).
#include <cstdint>

namespace sd {

class SdlTestEvents {
 public:
  // Starts SDL video (offscreen driver) for tests that have no window; false if it cannot.
  static bool InitVideo();
  static void QuitVideo();

  enum class Finger { Down, Motion, Up };
  // x, y normalised to the window (0..1, origin top left), as SDL reports them.
  static bool PushFinger(Finger kind, int64_t sdlFingerId, float x, float y);
  // x, y in window points, origin top left. fromTouch marks the event as SDL's copy of a touch.
  static bool PushMouseMotion(int x, int y, bool fromTouch = false);
  // button: 1 left, 2 middle, 3 right (SDL's numbering).
  static bool PushMouseButton(bool down, int button, int x, int y, bool fromTouch = false);
  enum class Window { FocusLost, FocusGained, Close, Resized, Minimized, Restored, Hidden, Shown };
  static bool PushWindow(Window kind, int width = 0, int height = 0);
  // What the platform says of the app (SDL's application events).
  enum class App { WillEnterBackground, DidEnterBackground, WillEnterForeground, DidEnterForeground, Terminating };
  static bool PushApp(App kind);
  static bool PushQuit();
  // The same events `seconds` of wall time from now, pushed from SDL's timer thread, as
  // the platform would while the frame loop sleeps. False when no timer can be made.
  static bool PushWindowLater(double seconds, Window kind);
  static bool PushAppLater(double seconds, App kind);
};

}  // namespace sd
