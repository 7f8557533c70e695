// Animator costs: 60 characters with the 12-part humanoid rig running, and cross-fading,
// beside a plain loop that samples the same clip and writes the same transforms without
// the state machine, the safe references or the rest-pose blending.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "alloc_counter.h"
#include "platform/anim/anim_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/character_rig.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"

namespace {

constexpr int kCharacters = 60;

sd::EngineOptions Options() {
  sd::EngineOptions o;
  o.contentDir = STARDASH_CONTENT_DIR;
  o.noRender = true;
  return o;
}

struct Crowd {
  sd::Engine engine{Options()};
  std::vector<sd::Animator*> animators;
  Crowd() {
    engine.AddSystem(std::make_unique<sd::AnimSystem>(&engine.world()));
    for (int i = 0; i < kCharacters; ++i) {
      sd::GameObject* hero = sd::GameObject::Create("Hero" + std::to_string(i));
      sd::BuildHumanoidRig(*hero);
      auto* a = hero->AddComponent<sd::Animator>();
      a->SetController("Sample");
      a->SetBool("Moving", true);
      a->SetFloat("Speed", 1);
      a->Play("Run", 0, static_cast<float>(i) / kCharacters);  // out of step with each other
      animators.push_back(a);
    }
    engine.Step(0.025f);  // binds every rig
  }
};

void BM_Animators60_Running(benchmark::State& state) {
  Crowd crowd;
  bench::AllocCounter allocs;
  for (auto _ : state) sd::Animator::AdvanceAll(&crowd.engine.world(), 0.025f);
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_Animators60_Running);

// Every character is always in a cross-fade between two clips: twice the sampling.
void BM_Animators60_CrossFading(benchmark::State& state) {
  Crowd crowd;
  int frame = 0;
  bench::AllocCounter allocs;
  for (auto _ : state) {
    if (++frame % 4 == 0)
      for (auto* a : crowd.animators) a->SetTrigger(a->IsCurrentState("Hit") ? "Dance" : "Hit");
    sd::Animator::AdvanceAll(&crowd.engine.world(), 0.025f);
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_Animators60_CrossFading);

// A whole engine frame with nothing but the animators in it.
void BM_Animators60_EngineFrame(benchmark::State& state) {
  Crowd crowd;
  bench::AllocCounter allocs;
  for (auto _ : state) crowd.engine.Step(0.025f);
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}
BENCHMARK(BM_Animators60_EngineFrame);

// Baseline: only the raw work, the same clip sampled with the same curves and written as
// it comes into plain poses held in one array.
void BM_Animators60_PlainSampling(benchmark::State& state) {
  sd::Resources::SetContentRoot(STARDASH_CONTENT_DIR);
  auto clip = sd::AnimAssets::LoadClip("Humanoid/Run").value;
  if (!clip) {
    state.SkipWithError("Humanoid/Run did not load");
    return;
  }
  struct Pose {
    sd::Vector3 position;
    sd::Quaternion rotation;
  };
  std::vector<Pose> poses(kCharacters * clip->curves.size());
  std::vector<double> times(kCharacters);
  for (int i = 0; i < kCharacters; ++i) times[i] = clip->length * i / kCharacters;
  for (auto _ : state) {
    for (int i = 0; i < kCharacters; ++i) {
      times[i] += 0.025;
      const float t = static_cast<float>(std::fmod(times[i], clip->length));
      for (size_t c = 0; c < clip->curves.size(); ++c) {
        const sd::AnimCurve& curve = clip->curves[c];
        sd::AnimValue v = curve.Sample(t);
        Pose& p = poses[i * clip->curves.size() + c];
        if (curve.property == sd::AnimProperty::Rotation)
          p.rotation = sd::Quaternion(v.x, v.y, v.z, v.w);  // unit already, as the animators write it
        else
          p.position = {v.x, v.y, v.z};
      }
    }
    benchmark::DoNotOptimize(poses.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_Animators60_PlainSampling);

}  // namespace
