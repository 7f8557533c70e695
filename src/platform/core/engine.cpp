#include "platform/core/engine.h"

#include <chrono>
#include <csignal>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/browser.h"
#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/core/quit_signals.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/wall_clock.h"

namespace sd {

namespace {
// The longest sleep in the background between two looks at the quit flag.
constexpr double kBackgroundWaitSlice = 0.1;
}  // namespace

Engine::Engine(EngineOptions options)
    : outer_{current_,      Time::Save(), Random::state(), Resources::contentRoot(), WallClock::startSeconds(),
             Screen::Save()},
      options_(std::move(options)) {
  current_ = this;
  Time::Reset();
  if (options_.clock >= 0)
    WallClock::Fix(options_.clock);
  else if (options_.fixedDt > 0)
    WallClock::Fix(WallClock::SystemSeconds());
  else
    WallClock::Release();
  Random::Seed(options_.seed);
  Resources::SetContentRoot(options_.contentDir);
}

Engine::~Engine() {
  // Objects first: their OnDestroy may still talk to the systems.
  for (auto& s : systems_) s->OnSceneUnloading();
  world_.ClearScene();
  systems_.clear();
  if (current_ != this) return;
  current_ = outer_.engine;
  Time::Restore(outer_.time);
  Random::SetState(outer_.random);
  if (Resources::contentRoot() != outer_.contentRoot) Resources::SetContentRoot(outer_.contentRoot);
  if (outer_.clockStart >= 0)
    WallClock::Fix(outer_.clockStart);
  else
    WallClock::Release();
  Screen::Restore(outer_.screen);
}

void Engine::SetInBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  Log::Info(background ? "app in the background: paused" : "app back on the screen: running");
  if (Trace::enabled()) Trace::Write(background ? "app_background" : "app_foreground");
  for (auto& s : systems_) s->OnAppBackground(background);
  if (background) StoredSettings::Save();
}

void Engine::WaitInBackground() {
  for (auto& s : systems_)
    if (s->WaitForEvents(kBackgroundWaitSlice)) return;
  // Nothing can bring the app back but a quit: just sleep.
  std::this_thread::sleep_for(std::chrono::duration<double>(kBackgroundWaitSlice));
}

void Engine::LoadScene(const std::string& name, SceneLoadFailure onFailure) {
  if (inFrame_) {
    pendingScene_ = name;
    pendingFailure_ = onFailure;
  } else {
    LoadSceneOrLog(name, onFailure);
  }
}

void Engine::LoadSceneOrLog(const std::string& name, SceneLoadFailure onFailure) {
  Status loaded = LoadSceneNow(name);
  if (loaded.ok()) return;
  Log::Error(loaded.error);
  if (onFailure == SceneLoadFailure::Quit) RequestQuit(1);
}

Status Engine::LoadSceneNow(const std::string& name) {
  auto path = Resources::ContentPath("scenes/" + name + ".json");
  LoadResult r;
  if (!path)
    r.errors.push_back("scene name \"" + name + "\" is not a name inside the content folder");
  else
    r = ContentLoader::LoadSceneFile(*path);
  if (!r.ok()) return Status::Fail(fmt::format("scene \"{}\" not loaded:\n{}", name, r.message()));
  for (auto& e : r.leftOut) Log::Error(e);  // the scene plays without those parts
  for (auto& s : systems_) s->OnSceneUnloading();
  world_.ClearScene();
  world_.sceneName = name;
  if (Trace::enabled()) Trace::Write("scene_load", {{"scene", name}, {"roots", r.roots.size()}});
  // Attach everything first so that Awake can find every object of the scene.
  std::vector<std::pair<Ref<GameObject>, bool>> attached;  // an Awake may destroy a later root
  for (auto& root : r.roots) {
    bool on = root->activeSelf();
    root->SetActive(false);  // detached: only the flag changes
    attached.emplace_back(world_.Attach(std::move(root)), on);
  }
  for (auto& [obj, on] : attached)
    if (on && obj) obj->SetActive(true);
  return {};
}

