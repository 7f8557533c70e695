// The tween step: 2,000 running tweens advanced per frame, beside a plain loop doing the
// same interpolation math on the same transforms, so that the ratio shows what the
// library's bookkeeping (handles, pools, lost-target checks, loops) adds.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace {

constexpr int kTweens = 2000;
constexpr float kDt = 1 / 40.f;
constexpr sd::Ease kEases[] = {sd::Ease::Linear, sd::Ease::OutQuad, sd::Ease::InOutCubic, sd::Ease::Flash};

sd::Vector3 Target(int i) { return {static_cast<float>(i % 7), 1, static_cast<float>(i % 13)}; }

void Report(benchmark::State& state, const bench::AllocCounter& allocs) {
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  state.counters["per_tween"] = benchmark::Counter(double(state.iterations()) * kTweens,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Endless yoyo moves: they never finish, so every frame advances all 2,000.
void BM_TweenStep2000(benchmark::State& state) {
  sd::Engine engine;
  auto* system = engine.AddSystem(std::make_unique<sd::TweenSystem>());
  for (int i = 0; i < kTweens; ++i) {
    sd::GameObject* o = sd::GameObject::Create("t");
    sd::Tweens::MoveTo(o, Target(i), 0.5f + 0.001f * i)
        .SetEase(kEases[i % 4])
        .SetLoops(-1, sd::LoopType::Yoyo)
        .OnComplete([] {});
  }
  for (int i = 0; i < 3; ++i) engine.Step(kDt);  // starts them all: the steady state
  bench::AllocCounter allocs;
  for (auto _ : state) {
    sd::Time::BeginFrame(kDt);
    system->OnTweens(kDt);
    benchmark::ClobberMemory();
  }
  Report(state, allocs);
}
BENCHMARK(BM_TweenStep2000);

// Baseline: the same ease, loop and lerp math, written straight over a plain array.
void BM_TweenStep2000_PlainLoop(benchmark::State& state) {
  sd::Engine engine;
  struct Plain {
    sd::Transform* tf;
    sd::Vector3 from, to;
    float duration;
    double elapsed;
    sd::Ease ease;
  };
  std::vector<Plain> v;
  for (int i = 0; i < kTweens; ++i) {
    sd::GameObject* o = sd::GameObject::Create("t");
    v.push_back({&o->transform(), {}, Target(i), 0.5f + 0.001f * i, 0, kEases[i % 4]});
  }
  bench::AllocCounter allocs;
  for (auto _ : state) {
    for (Plain& p : v) {
      p.elapsed += kDt;
      const double k = std::floor(p.elapsed / p.duration);
      double u = (p.elapsed - k * p.duration) / p.duration;
      if (static_cast<int64_t>(k) & 1) u = 1 - u;
      p.tf->SetPosition(sd::Vector3::LerpUnclamped(p.from, p.to, sd::Evaluate(p.ease, static_cast<float>(u))));
    }
    benchmark::ClobberMemory();
  }
  Report(state, allocs);
}
BENCHMARK(BM_TweenStep2000_PlainLoop);

// Path tweens through 10 points at resolution 10, the jump's flight: endless restarts.
void BM_PathStep2000(benchmark::State& state) {
  sd::Engine engine;
  auto* system = engine.AddSystem(std::make_unique<sd::TweenSystem>());
  std::vector<sd::Vector3> points;
  for (int k = 0; k < 10; ++k) points.push_back({static_cast<float>(k % 3), static_cast<float>(k), k * 2.0f});
  for (int i = 0; i < kTweens; ++i)
    sd::Tweens::PathTo(sd::GameObject::Create("p"), points, 1.2f, 10).SetEase(sd::Ease::Linear).SetLoops(-1);
  for (int i = 0; i < 3; ++i) engine.Step(kDt);
  bench::AllocCounter allocs;
  for (auto _ : state) {
    sd::Time::BeginFrame(kDt);
    system->OnTweens(kDt);
    benchmark::ClobberMemory();
  }
  Report(state, allocs);
}
BENCHMARK(BM_PathStep2000);

// Baseline: the same curves (one per object, as the tweens have) walked at constant
// speed, without the tween around them.
void BM_PathStep2000_PlainLoop(benchmark::State& state) {
  sd::Engine engine;
  std::vector<sd::Vector3> points{{0, 0, 0}};
  for (int k = 0; k < 10; ++k) points.push_back({static_cast<float>(k % 3), static_cast<float>(k), k * 2.0f});
  struct Plain {
    sd::Transform* tf;
    sd::CatmullRomPath path;
    double elapsed = 0;
  };
  std::vector<Plain> v(kTweens);
  for (Plain& p : v) {
    p.tf = &sd::GameObject::Create("p")->transform();
    p.path.Build(points, 10);
  }
  bench::AllocCounter allocs;
  for (auto _ : state) {
    for (Plain& p : v) {
      p.elapsed += kDt;
      const float u = static_cast<float>(std::fmod(p.elapsed, 1.2) / 1.2);
      p.tf->SetPosition(p.path.PointAt(sd::Evaluate(sd::Ease::Linear, u)));
    }
    benchmark::ClobberMemory();
  }
  Report(state, allocs);
}
BENCHMARK(BM_PathStep2000_PlainLoop);

// Timed steps made and finished every frame: 2,000 live, 100 replaced per frame.
void BM_TimedStepChurn(benchmark::State& state) {
  sd::Engine engine;
  auto* system = engine.AddSystem(std::make_unique<sd::TweenSystem>());
  sd::GameObject* owner = sd::GameObject::Create("owner");
  int fired = 0;
  for (int i = 0; i < kTweens; ++i) sd::Tweens::Delay(owner, kDt * (i % 20 + 1), [&fired] { ++fired; });
  for (int i = 0; i < 3; ++i) engine.Step(kDt);
  bench::AllocCounter allocs;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) sd::Tweens::Delay(owner, kDt * 20, [&fired] { ++fired; });
    sd::Time::BeginFrame(kDt);
    system->OnTweens(kDt);
  }
  benchmark::DoNotOptimize(fired);
  Report(state, allocs);
}
BENCHMARK(BM_TimedStepChurn);

}  // namespace
