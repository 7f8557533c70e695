// Timed steps and delays on scaled game time, at several frame rates.
#include <vector>

#include "tween_fixture.h"

using namespace sd;

namespace {

class Timing : public test::TweenFixture, public ::testing::WithParamInterface<int> {
 protected:
  float dt() const { return 1.0f / GetParam(); }
  int fps() const { return GetParam(); }
};

TEST_P(Timing, TimedStepRunsOnTheFirstFrameItsDelayHasElapsed) {
  struct Case {
    float delay;
    int framesAt20;  // the frame of the completion, at 20 fps; others scale with the rate
  };
  for (Case c : {Case{0.5f, 10}, Case{1.0f, 20}, Case{0.25f, 5}, Case{2.0f, 40}}) {
    SCOPED_TRACE(c.delay);
    const uint64_t made = Time::frameCount();
    uint64_t ranAt = 0;
    Tween t = Tweens::Delay(obj, c.delay, [&] { ranAt = Time::frameCount(); });
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());  // still waiting out its delay
    Run(c.delay + 1, dt());
    EXPECT_EQ(ranAt - made, static_cast<uint64_t>(c.framesAt20 * fps() / 20));
    EXPECT_EQ(obj->transform().localScale(), Vector3::one());
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_P(Timing, ZeroDelayStepRunsOnTheNextUpdateNeverInsideTheCall) {
  obj->transform().SetLocalScale({2, 2, 2});
  int runs = 0;
  Tweens::Delay(obj, 0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(obj->transform().localScale(), Vector3(2, 2, 2));
  engine.Step(dt());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(obj->transform().localScale(), Vector3::one());  // the step's scale tween did land
}

TEST_P(Timing, StepsChainedFromCallbacksRunOneUpdateApart) {
  std::vector<uint64_t> frames;
  std::function<void()> next = [&] {
    frames.push_back(Time::frameCount());
    if (frames.size() < 3) Tweens::Delay(obj, 0, next);
  };
  Tweens::Delay(obj, 0, next);
  Run(10 * dt(), dt());
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

// Starts tweens from its Update, as game components do.
class Starter : public Component {
 public:
  float delay = 1;
  uint64_t startedAt = 0, zeroStepAt = 0, delayedAt = 0;
  void Update() override {
    if (startedAt) return;
    startedAt = Time::frameCount();
    Tweens::Delay(&gameObject(), 0, [this] { zeroStepAt = Time::frameCount(); });
    Tweens::Delay(&gameObject(), delay, [this] { delayedAt = Time::frameCount(); });
  }
};

TEST_P(Timing, TweensMadeInUpdateCountFromThatFrame) {
  auto* s = obj->AddComponent<Starter>();
  Run(3, dt());
  EXPECT_EQ(s->zeroStepAt, s->startedAt);  // the same frame's tween step is the next update
  EXPECT_EQ(s->delayedAt - s->startedAt, static_cast<uint64_t>(fps()));  // exactly 1 s of game time later
}

TEST_P(Timing, DelaysRunOnScaledTimeAndFreezeAtTimeScaleZero) {
  uint64_t ranAt = 0;
  Tweens::MoveXTo(obj, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ranAt = Time::frameCount(); });
  Time::SetTimeScale(0.5f);
  Run(1, dt());  // 0.5 s of game time: the delay is just over
  EXPECT_NEAR(obj->transform().position().x, 0, 1e-4f);
  Time::SetTimeScale(0);
  Run(5, dt());  // frozen: nothing moves, nothing completes
  EXPECT_NEAR(obj->transform().position().x, 0, 1e-4f);
  EXPECT_EQ(ranAt, 0u);
  int frozenStep = 0;
  Tweens::Delay(obj, 0, [&] { ++frozenStep; });
  Run(1, dt());
  EXPECT_EQ(frozenStep, 0);  // even a zero-delay step waits for time to move
  Time::SetTimeScale(2);
  Run(0.25f, dt());  // 0.5 s of game time into the 1 s move
  EXPECT_NEAR(obj->transform().position().x, 5, 1e-3f);
  EXPECT_EQ(frozenStep, 1);
  Run(0.25f, dt());
  EXPECT_NEAR(obj->transform().position().x, 10, 1e-4f);
  EXPECT_EQ(ranAt, static_cast<uint64_t>(fps() * 1 + fps() * 5 + fps() * 1 + fps() / 2));
}

TEST_P(Timing, HoldsStopGameTimeUntilTheLastOneIsGivenBack) {
  Time::SetTimeScale(0.5f);
  Time::Hold("panel");
  Time::Hold("panel");  // taken twice, given back once
  Time::Hold("ad");
  Time::Release("nobody");
  const double before = Time::timeAsDouble();
  Run(1, dt());
  EXPECT_EQ(Time::timeAsDouble(), before);
  EXPECT_EQ(Time::timeScale(), 0);
  Time::Release("panel");
  EXPECT_TRUE(Time::IsHeld());
  EXPECT_FALSE(Time::IsHeldBy("panel"));
  Run(1, dt());
  EXPECT_EQ(Time::timeAsDouble(), before) << "the ad still holds it";
  Time::SetTimeScale(2);  // a scale set while held waits for the holds to go
  EXPECT_EQ(Time::timeScale(), 0);
  Time::Release("ad");
  EXPECT_FALSE(Time::IsHeld());
  Run(1, dt());
  EXPECT_NEAR(Time::timeAsDouble() - before, 2, 1e-4);
  Time::SetTimeScale(1);
}

TEST_P(Timing, PausedEngineAdvancesNoTween) {
  int runs = 0;
  Tweens::Delay(obj, 0.1f, [&] { ++runs; });
  engine.SetPaused(true);
  Run(1, dt());
  EXPECT_EQ(runs, 0);
  engine.SetPaused(false);
  Run(0.1f, dt());
  EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Fps, Timing, ::testing::Values(20, 40, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
