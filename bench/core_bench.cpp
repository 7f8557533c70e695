// Scene model costs: a frame of updating components and template instantiation.
// Each benchmark sits beside a plain-C++ baseline doing the same work, so the ratio
// shows what the object model adds.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/core/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"

namespace {

class Spinner : public sd::Component {
 public:
  float speed = 90;
  float angle = 0;
  void Update() override { angle += speed * sd::Time::deltaTime(); }
};
SD_COMPONENT(Spinner) { t.Field("speed", &Spinner::speed); }

void BM_Frame1000Components(benchmark::State& state) {
  sd::Engine engine;
  for (int i = 0; i < 1000; ++i) sd::GameObject::Create("s" + std::to_string(i))->AddComponent<Spinner>();
  engine.Step(0.025f);  // starts everything
  bench::AllocCounter allocs;
  for (auto _ : state) engine.Step(0.025f);
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}
BENCHMARK(BM_Frame1000Components);

// Baseline: the same virtual Update calls over a plain vector.
void BM_Frame1000Components_PlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Spinner>> v;
  for (int i = 0; i < 1000; ++i) v.push_back(std::make_unique<Spinner>());
  for (auto _ : state) {
    sd::Time::BeginFrame(0.025f);
    for (auto& s : v) s->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Frame1000Components_PlainLoop);

std::unique_ptr<sd::GameObject> MakeTree(int count) {
  auto root = std::make_unique<sd::GameObject>("root");
  sd::Json doc = {{"name", "root"}, {"children", sd::Json::array()}};
  for (int i = 0; i < count - 1; ++i)
    doc["children"].push_back({{"name", "c" + std::to_string(i)},
                               {"transform", {{"position", {i, 0, 0}}}},
                               {"components", {{{"type", "Spinner"}, {"speed", i}}}}});
  auto r = sd::ContentLoader::BuildTemplate(doc, "bench");
  return std::move(r.roots.front());
}

void BM_Instantiate500(benchmark::State& state) {
  sd::Engine engine;
  auto proto = MakeTree(500);
  for (auto _ : state) {
    sd::GameObject* copy = sd::Instantiate(*proto);
    sd::DestroyImmediate(copy);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Instantiate500);

// Baseline: allocating and freeing the same number of plain objects and components.
void BM_Instantiate500_PlainAlloc(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::unique_ptr<sd::GameObject>> objs;
    objs.reserve(500);
    for (int i = 0; i < 500; ++i) {
      objs.push_back(std::make_unique<sd::GameObject>("c"));
      objs.back()->AddComponent<Spinner>();
    }
    benchmark::DoNotOptimize(objs.data());
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Instantiate500_PlainAlloc);

}  // namespace
