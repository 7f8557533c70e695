// 100 agents chasing a moving target, one frame per iteration: every agent is given the
// target anew and the crowd advances. Ours (NavMeshAgent.SetDestination and the navigation
// step writing the objects) beside raw DetourCrowd doing the same requests and update on the
// same baked mesh.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_bake_settings.h"
#include "platform/nav/nav_baker.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_walkable.h"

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

void BM_Chase100_Ours(benchmark::State& state) {
  sd::Engine engine;
  auto* nav = engine.AddSystem(std::make_unique<sd::NavSystem>());
  nav->AddData(Mesh());
  std::vector<sd::NavMeshAgent*> agents;
  for (int i = 0; i < kAgents; ++i) {
    auto* o = sd::GameObject::Create("agent");
    o->transform().SetPosition(Start(i));
    auto* a = o->AddComponent<sd::NavMeshAgent>();
    a->speed = 5;
    agents.push_back(a);
  }
  int frame = 0;
  auto once = [&] {
    sd::Vector3 target = Target(frame++);
    for (auto* a : agents) a->SetDestination(target);
    nav->OnAgents(kDt);
  };
  for (int i = 0; i < 40; ++i) once();
  bench::AllocCounter allocs;
  for (auto _ : state) once();
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  benchmark::DoNotOptimize(agents[0]->transform().position());
}
BENCHMARK(BM_Chase100_Ours);

void BM_Chase100_RawDetourCrowd(benchmark::State& state) {
  const uint8_t* tile;
  size_t size;
  sd::navmesh_file::Unwrap(*Mesh().bytes, tile, size, nullptr);
  auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  std::memcpy(copy, tile, size);
  dtNavMesh* mesh = dtAllocNavMesh();
  mesh->init(copy, static_cast<int>(size), DT_TILE_FREE_DATA);
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh, 2048);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, 0.5f, mesh);  // ours has grown to 128 by the time 100 agents are in
  dtObstacleAvoidanceParams op = *crowd->getObstacleAvoidanceParams(0);
  op.velBias = 0.5f;
  op.adaptiveDivs = 5;
  op.adaptiveRings = 2;
  op.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &op);
  dtQueryFilter filter;
  const float ext[3] = {4, 8, 4};
  std::vector<int> ids;
  for (int i = 0; i < kAgents; ++i) {
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2;
    p.maxAcceleration = 8;
    p.maxSpeed = 5;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    sd::Vector3 s = Start(i);
    float c[3] = {s.x, s.y, s.z}, near[3];
    dtPolyRef ref;
    query->findNearestPoly(c, ext, &filter, &ref, near);
    ids.push_back(crowd->addAgent(near, &p));
  }
  std::vector<float> positions(kAgents * 3);
  int frame = 0;
  auto once = [&] {
    sd::Vector3 t = Target(frame++);
    float c[3] = {t.x, t.y, t.z};
    for (int id : ids) {
      float near[3];
      dtPolyRef ref;
      query->findNearestPoly(c, ext, &filter, &ref, near);
      crowd->requestMoveTarget(id, ref, near);
    }
    crowd->update(kDt, nullptr);
    for (int i = 0; i < kAgents; ++i) dtVcopy(&positions[i * 3], crowd->getAgent(ids[i])->npos);
  };
  for (int i = 0; i < 40; ++i) once();
  for (auto _ : state) once();
  benchmark::DoNotOptimize(positions.data());
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}
BENCHMARK(BM_Chase100_RawDetourCrowd);

}  // namespace
