// The whole game's frame and level load, as the player gets them: the shipped play scene on
// art level 1 with every system the program makes, the runner steered by a finger on the
// joystick, and 30 more guards of the shipped template chasing it beside the level's own.
// Beside each, the raw libraries doing the same work without the engine: DetourCrowd moving
// the same agents towards the runner and Bullet colliding the same bodies against the same
// level; for the load, the same files read, parsed and handed to Detour and Bullet.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh_data.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_system.h"
#include "player/charactor_controller.h"
#include "raw_crowd.h"

namespace {

constexpr float kDt = 1.0f / 40;
constexpr int kExtraGuards = 30, kGuardsPerGroup = 10;
constexpr float kRunspeed = 6, kRadius = 0.4f, kHeight = 1.9f, kAcceleration = 16;
// The runner is put back to the start this far along: the first road of art level 1, with its
// oil, crates, pickups and two of its groups, before the jump over the gap. Play never ends.
constexpr float kLoopLength = 27;

std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A data folder of its own for the stored settings, gone with the run.
struct ScratchData {
  std::filesystem::path dir;
  std::string previous = sd::DataDir();
  ScratchData() {
    std::string templ = (std::filesystem::temp_directory_path() / "stardash-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) std::abort();
    dir = templ;
    sd::SetDataDir(dir.string());
    if (!sd::StoredSettings::Open(dir.string()).ok()) std::abort();
  }
  ~ScratchData() {
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
    sd::SetDataDir(previous);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The play scene in play, as the program runs it; `render` draws every frame at 720 x 1280
// offscreen and waits for the drawing.
struct PlayLevel {
  ScratchData data;
  std::unique_ptr<sd::Engine> engine;
  bool render;
  GameTackManager* level = nullptr;
  CharactorController* runner = nullptr;
  std::vector<EnemyAi*> guards;
  sd::Vector3 start;
  int frame = 0;

  explicit PlayLevel(bool draw) : render(draw) {
    sd::EngineOptions o;
    o.contentDir = STARDASH_CONTENT_DIR;
    o.noRender = !draw;
    o.headless = true;
    o.mute = true;
    o.dataDir = data.dir.string();
    o.windowWidth = 720;
    o.windowHeight = 1280;
    engine = std::make_unique<sd::Engine>(o);
    sd::SystemRegistry::CreateAll(*engine);
    if (sd::Status loaded = engine->LoadSceneNow("PlayScene"); !loaded.ok()) {
      std::fprintf(stderr, "PlayScene: %s\n", loaded.error.c_str());
      std::abort();
    }
    level = GameTackManager::Instance();
    Run(3);  // the run-in and the level-start clip
    level->GameStart();
    runner = level->GetMainPlayer();
    start = level->m_kLevelData->m_kStartTra->transform().position();
    AddGuards();
    sd::Input::InjectTouch(0, sd::TouchPhase::Began, {360, 300});
    Run(5);  // everyone on the mesh and chasing; animations, pools and buffers at their size
  }
  ~PlayLevel() { engine.reset(); }

  void AddGuards() {
    sd::GameObject* levelObj = &level->m_kLevelData->gameObject();
    std::vector<EnemyGroup*> groups;
    levelObj->GetComponentsInChildren<EnemyGroup>(groups);
    for (EnemyGroup* g : groups) {
      g->m_fAttackDistance = 0;  // they keep chasing: no grab ends the level
      for (auto& e : g->m_kEnemyList)
        if (EnemyAi* ai = e.get()) guards.push_back(ai);
    }
    for (int g = 0; g < kExtraGuards / kGuardsPerGroup; ++g) {
      auto* groupObj = sd::GameObject::Create("BenchGroup", levelObj);
      groupObj->SetActive(false);
      auto* group = groupObj->AddComponent<EnemyGroup>();
      group->m_groupType = GroupEnemyActionType::ACTION;
      group->m_iRoadId = runner->roadId();
      group->m_fAttackDistance = 0;
      for (int i = 0; i < kGuardsPerGroup; ++i) {
        sd::GameObject* o = sd::Resources::Instantiate("Enemy/Guard", groupObj);
        if (!o) std::abort();
        int n = g * kGuardsPerGroup + i;
        o->transform().SetPosition(start + sd::Vector3{float(n % 6) * 2 - 5, 0, float(n / 6) * 6 + 4});
        auto* ai = o->GetComponent<EnemyAi>();
        group->m_kEnemyList.push_back(ai);
        guards.push_back(ai);
      }
      groupObj->SetActive(true);
      for (auto& e : group->m_kEnemyList) e->OnReset();
    }
  }

  // A finger weaving left and right while pushing forward, through the real input path.
  void Frame() {
    float x = 360 + 70 * std::sin(float(frame++) * 0.05f);
    sd::Input::InjectTouch(0, sd::TouchPhase::Moved, {x, 410});
    engine->Step(kDt);
    if (render) glFinish();
    if (runner->transform().position().z > start.z + kLoopLength) runner->transform().SetPosition(start);
  }
  void Run(float seconds) {
    for (int i = 0, n = int(seconds / kDt + 0.5f); i < n; ++i) {
      if (frame > 0) {
        Frame();
      } else {
        engine->Step(kDt);
      }
    }
  }
  int Chasing() const {
    int n = 0;
    for (const EnemyAi* g : guards) n += g->m_kCurrentAction == EnemyActionType::CHASE;
    return n;
  }
};

void Counters(benchmark::State& state, const bench::AllocCounter& allocs, const PlayLevel& l) {
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  state.counters["guards"] = double(l.guards.size());
  state.counters["chasing"] = l.Chasing();
  state.counters["status_play"] = l.level->GetGameState() == GameStatues::PLAY;
}

void BM_PlayFrame_Ours(benchmark::State& state) {
  PlayLevel l(false);
  bench::AllocCounter allocs;
  for (auto _ : state) l.Frame();
  Counters(state, allocs, l);
}
BENCHMARK(BM_PlayFrame_Ours)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame_Rendered720x1280(benchmark::State& state) {
  PlayLevel l(true);
  bench::AllocCounter allocs;
  for (auto _ : state) l.Frame();
  Counters(state, allocs, l);
}
BENCHMARK(BM_PlayFrame_Rendered720x1280)->Unit(benchmark::kMillisecond);

// The same crowd and the same collision work with the raw libraries: the level's colliders
// copied into a plain Bullet world, every moving collider following its agent (or the
// runner, swept forward along the course), the broadphase and the narrow phase run.
struct RawLevel {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  struct Follower {
    btCollisionObject* object;
    btVector3 offset;
  };
  std::vector<std::vector<Follower>> agentBodies;  // per agent
  btCollisionObject* runnerBody = nullptr;
  btCapsuleShape runnerShape{0.45f, 0.9f};
  std::unique_ptr<btCollisionObject> runnerObject;

  std::vector<uint8_t> meshFile;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<int> ids;
  btVector3 runner, start;
  float loopZ;
  int frame = 0;

  static btCollisionShape* Clone(const btCollisionShape* s) {
    switch (s->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        return new btBoxShape(static_cast<const btBoxShape*>(s)->getHalfExtentsWithoutMargin());
      case SPHERE_SHAPE_PROXYTYPE:
        return new btSphereShape(static_cast<const btSphereShape*>(s)->getRadius());
      case CAPSULE_SHAPE_PROXYTYPE: {
        auto* c = static_cast<const btCapsuleShape*>(s);
        return new btCapsuleShape(c->getRadius(), 2 * c->getHalfHeight());
      }
      default:
        return new btSphereShape(0.5f);
    }
  }

  explicit RawLevel(PlayLevel& ours) {
    btCollisionWorld& src = sd::PhysicsSystem::Current()->bullet().world();
    std::vector<std::pair<const btCollisionObject*, btCollisionObject*>> moving;
    for (int i = 0; i < src.getNumCollisionObjects(); ++i) {
      const btCollisionObject* o = src.getCollisionObjectArray()[i];
      const sd::ColliderBody* b = sd::BodyOf(o);
      if (b && b->isMover) continue;  // the runner's capsule is swept below
      shapes.emplace_back(Clone(o->getCollisionShape()));
      auto copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(shapes.back().get());
      copy->setWorldTransform(o->getWorldTransform());
      copy->setCollisionFlags(o->getCollisionFlags());
      world.addCollisionObject(copy.get());
      if (b && b->moving) moving.push_back({o, copy.get()});
      objects.push_back(std::move(copy));
    }
    world.setForceUpdateAllAabbs(false);
    runnerObject = std::make_unique<btCollisionObject>();
    runnerObject->setCollisionShape(&runnerShape);
    runnerBody = runnerObject.get();
    world.addCollisionObject(runnerBody);

    start = sd::ToBt(ours.start);
    loopZ = ours.start.z + kLoopLength;
    runner = sd::ToBt(ours.runner->transform().position());
    auto file = ours.level->m_kLevelData->m_NavMesh.Load();
    if (!file.ok()) std::abort();
    meshFile = *file.value;
    sd::navmesh_file::Payload tile = sd::navmesh_file::Unwrap(meshFile).value;
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size, DT_ALLOC_PERM));
    std::memcpy(copy, tile.data, tile.size);
    mesh = dtAllocNavMesh();
    mesh->init(copy, int(tile.size), DT_TILE_FREE_DATA);
    query = dtAllocNavMeshQuery();
    query->init(mesh, 2048);
    crowd = dtAllocCrowd();
    crowd->init(128, kRadius, mesh);
    bench::SetOurAvoidance(*crowd);
    const float ext[3] = {4, 8, 4};
    // One agent where each guard stands, carrying the copies of that guard's colliders.
    for (EnemyAi* g : ours.guards) {
      sd::Vector3 at = g->transform().position();
      ids.push_back(bench::AddRawAgent(*crowd, *query, filter, ext, at, {kRadius, kHeight, kAcceleration, kRunspeed}));
      std::vector<Follower> bodies;
      for (auto& [o, c] : moving) {
        const sd::GameObject* owner = &sd::BodyOf(o)->owner->gameObject();
        while (owner && owner != &g->gameObject()) owner = owner->parent();
        if (owner) bodies.push_back({c, o->getWorldTransform().getOrigin() - sd::ToBt(at)});
      }
      agentBodies.push_back(std::move(bodies));
    }
    for (int i = 0; i < 200; ++i) Frame();
  }
  ~RawLevel() {
    for (auto& o : objects) world.removeCollisionObject(o.get());
    world.removeCollisionObject(runnerBody);
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    SweepCallback(const btVector3& a, const btVector3& b, const btCollisionObject* me)
        : ClosestConvexResultCallback(a, b), self(me) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
      auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
      return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
             ClosestConvexResultCallback::needsCollision(p);
    }
  };

