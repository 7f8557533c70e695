// 60 guards of the shipped template chasing the runner on art level 1's baked surface, one
// frame per iteration. The guards' frame (their state machines, which set a new destination
// every frame, then the navigation step) and the whole engine frame with their animators,
// beside raw DetourCrowd doing the same requests and update for 60 agents of the same shape.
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
#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "flow/game_tack_manager.h"
#include "platform/anim/anim_system.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_baker.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "player/charactor_controller.h"
#include "raw_crowd.h"

namespace {

constexpr int kGuards = 60;
constexpr float kDt = 1.0f / 40;
constexpr float kRunspeed = 6, kRadius = 0.4f, kHeight = 1.9f, kAcceleration = 16;

sd::EngineOptions Options() {
  sd::EngineOptions o;
  o.contentDir = STARDASH_CONTENT_DIR;
  o.noRender = true;
  o.mute = true;
  return o;
}

// Art level 1's walkable surface, baked once from its template.
const sd::NavMeshData& Mesh() {
  static const sd::NavMeshData data = [] {
    sd::Engine engine(Options());
    auto proto = sd::Resources::LoadPrototype("GameLv/NewGameLv_1");
    if (!proto.ok()) std::abort();
    sd::NavBakeResult r = sd::BakeNavMesh(*proto.value);
    if (!r.ok()) std::abort();
    return r.data;
  }();
  return data;
}

sd::Vector3 Start(int i) { return {float(i % 6) * 2 - 5, 0, float(i / 6) * 6 + 4}; }
// The runner circles the middle of the course, a little slower than the guards run.
sd::Vector3 RunnerAt(int frame) {
  float t = float(frame) * kDt * 0.4f;
  return {std::sin(t) * 4, 0, 34 + std::cos(t) * 20};
}
sd::Vector3 RunnerForward(int frame) {
  float t = float(frame) * kDt * 0.4f;
  return sd::Vector3{std::cos(t), 0, -std::sin(t) * 5}.normalized();
}

struct GuardLevel {
  sd::Engine engine{Options()};
  sd::NavSystem* nav = engine.AddSystem(std::make_unique<sd::NavSystem>());
  GameTackManager* level = nullptr;
  CharactorController* runner = nullptr;
  std::vector<EnemyAi*> guards;
  int frame = 0;

  explicit GuardLevel(bool animate) {
    if (animate) engine.AddSystem(std::make_unique<sd::AnimSystem>(&engine.world()));
    nav->AddData(Mesh());
    auto* tack = sd::GameObject::Create("GameTack");
    tack->SetActive(false);
    level = tack->AddComponent<GameTackManager>();
    auto* runnerObj = sd::GameObject::Create("Runner");
    runnerObj->SetActive(false);
    runner = runnerObj->AddComponent<CharactorController>();
    runnerObj->SetActive(true);
    level->settings.m_kCharacterController = runner;
    tack->SetActive(true);
    level->SetGameState(GameStatues::PLAY);
    for (int g = 0; g < kGuards / 10; ++g) {
      auto* groupObj = sd::GameObject::Create("Group");
      groupObj->SetActive(false);
      auto* group = groupObj->AddComponent<EnemyGroup>();
      group->settings.m_groupType = GroupEnemyActionType::ACTION;
      group->settings.m_iRoadId = 1;
      group->settings.m_fAttackDistance = 0;  // they keep chasing: no attack ends the measurement
      for (int i = 0; i < 10; ++i) {
        sd::GameObject* o = sd::Resources::Instantiate("Enemy/Guard", groupObj);
        if (!o) std::abort();
        o->transform().SetPosition(Start(g * 10 + i));
        auto* ai = o->GetComponent<EnemyAi>();
        group->settings.m_kEnemyList.push_back(ai);
        guards.push_back(ai);
      }
      groupObj->SetActive(true);
      for (auto& e : group->settings.m_kEnemyList) e->OnReset();
    }
    for (int i = 0; i < 80; ++i) Frame();  // everyone on the mesh and running
  }
  void Move() {
    runner->transform().SetPosition(RunnerAt(frame));
    runner->transform().SetRotation(sd::Quaternion::LookRotation(RunnerForward(frame)));
    ++frame;
  }
  void Frame() {
    Move();
    engine.Step(kDt);
  }
  // Only what the guards cost: their updates and the navigation step.
  void GuardsOnly() {
    Move();
    for (EnemyAi* g : guards) g->Update();
    nav->OnAgents(kDt);
  }
};

void Report(benchmark::State& state, const bench::AllocCounter& allocs, const GuardLevel& l) {
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  int chasing = 0;
  for (const EnemyAi* g : l.guards) chasing += g->state().m_kCurrentAction == EnemyActionType::CHASE;
  state.counters["chasing"] = chasing;
}

void BM_Guards60_StateMachinesAndNavigation(benchmark::State& state) {
  GuardLevel l(false);
  bench::AllocCounter allocs;
  for (auto _ : state) l.GuardsOnly();
  Report(state, allocs, l);
}
BENCHMARK(BM_Guards60_StateMachinesAndNavigation);

void BM_Guards60_EngineFrameWithAnimators(benchmark::State& state) {
  GuardLevel l(true);
  bench::AllocCounter allocs;
  for (auto _ : state) l.Frame();
  Report(state, allocs, l);
}
BENCHMARK(BM_Guards60_EngineFrameWithAnimators);

void BM_Guards60_RawDetourCrowd(benchmark::State& state) {
  const sd::navmesh_file::Payload tile = sd::navmesh_file::Unwrap(*Mesh().bytes).value;
  const size_t size = tile.size;
  auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  std::memcpy(copy, tile.data, size);
  dtNavMesh* mesh = dtAllocNavMesh();
  mesh->init(copy, static_cast<int>(size), DT_TILE_FREE_DATA);
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh, 2048);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(128, kRadius, mesh);  // ours doubles its 64 once the 60 are in
  bench::SetOurAvoidance(*crowd);
  dtQueryFilter filter;
  const float ext[3] = {4, 8, 4};
  std::vector<int> ids;
  for (int i = 0; i < kGuards; ++i) {
    ids.push_back(
        bench::AddRawAgent(*crowd, *query, filter, ext, Start(i), {kRadius, kHeight, kAcceleration, kRunspeed}));
  }
  std::vector<float> positions(kGuards * 3);
  int frame = 0;
  auto once = [&] {
    sd::Vector3 r = RunnerAt(frame), f = RunnerForward(frame);
    ++frame;
    for (int id : ids) {
      // The same lead ahead of the runner as the guards draw.
      sd::Vector3 t = r + f * sd::Random::Range(0.5f, 2.0f);
      float c[3] = {t.x, t.y, t.z}, near[3];
      dtPolyRef ref;
      query->findNearestPoly(c, ext, &filter, &ref, near);
      crowd->requestMoveTarget(id, ref, near);
    }
    crowd->update(kDt, nullptr);
    for (int i = 0; i < kGuards; ++i) dtVcopy(&positions[i * 3], crowd->getAgent(ids[i])->npos);
  };
  for (int i = 0; i < 80; ++i) once();
  for (auto _ : state) once();
  benchmark::DoNotOptimize(positions.data());
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}
BENCHMARK(BM_Guards60_RawDetourCrowd);

}  // namespace
