#pragma once
// The frame loop and the engine systems that plug into its steps. One frame:
//   1 input   2 fixed steps (physics)   3 Start, Update   4 routines   5 tweens
//   6 navigation agents   7 animators   8 LateUpdate   9 render, end-of-frame routines
//   10 deferred destruction, pending scene load, frame cap
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/result.h"
#include "platform/core/screen.h"
#include "platform/core/system_settings.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace sd {

// How the engine's messages name the options below, so that they speak the caller's language
// (a command line names its flags). The defaults name the setting itself.
struct OptionNames {
  std::string noRender = "drawing off";
  std::string screenshotFile = "screenshot file";
  std::string screenshotEvery = "screenshot interval";
  std::string screenshotDir = "screenshot folder";
  std::string inputScript = "input script";
  std::string inputRecord = "input record";
};

// What a scene switch that cannot load its scene does (see Engine::LoadScene).
enum class SceneLoadFailure { KeepCurrent, Quit };

struct EngineOptions {
  bool headless = false;  // render offscreen
  bool noRender = false;  // simulate only
  std::string dataDir;    // stored settings and written files; empty: the user's prefs folder
  std::string contentDir = "content";
  uint32_t seed = 12345;
  float fixedDt = 0;    // > 0: every frame advances exactly this much (reproducible runs)
  int64_t frames = -1;  // > 0: quit after this many frames
  std::string logFile, traceFile;
  // Window and capture (read by the render and input systems).
  int windowWidth = 720, windowHeight = 1280;
  std::string windowTitle;
  std::string screenshotFile;  // written after the last frame
  int screenshotEvery = 0;     // > 0: one screenshot every N frames into screenshotDir
  std::string screenshotDir;
  std::string inputScript;   // JSON lines of touches and mouse events by frame
  std::string inputRecord;   // where the run's input is written in the same format
  std::string recordHeader;  // written first into inputRecord as a comment (how to replay it)
  bool mute = false;         // no sound at all
  // >= 0: the wall clock (wall_clock.h) starts at this second (Unix time) and runs with
  // game time. Without it a fixed-step run fixes it at the second it starts, unless the
  // replayed input names the second its recording started at.
  int64_t clock = -1;
  OptionNames names;
  // The settings of systems outside the core, read by each system when it is created (the
  // desktop ad back-end: systems.Of<DesktopAdSettings>()).
  SystemSettings systems;
};

// A subsystem told of the frame steps it takes part in. Owned by the engine.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnTweens(float /*dt*/) {}
  virtual void OnAgents(float /*dt*/) {}
  virtual void OnAnimators(float /*dt*/) {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
  // Before the scene's objects are destroyed for a scene load.
  virtual void OnSceneUnloading() {}
  // Called between frames in real-time runs; returns the seconds the next frame lasts.
  // The first system that returns a value >= 0 paces the loop.
  virtual double PaceFrame(double /*elapsed*/) { return -1; }
  // The app left the screen (true: minimised, hidden, sent to the background) or came
  // back (false). Called once per change, between or inside frames.
  virtual void OnAppBackground(bool /*background*/) {}
  // While the app is in the background: sleeps until outside events may have arrived, at
  // most `seconds`, and handles them. True when this system owns the event source and did
  // so; the first system that does ends the wait.
  virtual bool WaitForEvents(double /*seconds*/) { return false; }
};

// The latest engine made is current. Making one resets game time, the wall clock, the shared
// random generator and the content root to its options; destroying it hands all of them, the
// screen's size and the place of current engine back as it found them (to the engine that
// was current before, or to whatever runs after it). The log, the trace, the stored settings,
// the data folder and the count of failed outputs belong to the process, not to an engine.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  static Engine* Current() { return current_; }

  const EngineOptions& options() const { return options_; }
  World& world() { return world_; }

  // Adds a system; systems run in the order they were added within each step.
  template <class T>
  T* AddSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    systems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* Find() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Loads content/scenes/<name>.json at the end of the current frame (or at once when
  // called between frames). A scene that fails to load leaves the current one in place
  // (or, with SceneLoadFailure::Quit, ends the run with exit code 1: for a scene the app
  // cannot do without, when the current one shows nothing); LoadScene logs why,
  // LoadSceneNow hands the error back. A scene that loads without some parts
  // (LoadResult::leftOut) logs an error line for each.
  void LoadScene(const std::string& name, SceneLoadFailure onFailure = SceneLoadFailure::KeepCurrent);
  Status LoadSceneNow(const std::string& name);

  // Runs one frame of `unscaledDt` seconds (no time passes while paused or in the
  // background, and nothing is drawn in the background).
  void Step(float unscaledDt);
  // Runs frames until quit (or options.frames); returns the process exit code. In the
  // background no frame runs: the loop sleeps on events, and the first frame back is an
  // ordinary step. SIGINT and SIGTERM end the frame in progress and quit with 0. The stored
  // settings are handed to their writer on the way out (StoredSettings::SaveBehind), so
  // that the disk's syncs overlap the teardown; StoredSettings::Close waits for them.
  int Run();
  void RequestQuit(int exitCode = 0);
  bool quitRequested() const { return quit_; }
  // While paused, frames run and draw but game time does not advance.
  void SetPaused(bool p) { paused_ = p; }
  bool paused() const { return paused_; }
  // The app is off the screen: systems are told (audio pauses) and the stored settings
  // are written at once, since a backgrounded app may be killed without warning.
  void SetInBackground(bool background);
  bool inBackground() const { return background_; }
  uint64_t framesRun() const { return framesRun_; }

 private:
  struct Outer {  // what was current before this engine
    Engine* engine;
    Time::Saved time;
    std::mt19937 random;
    std::string contentRoot;
    int64_t clockStart;  // -1: the system clock
    Screen::Saved screen;
  };
  void WaitInBackground();
  void LoadSceneOrLog(const std::string& name, SceneLoadFailure onFailure);  // no caller to hand the error to

  static inline Engine* current_ = nullptr;
  Outer outer_;
  EngineOptions options_;
  World world_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::string pendingScene_;
  SceneLoadFailure pendingFailure_ = SceneLoadFailure::KeepCurrent;
  bool inFrame_ = false, quit_ = false, paused_ = false, background_ = false;
  int exitCode_ = 0;
  double fixedAccumulator_ = 0;
  uint64_t framesRun_ = 0;
};

// Scene loading by name, as the game asks for it.
class SceneManager {
 public:
  static void LoadScene(const std::string& name, SceneLoadFailure onFailure = SceneLoadFailure::KeepCurrent);
  static std::string activeSceneName();
};

}  // namespace sd