  void Frame() {
    // The runner: a swept move forward and across, as the mover does (one sweep a frame).
    float t = float(frame++) * 0.05f;
    btVector3 step(0.6f * std::sin(t) * kRunspeed * kDt, 0, kRunspeed * kDt);
    btTransform from(btQuaternion::getIdentity(), runner + btVector3(0, 0.9f, 0));
    btTransform to(btQuaternion::getIdentity(), runner + step + btVector3(0, 0.9f, 0));
    SweepCallback sweep(from.getOrigin(), to.getOrigin(), runnerBody);
    world.convexSweepTest(&runnerShape, from, to, sweep);
    runner += sweep.hasHit() ? step * (sweep.m_closestHitFraction * 0.9f) : step;
    if (runner.z() > loopZ) runner = start;
    runnerBody->setWorldTransform(btTransform(btQuaternion::getIdentity(), runner + btVector3(0, 0.9f, 0)));
    world.updateSingleAabb(runnerBody);

    // The guards: a new target ahead of the runner every frame, then the crowd step.
    const float ext[3] = {4, 8, 4};
    for (int id : ids) {
      btVector3 lead = runner + btVector3(0, 0, sd::Random::Range(0.5f, 2.0f));
      float c[3] = {lead.x(), lead.y(), lead.z()}, near[3];
      dtPolyRef ref;
      query->findNearestPoly(c, ext, &filter, &ref, near);
      crowd->requestMoveTarget(id, ref, near);
    }
    crowd->update(kDt, nullptr);
    for (size_t i = 0; i < ids.size(); ++i) {
      const float* p = crowd->getAgent(ids[i])->npos;
      for (Follower& f : agentBodies[i]) {
        btTransform tr = f.object->getWorldTransform();
        tr.setOrigin(btVector3(p[0], p[1], p[2]) + f.offset);
        f.object->setWorldTransform(tr);
        world.updateSingleAabb(f.object);
      }
    }
    broadphase.calculateOverlappingPairs(&dispatcher);
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);
  }
};