void Engine::Step(float unscaledDt) {
  inFrame_ = true;
  Time::BeginFrame(paused_ || background_ ? 0.0f : unscaledDt);
  const float dt = Time::deltaTime();

  for (auto& s : systems_) s->OnInput();

  fixedAccumulator_ += dt;
  int steps = 0;
  while (fixedAccumulator_ >= Time::kFixedStep - 1e-6 && steps < 10) {
    for (auto& s : systems_) s->OnFixedStep(Time::kFixedStep);
    fixedAccumulator_ -= Time::kFixedStep;
    ++steps;
  }
  if (steps == 10) fixedAccumulator_ = 0;  // a long stall is dropped, not caught up

  world_.RunStarts();
  world_.RunUpdates();
  world_.ResumeRoutines();
  for (auto& s : systems_) s->OnTweens(dt);
  for (auto& s : systems_) s->OnAgents(dt);
  for (auto& s : systems_) s->OnAnimators(dt);
  world_.RunLateUpdates();
  // An event of this frame may have just sent the app away: nobody would see the picture.
  if (!options_.noRender && !background_)
    for (auto& s : systems_) s->OnRender();
  world_.ResumeEndOfFrameRoutines();
  world_.FlushDestroyQueue();
  for (auto& s : systems_) s->OnFrameEnd();
  inFrame_ = false;
  ++framesRun_;
  if (options_.frames > 0 && static_cast<int64_t>(framesRun_) >= options_.frames) quit_ = true;
  // A run that ends after this frame would never show the next scene: it is not loaded.
  if (!pendingScene_.empty() && !quit_) {
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneOrLog(name, pendingFailure_);
  }
}

#ifdef __EMSCRIPTEN__
// In the browser the page owns the loop: it calls a frame per animation frame, with its own
// clock, and the call to Run never comes back (the frames go on after main has "returned").
// The settings are written after any frame that changed them (a tab may be closed at any
// moment), and the end of a run is handed to the page (Browser::RunEnded).
int Engine::Run() {
  static double last = 0;  // the page's clock at the last frame, ms
  last = emscripten_get_now() - 1000.0 / (Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60);
  auto frame = [](void* self) {
    Engine& e = *static_cast<Engine*>(self);
    const double now = emscripten_get_now();
    if (!e.quit_) {
      // The page's visibility arrives as window events; while hidden no frame runs.
      if (e.background_) {
        for (auto& s : e.systems_) s->WaitForEvents(0);
      } else {
        const double elapsed = (now - last) / 1000.0;
        e.Step(e.options_.fixedDt > 0 ? e.options_.fixedDt : static_cast<float>(std::min(elapsed, 0.1)));
        Browser::FrameDone(e.framesRun_);
      }
      last = now;
      StoredSettings::Save();
    }
    if (e.quit_) {
      emscripten_cancel_main_loop();
      StoredSettings::Save();
      Browser::RunEnded(e.exitCode_);
    }
  };
  emscripten_set_main_loop_arg(frame, this, 0, 1);
  return exitCode_;
}
#else
int Engine::Run() {
  using clock = std::chrono::steady_clock;
  QuitSignals signals;
  // As if a whole frame had just passed: the first frame is drawn at once, not after a wait.
  const int startFps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
  auto last = clock::now() - std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / startFps));
  for (;;) {
    if (int sig = QuitSignals::raised()) {
      QuitSignals::Clear();
      Log::Infof("{}: quitting", sig == SIGINT ? "SIGINT" : "SIGTERM");
      RequestQuit(0);
    }
    if (quit_) break;
    if (background_) {
      WaitInBackground();
      // The time away is not game time: the next frame starts from now.
      last = clock::now();
      continue;
    }
    float dt;
    if (options_.fixedDt > 0) {
      dt = options_.fixedDt;
    } else {
      double paced = -1;
      auto now = clock::now();
      double elapsed = std::chrono::duration<double>(now - last).count();
      for (auto& s : systems_)
        if ((paced = s->PaceFrame(elapsed)) >= 0) break;
      if (paced < 0) {
        // No window paces the loop: cap at the target frame rate ourselves.
        int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        double frame = 1.0 / fps;
        if (elapsed < frame) std::this_thread::sleep_for(std::chrono::duration<double>(frame - elapsed));
        now = clock::now();
        paced = std::chrono::duration<double>(now - last).count();
      }
      last = clock::now();
      dt = static_cast<float>(std::min(paced, 0.1));  // a stall is not a leap in game time
    }
    Step(dt);
  }
  // Written while the scene and the window close; StoredSettings::Close waits for it.
  StoredSettings::SaveBehind();
  return exitCode_;
}
#endif

void Engine::RequestQuit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

void SceneManager::LoadScene(const std::string& name, SceneLoadFailure onFailure) {
  if (Engine* e = Engine::Current()) e->LoadScene(name, onFailure);
}

std::string SceneManager::activeSceneName() {
  Engine* e = Engine::Current();
  return e ? e->world().sceneName : std::string();
}

}  // namespace sd
