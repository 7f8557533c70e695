// Scene model costs: a frame of updating components and template instantiation.
// Each benchmark sits beside a plain-C++ baseline doing the same work, so the ratio
// shows what the object model adds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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
  // The step comes from the shared clock, so whoever drives this must advance sd::Time first:
  // Engine::Step in one benchmark, BeginFrame in the plain loop.
  void Update() override { angle += speed * sd::Time::deltaTime(); }
};
// MakeTree's documents refer to the type and its field by these names. angle is not registered, so
// a document cannot set it.
SD_COMPONENT(Spinner) { t.Field("speed", &Spinner::speed); }

void BM_Frame1000Components(benchmark::State& state) {
  sd::Engine engine;
  for (int i = 0; i < 1000; ++i) sd::GameObject::Create("s" + std::to_string(i))->AddComponent<Spinner>();
  // Running the first frame here keeps one-time start-up work out of both the timing and the
  // allocation count.
  engine.Step(0.025f);  // starts everything
  bench::AllocCounter allocs;
  for (auto _ : state) engine.Step(0.025f);
  // This is an average over the timed frames: 2000 allocations in 1000 iterations give 2.
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}
BENCHMARK(BM_Frame1000Components);

// Baseline: the same virtual Update calls over a plain vector.
void BM_Frame1000Components_PlainLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Spinner>> v;
  for (int i = 0; i < 1000; ++i) v.push_back(std::make_unique<Spinner>());
  for (auto _ : state) {
    // Without this call Update would not get the same 0.025 s step as in the engine run.
    sd::Time::BeginFrame(0.025f);
    for (auto& s : v) s->Update();
    // Makes the compiler treat the written angles as observed, so it cannot drop the updates.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Frame1000Components_PlainLoop);

// count includes the root, so 500 gives the root and 499 direct children, c0 to c498. Child i has
// x position i and a Spinner with speed i.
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
    // Freeing is timed along with copying, as in the baseline, and copies do not pile up between
    // iterations.
    sd::DestroyImmediate(copy);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Instantiate500);

// Baseline: the same 500-node tree copied in plain C++ and freed again: every node with its
// name, pose, parent link and a component copied through a virtual call, with its field.
struct PlainComponent {
  // Clones are owned and deleted through the base pointer, which requires a virtual destructor.
  virtual ~PlainComponent() = default;
  virtual std::unique_ptr<PlainComponent> Clone() const = 0;
};
struct PlainSpinner : PlainComponent {
  float speed = 90, angle = 0;
  std::unique_ptr<PlainComponent> Clone() const override { return std::make_unique<PlainSpinner>(*this); }
};
struct PlainNode {
  std::string name;
  sd::Vector3 position, scale{1, 1, 1};
  sd::Quaternion rotation;
  // A plain back link that owns nothing; ownership runs down through children, so freeing the root
  // frees the tree.
  PlainNode* parent = nullptr;
  std::vector<std::unique_ptr<PlainNode>> children;
  std::vector<std::unique_ptr<PlainComponent>> components;
};

// Copies depth first. Each node lives on the heap, so the parent address given to its children
// stays valid when the unique_ptr moves into the vector.
std::unique_ptr<PlainNode> PlainCopy(const PlainNode& src, PlainNode* parent) {
  auto n = std::make_unique<PlainNode>();
  n->name = src.name;
  n->position = src.position;
  n->rotation = src.rotation;
  n->scale = src.scale;
  n->parent = parent;
  // Reserving the exact size avoids regrowth, leaving at most one allocation for each list.
  n->components.reserve(src.components.size());
  for (auto& c : src.components) n->components.push_back(c->Clone());
  n->children.reserve(src.children.size());
  for (auto& ch : src.children) n->children.push_back(PlainCopy(*ch, n.get()));
  return n;
}

void BM_Instantiate500_PlainAlloc(benchmark::State& state) {
  PlainNode proto;
  proto.name = "root";
  // 499 children plus the root match MakeTree(500) in names, positions and speeds.
  for (int i = 0; i < 499; ++i) {
    auto child = std::make_unique<PlainNode>();
    child->name = "c" + std::to_string(i);
    child->position = {float(i), 0, 0};
    child->parent = &proto;
    auto spinner = std::make_unique<PlainSpinner>();
    spinner->speed = float(i);
    child->components.push_back(std::move(spinner));
    proto.children.push_back(std::move(child));
  }
  for (auto _ : state) {
    // The copy is destroyed at the end of each iteration, so its release is part of the measured
    // time.
    auto copy = PlainCopy(proto, nullptr);
    benchmark::DoNotOptimize(copy.get());
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Instantiate500_PlainAlloc);

}  // namespace