void BM_PlayFrame_RawCrowdAndBullet(benchmark::State& state) {
  PlayLevel ours(false);  // the level the raw side copies; it stands still meanwhile
  RawLevel raw(ours);
  for (auto _ : state) raw.Frame();
  state.counters["guards"] = double(raw.ids.size());
  state.counters["colliders"] = double(raw.objects.size() + 1);
  state.counters["overlapping_pairs"] = double(raw.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}
BENCHMARK(BM_PlayFrame_RawCrowdAndBullet)->Unit(benchmark::kMicrosecond);

// A level change as the game makes one: the old level destroyed, its resources unloaded,
// the template read and instantiated, its navigation mesh loaded, the level reset.
void BM_LevelLoad_Ours(benchmark::State& state) {
  PlayLevel l(false);
  for (auto _ : state) {
    l.level->InitGameData();
    l.level->InitGameScene();
    l.engine->Step(kDt);  // destroyed objects go, the new colliders enter the world
  }
  auto count = [](auto& self, const sd::GameObject& o) -> size_t {
    size_t n = 1;
    for (auto& c : o.children()) n += self(self, *c);
    return n;
  };
  state.counters["objects"] = double(l.level->m_kLevelData ? count(count, l.level->m_kLevelData->gameObject()) : 0);
}
BENCHMARK(BM_LevelLoad_Ours)->Unit(benchmark::kMillisecond);

// The same files read and parsed, the same mesh handed to Detour, the same number of
// shapes put into a fresh Bullet world.
void BM_LevelLoad_RawLibraries(benchmark::State& state) {
  size_t colliders = 0;
  std::string templ, meshPath;
  {
    PlayLevel l(false);
    colliders = sd::PhysicsSystem::Current()->bullet().world().getCollisionObjectArray().size();
    templ = *sd::Resources::ContentPath("resources/GameLv/NewGameLv_1.json");
    meshPath = l.level->m_kLevelData->m_NavMesh.FilePath();
  }
  for (auto _ : state) {
    nlohmann::json j = nlohmann::json::parse(Slurp(templ));
    benchmark::DoNotOptimize(j.size());
    std::string file = Slurp(meshPath);
    std::vector<uint8_t> bytes(file.begin(), file.end());
    sd::navmesh_file::Payload tile = sd::navmesh_file::Unwrap(bytes).value;
    auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size, DT_ALLOC_PERM));
    std::memcpy(copy, tile.data, tile.size);
    dtNavMesh* mesh = dtAllocNavMesh();
    mesh->init(copy, int(tile.size), DT_TILE_FREE_DATA);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh, 2048);
    {
      btDefaultCollisionConfiguration config;
      btCollisionDispatcher dispatcher(&config);
      btDbvtBroadphase broadphase;
      btCollisionWorld world(&dispatcher, &broadphase, &config);
      std::vector<std::unique_ptr<btBoxShape>> shapes;
      std::vector<std::unique_ptr<btCollisionObject>> objects;
      for (size_t i = 0; i < colliders; ++i) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 1)));
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shapes.back().get());
        objects.back()->getWorldTransform().setOrigin(btVector3(float(i % 10), 0, float(i / 10)));
        world.addCollisionObject(objects.back().get());
      }
      world.updateAabbs();
      for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
  state.counters["colliders"] = double(colliders);
}
BENCHMARK(BM_LevelLoad_RawLibraries)->Unit(benchmark::kMillisecond);

}  // namespace
