// 100 agents chasing a moving target: every frame each agent is given the target anew and
// the crowd advances. Ours (NavMeshAgent.SetDestination and the navigation
// step writing the objects) beside raw DetourCrowd doing the same requests and update on the
// same baked mesh.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_baker.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_walkable.h"
#include "raw_crowd.h"

namespace {

constexpr int kAgents = 100;
constexpr float kDt = 1.0f / 40;

// A 40 x 40 floor with eight pillars, baked once for both sides.
const sd::NavMeshData& Mesh() {
  static const sd::NavMeshData data = [] {
    sd::Engine engine;
    sd::GameObject* root = sd::GameObject::Create("Arena");
    root->AddComponent<sd::NavBakeSettings>()->cellSize = 0.25f;
    sd::GameObject* floor = sd::GameObject::Create("Floor", root);
    floor->transform().SetLocalPosition({0, -0.5f, 0});
    floor->AddComponent<sd::NavWalkable>()->size = {40, 1, 40};
    for (int i = 0; i < 8; ++i) {
      sd::GameObject* p = sd::GameObject::Create("Pillar", root);
      p->transform().SetLocalPosition({std::sin(float(i)) * 12, 1, std::cos(float(i)) * 12});
      auto* w = p->AddComponent<sd::NavWalkable>();
      w->size = {2, 2, 2};
      w->walkable = false;
    }
    sd::NavBakeResult r = sd::BakeNavMesh(*root);
    if (!r.ok()) std::abort();
    return r.data;
  }();
  return data;
}

sd::Vector3 Start(int i) { return {float(i % 10) * 3 - 15, 0, float(i / 10) * 3 - 15}; }
sd::Vector3 Target(int frame) {
  float t = float(frame) * kDt * 0.4f;
  return {std::sin(t) * 16, 0, std::cos(t) * 16};
}

// Every iteration is the same chase from the same start: both sides run exactly these
// frames, so their ratio does not drift with the run length as the chase changes.
constexpr int kWarmUpFrames = 40, kTimedFrames = 200;

// Google Benchmark times the loop; each side builds its crowd anew, untimed, per iteration.
template <class Chase>
void RunChase(benchmark::State& state, bool countAllocs) {
  size_t allocs = 0;
  std::unique_ptr<Chase> chase;
  for (auto _ : state) {
    state.PauseTiming();
    chase.reset();
    chase = std::make_unique<Chase>();
    for (int f = 0; f < kWarmUpFrames; ++f) chase->Frame(f);
    state.ResumeTiming();
    bench::AllocCounter counter;
    for (int f = kWarmUpFrames; f < kWarmUpFrames + kTimedFrames; ++f) chase->Frame(f);
    allocs += counter.count();
    benchmark::DoNotOptimize(chase->Probe());
  }
  chase.reset();  // after the loop: not timed
  state.SetItemsProcessed(state.iterations() * kTimedFrames);
  if (countAllocs)
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations() * kTimedFrames));
}

struct OursChase {
  sd::Engine engine;
  sd::NavSystem* nav = engine.AddSystem(std::make_unique<sd::NavSystem>());
  std::vector<sd::NavMeshAgent*> agents;
  OursChase() {
    nav->AddData(Mesh());
    for (int i = 0; i < kAgents; ++i) {
      auto* o = sd::GameObject::Create("agent");
      o->transform().SetPosition(Start(i));
      auto* a = o->AddComponent<sd::NavMeshAgent>();
      a->speed = 5;
      agents.push_back(a);
    }
  }
  void Frame(int frame) {
    sd::Vector3 target = Target(frame);
    for (auto* a : agents) a->SetDestination(target);
    nav->OnAgents(kDt);
  }
  sd::Vector3 Probe() const { return agents[0]->transform().position(); }
};

void BM_Chase100_Ours(benchmark::State& state) { RunChase<OursChase>(state, true); }
BENCHMARK(BM_Chase100_Ours)->Unit(benchmark::kMillisecond);

struct RawChase {
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  dtQueryFilter filter;
  const float ext[3] = {4, 8, 4};
  std::vector<int> ids;
  std::vector<float> positions = std::vector<float>(kAgents * 3);

  RawChase() {
    const sd::navmesh_file::Payload tile = sd::navmesh_file::Unwrap(*Mesh().bytes).value;
    const size_t size = tile.size;
    auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    std::memcpy(copy, tile.data, size);
    mesh->init(copy, static_cast<int>(size), DT_TILE_FREE_DATA);
    query->init(mesh, 2048);
    crowd->init(128, 0.5f, mesh);  // ours has grown to 128 by the time 100 agents are in
    bench::SetOurAvoidance(*crowd);
    for (int i = 0; i < kAgents; ++i) {
      ids.push_back(bench::AddRawAgent(*crowd, *query, filter, ext, Start(i), {0.5f, 2, 8, 5}));
    }
  }
  ~RawChase() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  void Frame(int frame) {
    sd::Vector3 t = Target(frame);
    float c[3] = {t.x, t.y, t.z};
    for (int id : ids) {
      float near[3];
      dtPolyRef ref;
      query->findNearestPoly(c, ext, &filter, &ref, near);
      crowd->requestMoveTarget(id, ref, near);
    }
    crowd->update(kDt, nullptr);
    for (int i = 0; i < kAgents; ++i) dtVcopy(&positions[i * 3], crowd->getAgent(ids[i])->npos);
  }
  const float* Probe() const { return positions.data(); }
};

void BM_Chase100_RawDetourCrowd(benchmark::State& state) { RunChase<RawChase>(state, false); }
BENCHMARK(BM_Chase100_RawDetourCrowd)->Unit(benchmark::kMillisecond);

}  // namespace
