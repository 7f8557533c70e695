// The app off the screen, driven through SDL's own event queue: a minimised or hidden
// window and the platform's background stop game time, drawing, tweens and routines; the
// loop sleeps instead of spinning; the stored settings are written as the app leaves; the
// way back starts with an ordinary step. Quit requests and signals end the run cleanly.
#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_test_events.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "render_fixture.h"
#include "test_paths.h"

using namespace sd;
using W = SdlTestEvents::Window;
using A = SdlTestEvents::App;

namespace {

constexpr float kDt = 1 / 40.f;

enum class Ev { Minimize, Restore, Hide, Show, WillBg, DidBg, WillFg, DidFg, FocusLost, FocusGained, Close, Quit, End };

bool Push(Ev e) {
  switch (e) {
    case Ev::Minimize:
      return SdlTestEvents::PushWindow(W::Minimized);
    case Ev::Restore:
      return SdlTestEvents::PushWindow(W::Restored);
    case Ev::Hide:
      return SdlTestEvents::PushWindow(W::Hidden);
    case Ev::Show:
      return SdlTestEvents::PushWindow(W::Shown);
    case Ev::WillBg:
      return SdlTestEvents::PushApp(A::WillEnterBackground);
    case Ev::DidBg:
      return SdlTestEvents::PushApp(A::DidEnterBackground);
    case Ev::WillFg:
      return SdlTestEvents::PushApp(A::WillEnterForeground);
    case Ev::DidFg:
      return SdlTestEvents::PushApp(A::DidEnterForeground);
    case Ev::FocusLost:
      return SdlTestEvents::PushWindow(W::FocusLost);
    case Ev::FocusGained:
      return SdlTestEvents::PushWindow(W::FocusGained);
    case Ev::Close:
      return SdlTestEvents::PushWindow(W::Close);
    case Ev::Quit:
      return SdlTestEvents::PushQuit();
    case Ev::End:
      return SdlTestEvents::PushApp(A::Terminating);
  }
  return false;
}

struct After {
  Ev event;
  bool away;  // the app is off the screen once the frame has read the event
  bool quit = false;
};
struct Sequence {
  const char* name;
  std::vector<After> steps;
};
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

const Sequence kSequences[] = {
    {"MinimiseThenRestore", {{Ev::Minimize, true}, {Ev::Restore, false}}},
    {"HideThenShow", {{Ev::Hide, true}, {Ev::Show, false}}},
    {"PlatformBackgroundThenForeground",
     {{Ev::WillBg, true}, {Ev::DidBg, true}, {Ev::WillFg, false}, {Ev::DidFg, false}}},
    {"FocusLossKeepsRunning", {{Ev::FocusLost, false}, {Ev::FocusGained, false}}},
    // Both reasons must be gone before the app runs again.
    {"BackgroundOutlastsTheRestoredWindow",
     {{Ev::Minimize, true}, {Ev::DidBg, true}, {Ev::Restore, true}, {Ev::DidFg, false}}},
    {"CloseQuits", {{Ev::Close, false, true}}},
    {"QuitEventQuits", {{Ev::Quit, false, true}}},
    {"PlatformTerminateQuits", {{Ev::End, false, true}}},
    {"QuitWhileAway", {{Ev::Minimize, true}, {Ev::Quit, true, true}}},
};

struct Pumped {
  const char* name;
  bool inputSystem;  // who drains SDL's queue: the input system, or the window itself
};

class AppEvents : public ::testing::TestWithParam<std::tuple<Sequence, Pumped>> {};

TEST_P(AppEvents, OffTheScreenNothingAdvancesOrDraws) {
  const auto& [seq, pump] = GetParam();
  test::RenderScene s(32, 32);
  if (pump.inputSystem) s.engine.AddSystem(std::make_unique<InputSystem>());
  s.engine.AddSystem(std::make_unique<TweenSystem>());
  s.AddCamera();
  GameObject* mover = GameObject::Create("Mover");
  Tweens::MoveTo(mover, {10, 0, 0}, 10);
  s.engine.Step(kDt);
  for (size_t i = 0; i < seq.steps.size(); ++i) {
    const After& a = seq.steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    ASSERT_TRUE(Push(a.event));
    s.engine.Step(kDt);  // the event arrives in this frame's input step
    EXPECT_EQ(s.engine.inBackground(), a.away);
    EXPECT_EQ(s.engine.quitRequested(), a.quit);
    const double t0 = Time::timeAsDouble(), u0 = Time::unscaledTimeAsDouble();
    const float x0 = mover->transform().position().x;
    const int drawn = s.render->framesDrawn();
    s.engine.Step(kDt);
    const double moved = a.away ? 0.0 : kDt;
    EXPECT_NEAR(Time::timeAsDouble() - t0, moved, 1e-6);
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - u0, moved, 1e-6);
    EXPECT_EQ(mover->transform().position().x > x0, !a.away);
    EXPECT_EQ(s.render->framesDrawn() - drawn, a.away ? 0 : 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AppEvents,
                         ::testing::Combine(::testing::ValuesIn(kSequences),
                                            ::testing::Values(Pumped{"InputSystem", true}, Pumped{"Window", false})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Calls `onFrame(frame)` at the end of every frame and notes the app's comings and goings.
class Probe : public EngineSystem {
 public:
  struct Moment {
    double wall = 0, cpu = 0, gameTime = 0, realTime = 0;
    int drawn = 0;
    float sample = 0;
  };
  explicit Probe(std::function<void(uint64_t)> onFrame, RenderSystem* render = nullptr,
                 std::function<float()> sample = {})
      : onFrame_(std::move(onFrame)), render_(render), sample_(std::move(sample)) {}
  void OnFrameEnd() override { onFrame_(Time::frameCount()); }
  void OnAppBackground(bool background) override {
    Moment m{WallSeconds(),
             ThreadCpuSeconds(),
             Time::timeAsDouble(),
             Time::unscaledTimeAsDouble(),
             render_ ? render_->framesDrawn() : 0,
             sample_ ? sample_() : 0};
    (background ? left : back).push_back(m);
  }
  std::vector<Moment> left, back;

 private:
  std::function<void(uint64_t)> onFrame_;
  RenderSystem* render_;
  std::function<float()> sample_;
};

class Waiter : public Component {
 public:
  double gameTimeDone = -1, realTimeDone = -1;
  Routine WaitGame() {
    co_await WaitForSeconds{0.3f};
    gameTimeDone = Time::timeAsDouble();
  }
  Routine WaitReal() {
    co_await WaitForSecondsRealtime{0.3f};
    realTimeDone = Time::unscaledTimeAsDouble();
  }
};

TEST(AppAway, PacedRunSleepsWhileAwayAndComesBackWithoutAJump) {
  test::RenderScene s(32, 32);
  s.engine.AddSystem(std::make_unique<InputSystem>());
  s.engine.AddSystem(std::make_unique<TweenSystem>());
  s.AddCamera();
  Time::SetTargetFrameRate(40);
  constexpr double kAway = 0.5;
  uint64_t backAt = 0;
  GameObject* mover = GameObject::Create("Mover");
  double sentAt = 0;
  float xLeft = -1;  // where the tween stood at the end of the frame that read the minimise
  auto* probe = s.engine.AddSystem(std::make_unique<Probe>(
      [&](uint64_t frame) {
        if (frame == 4) {
          // Back from outside the loop, as a window system or the platform would.
          ASSERT_TRUE(SdlTestEvents::PushWindow(W::Minimized));
          ASSERT_TRUE(SdlTestEvents::PushWindowLater(kAway, W::Restored));
          sentAt = WallSeconds();
        }
        if (s.engine.inBackground()) xLeft = mover->transform().position().x;
        if (!backAt && !s.engine.inBackground() && frame > 5) backAt = frame;
        if (backAt && frame == backAt + 20) s.engine.RequestQuit(0);
      },
      s.render, [&] { return mover->transform().position().x; }));
  GameObject* obj = GameObject::Create("Waiter");
  auto* waiter = obj->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->WaitGame());
  waiter->StartCoroutine(waiter->WaitReal());
  Tweens::MoveTo(mover, {1, 0, 0}, 1);

  const double start = WallSeconds();
  EXPECT_EQ(s.engine.Run(), 0);
  ASSERT_EQ(probe->left.size(), 1u);
  ASSERT_EQ(probe->back.size(), 1u);
  const Probe::Moment& l = probe->left[0];
  const Probe::Moment& b = probe->back[0];
  const double away = b.wall - l.wall;
  EXPECT_GE(b.wall - sentAt, kAway - 0.01);
  EXPECT_LT(b.wall - sentAt, kAway + 0.3);  // woken by the event, not by a long sleep
  // No frame while away: game time, real time and the picture stand still.
  EXPECT_EQ(b.gameTime, l.gameTime);
  EXPECT_EQ(b.realTime, l.realTime);
  EXPECT_EQ(b.drawn, l.drawn);
  // The loop slept: a spinning or drawing loop would burn most of the time away.
  EXPECT_LT(b.cpu - l.cpu, 0.02 * away) << "CPU seconds while away: " << (b.cpu - l.cpu);
  // No step carried the time away: game time is at most the wall time the run spent on the
  // screen (a loaded machine only makes it less, as stalls are cut short).
  EXPECT_LT(Time::timeAsDouble(), (WallSeconds() - start) - away + 0.05);
  // Waits on game time and on real time both ended within a step of their time (the
  // longest step is 0.1 s), not half a second late or early.
  EXPECT_GE(waiter->gameTimeDone, 0.3 - 1e-6);
  EXPECT_LE(waiter->gameTimeDone, 0.4 + 1e-6);
  EXPECT_GE(waiter->realTimeDone, 0.3 - 1e-6);
  EXPECT_LE(waiter->realTimeDone, 0.4 + 1e-6);
  // The tween stood still while away, and went on afterwards.
  EXPECT_GT(xLeft, 0);
  EXPECT_EQ(b.sample, xLeft);
  EXPECT_GT(mover->transform().position().x, b.sample);
}

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

struct Store {
  std::string dir = test::UniqueTempPath("data");
  Store() {
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(StoredSettings::Open(dir).ok());
  }
  ~Store() {
    StoredSettings::Close();
    std::filesystem::remove_all(dir);
  }
  int OnDisk(const std::string& key) {
    auto j = ReadJson(StoredSettings::filePath());
    return j.is_object() && j["ints"].contains(key) ? j["ints"][key].get<int>() : -1;
  }
};

TEST(AppAway, StoredSettingsAreWrittenAsTheAppLeaves) {
  for (Ev leave : {Ev::Minimize, Ev::Hide, Ev::WillBg}) {
    SCOPED_TRACE(int(leave));
    Store store;
    test::RenderScene s(32, 32);
    s.engine.AddSystem(std::make_unique<InputSystem>());
    StoredSettings::SetInt("Money", 42);
    s.engine.Step(kDt);
    EXPECT_EQ(store.OnDisk("Money"), -1);  // nothing forced a write yet
    ASSERT_TRUE(Push(leave));
    s.engine.Step(kDt);
    ASSERT_TRUE(s.engine.inBackground());
    EXPECT_EQ(store.OnDisk("Money"), 42);
    EXPECT_FALSE(StoredSettings::dirty());
  }
}

struct Stop {
  const char* name;
  int signal;
  bool whileAway;
};
void PrintTo(const Stop& s, std::ostream* os) { *os << s.name; }

class QuitSignal : public ::testing::TestWithParam<Stop> {};

TEST_P(QuitSignal, EndsTheFrameWritesTheSettingsAndExitsZero) {
  const Stop& stop = GetParam();
  Store store;
  test::RenderScene s(32, 32);
  s.engine.AddSystem(std::make_unique<InputSystem>());
  std::thread sender;
  uint64_t lastFrame = 0;
  s.engine.AddSystem(std::make_unique<Probe>([&](uint64_t frame) {
    lastFrame = frame;
    if (frame != 3) return;
    StoredSettings::SetInt("Level", 5);
    if (!stop.whileAway) {
      std::raise(stop.signal);  // the rest of this frame still runs
      StoredSettings::SetInt("Money", 9);
      return;
    }
    ASSERT_TRUE(SdlTestEvents::PushWindow(W::Minimized));
    sender = std::thread([sig = stop.signal] {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      ::kill(::getpid(), sig);
    });
  }));
  struct sigaction before {};
  sigaction(stop.signal, nullptr, &before);
  const double start = WallSeconds();
  EXPECT_EQ(s.engine.Run(), 0);
  if (sender.joinable()) sender.join();
  EXPECT_LT(WallSeconds() - start, 2.0);
  EXPECT_EQ(lastFrame, stop.whileAway ? 4u : 3u);  // away: the frame that read the minimise
  // The run handed every value to the writer; Save only waits for it then.
  EXPECT_FALSE(StoredSettings::dirty());
  EXPECT_TRUE(StoredSettings::Save());
  EXPECT_EQ(store.OnDisk("Level"), 5);
  if (!stop.whileAway) {
    EXPECT_EQ(store.OnDisk("Money"), 9);
  }
  // The handler goes with the run: a later signal is not swallowed by a dead loop's flag.
  struct sigaction after {};
  sigaction(stop.signal, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

INSTANTIATE_TEST_SUITE_P(Table, QuitSignal,
                         ::testing::Values(Stop{"SIGTERM", SIGTERM, false}, Stop{"SIGINT", SIGINT, false},
                                           Stop{"SIGTERMWhileAway", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
