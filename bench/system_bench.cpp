// The whole game's frame and level load, as the player gets them: the shipped play scene on
// art level 1 with every system the program makes, the runner steered by a finger on the
// joystick, and guards of the shipped template chasing it beside the level's own, 10 to 240
// in all. Beside each, the raw libraries doing the same work without the engine: DetourCrowd
// moving agents of the same parameters towards the runner under the same rules and Bullet
// colliding the same bodies against the same level; for the load, the same files read,
// parsed and handed to Detour and Bullet.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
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
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/character_mover.h"
#include "player/charactor_controller.h"
#include "raw_crowd.h"

namespace {

constexpr float kDt = 1.0f / 40;
constexpr int kGuardsPerGroup = 10;
// Guards in all (the level's own 6 among them) in the scaling runs; the drawn frame has 36.
constexpr int kGuardCounts[] = {10, 30, 60, 120, 240};
constexpr int kDrawnGuards = 36;
// Frames of our runner's path the raw side replays: a few times round the loop.
constexpr int kTrackFrames = 1200;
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

// Our navigation mesh file's tile handed to Detour as the raw libraries take it: the mesh
// owns its copy of the tile, the query searches it with our node pool's size.
void OpenRawMesh(const std::vector<uint8_t>& file, dtNavMesh*& mesh, dtNavMeshQuery*& query) {
  auto unwrapped = sd::navmesh_file::Unwrap(file);
  if (!unwrapped.ok()) std::abort();
  const sd::navmesh_file::Payload tile = unwrapped.value;
  auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size, DT_ALLOC_PERM));
  std::memcpy(copy, tile.data, tile.size);
  mesh = dtAllocNavMesh();
  if (dtStatusFailed(mesh->init(copy, int(tile.size), DT_TILE_FREE_DATA))) std::abort();
  query = dtAllocNavMeshQuery();
  if (dtStatusFailed(query->init(mesh, 2048))) std::abort();
}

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

  PlayLevel(bool draw, int guardCount) : render(draw) {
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
    start = level->state().m_kLevelData->m_kStartTra->transform().position();
    AddGuards(guardCount);
    sd::Input::InjectTouch(0, sd::TouchPhase::Began, {360, 300});
    Run(10);  // everyone on the mesh and chasing; twice round the loop, so the pools (the oil's footprints) are full
  }
  ~PlayLevel() { engine.reset(); }

  void AddGuards(int total) {
    sd::GameObject* levelObj = &level->state().m_kLevelData->gameObject();
    std::vector<EnemyGroup*> groups;
    levelObj->GetComponentsInChildren<EnemyGroup>(groups);
    for (EnemyGroup* g : groups) {
      g->settings.m_fAttackDistance = 0;  // they keep chasing: no grab ends the level
      for (auto& e : g->settings.m_kEnemyList)
        if (EnemyAi* ai = e.get()) guards.push_back(ai);
    }
    int extra = std::max(0, total - int(guards.size()));
    for (int g = 0; g * kGuardsPerGroup < extra; ++g) {
      auto* groupObj = sd::GameObject::Create("BenchGroup", levelObj);
      groupObj->SetActive(false);
      auto* group = groupObj->AddComponent<EnemyGroup>();
      group->settings.m_groupType = GroupEnemyActionType::ACTION;
      group->settings.m_iRoadId = runner->roadId();
      group->settings.m_fAttackDistance = 0;
      for (int i = 0; i < kGuardsPerGroup && g * kGuardsPerGroup + i < extra; ++i) {
        sd::GameObject* o = sd::Resources::Instantiate("Enemy/Guard", groupObj);
        if (!o) std::abort();
        int n = g * kGuardsPerGroup + i;
        // Rows across the first road, all on its mesh: 240 guards fill it to the gap.
        o->transform().SetPosition(start + sd::Vector3{float(n % 10) - 4.5f, 0, float(n / 10) + 3});
        auto* ai = o->GetComponent<EnemyAi>();
        group->settings.m_kEnemyList.push_back(ai);
        guards.push_back(ai);
      }
      groupObj->SetActive(true);
      for (auto& e : group->settings.m_kEnemyList) e->OnReset();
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
    for (const EnemyAi* g : guards) n += g->state().m_kCurrentAction == EnemyActionType::CHASE;
    return n;
  }
};

void Counters(benchmark::State& state, const bench::AllocCounter& allocs, const PlayLevel& l) {
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  state.counters["guards"] = double(l.guards.size());
  state.counters["chasing"] = l.Chasing();
  state.counters["status_play"] = l.level->GetGameState() == GameStatues::PLAY;
}

void PlayFrameOurs(benchmark::State& state, int guards) {
  PlayLevel l(false, guards);
  bench::AllocCounter allocs;
  for (auto _ : state) l.Frame();
  Counters(state, allocs, l);
}

void BM_PlayFrame_Rendered720x1280(benchmark::State& state) {
  PlayLevel l(true, kDrawnGuards);
  bench::AllocCounter allocs;
  for (auto _ : state) l.Frame();
  Counters(state, allocs, l);
}
BENCHMARK(BM_PlayFrame_Rendered720x1280)->Unit(benchmark::kMillisecond);

// The same crowd and the same collision work with the raw libraries: the level's colliders
// copied into a plain Bullet world, every moving collider following its agent, the runner's
// capsule moved along the path our runner took, frame by frame, with the sweeps the mover
// makes, the broadphase and the narrow phase run. The agents start where our guards stand,
// take each guard's own parameters as it chases, are aimed the way a chasing guard aims
// every frame (a random lead ahead of the runner) and stop on arrival as ours do, so the
// crowd meets the same crowding as ours.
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
  std::unique_ptr<btConvexShape> runnerShape;
  std::unique_ptr<btCollisionObject> runnerObject;
  btCollisionObject* runnerBody = nullptr;
  float stepOffset = 0, skin = 0, centerY = 0;
  struct RunnerPose {
    btVector3 at, forward;
  };
  std::vector<RunnerPose> track;  // our runner, one pose a frame

  std::vector<uint8_t> meshFile;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  std::vector<int> ids;
  std::vector<float> stopAt;  // per agent: the game's arrival distance
  std::vector<EnemyAi*> copied;  // per agent, while the path is taken down
  std::vector<uint8_t> chased;   // per frame of the path, per agent: its guard chased
  btVector3 runner;
  size_t frame = 0;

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
      if (b && b->isMover) {  // the runner's capsule, moved below
        runnerShape.reset(static_cast<btConvexShape*>(Clone(o->getCollisionShape())));
        continue;
      }
      shapes.emplace_back(Clone(o->getCollisionShape()));
      auto copy = std::make_unique<btCollisionObject>();
      copy->setCollisionShape(shapes.back().get());
      copy->setWorldTransform(o->getWorldTransform());
      copy->setCollisionFlags(o->getCollisionFlags());
      world.addCollisionObject(copy.get());
      if (b && b->moving) moving.push_back({o, copy.get()});
      objects.push_back(std::move(copy));
    }
    if (!runnerShape) std::abort();
    world.setForceUpdateAllAabbs(false);
    runnerObject = std::make_unique<btCollisionObject>();
    runnerObject->setCollisionShape(runnerShape.get());
    runnerBody = runnerObject.get();
    world.addCollisionObject(runnerBody);
    auto* mover = ours.runner->gameObject().GetComponent<sd::CharacterMover>();
    if (!mover) std::abort();
    stepOffset = mover->stepOffset;
    skin = mover->skinWidth;
    centerY = mover->center.y;

    runner = sd::ToBt(ours.runner->transform().position());
    auto file = ours.level->state().m_kLevelData->m_NavMesh.Load();
    if (!file.ok()) std::abort();
    meshFile = *file.value;
    OpenRawMesh(meshFile, mesh, query);
    // The crowd as big and as wide as ours grows for these agents.
    int capacity = 64;
    float maxRadius = 0.5f;
    for (EnemyAi* g : ours.guards) maxRadius = std::max(maxRadius, g->gameObject().GetComponent<sd::NavMeshAgent>()->radius);
    while (capacity < int(ours.guards.size())) capacity *= 2;
    crowd = dtAllocCrowd();
    crowd->init(capacity, maxRadius, mesh);
    bench::SetOurAvoidance(*crowd);
    const float ext[3] = {4, 8, 4};
    // One agent where each guard of our crowd stands, carrying the copies of that guard's
    // colliders; in each frame those whose guard chased in it are aimed, the others keep
    // their way.
    for (EnemyAi* g : ours.guards) {
      const sd::NavMeshAgent* a = g->gameObject().GetComponent<sd::NavMeshAgent>();
      if (!a->isActiveAndEnabled()) continue;
      copied.push_back(g);
      sd::Vector3 at = g->transform().position();
      ids.push_back(bench::AddRawAgent(*crowd, *query, filter, ext, at - sd::Vector3{0, a->baseOffset, 0},
                                       {a->radius, a->height, a->acceleration, a->speed}));
      stopAt.push_back(std::max(a->stoppingDistance, 0.05f));
      std::vector<Follower> bodies;
      for (auto& [o, c] : moving) {
        const sd::GameObject* owner = &sd::BodyOf(o)->owner->gameObject();
        while (owner && owner != &g->gameObject()) owner = owner->parent();
        if (owner) bodies.push_back({c, o->getWorldTransform().getOrigin() - sd::ToBt(at)});
      }
      agentBodies.push_back(std::move(bodies));
    }
    // Our side plays on while its runner's path is taken down; the raw side starts from the
    // same moment, then goes round the path again.
    for (int i = 0; i < kTrackFrames; ++i) {
      ours.Frame();
      track.push_back({sd::ToBt(ours.runner->transform().position()), sd::ToBt(ours.runner->transform().forward())});
      for (EnemyAi* g : copied) chased.push_back(g->state().m_kCurrentAction == EnemyActionType::CHASE);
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

  // What blocks the runner: solid colliders other than itself.
  static bool Solid(const btBroadphaseProxy* p, const btCollisionObject* self) {
    auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    SweepCallback(const btVector3& a, const btVector3& b, const btCollisionObject* me)
        : ClosestConvexResultCallback(a, b), self(me) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
      return Solid(p, self) && ClosestConvexResultCallback::needsCollision(p);
    }
  };
  struct PushOut : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    explicit PushOut(const btCollisionObject* me) : self(me) {}
    bool needsCollision(btBroadphaseProxy* p) const override {
      return Solid(p, self) && ContactResultCallback::needsCollision(p);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      float depth = -cp.getDistance();
      if (depth > 1e-4f) push += (w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * depth;
      return 0;
    }
  };
  // The capsule's centre swept by `by`; returns how far along it got (1 when nothing hit).
  float Sweep(const btVector3& from, const btVector3& by) {
    btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + by);
    SweepCallback cb(a.getOrigin(), b.getOrigin(), runnerBody);
    world.convexSweepTest(runnerShape.get(), a, b, cb);
    return cb.hasHit() ? cb.m_closestHitFraction : 1;
  }

  void Frame() {
    // The runner as the mover moves it once a frame: out of what it stands in, up by the
    // step, across, down again.
    const size_t at = frame++ % track.size();
    const RunnerPose& pose = track[at];
    btVector3 across = pose.at - runner;
    btVector3 c = runner + btVector3(0, centerY, 0);
    runnerBody->setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    PushOut out(runnerBody);
    world.contactTest(runnerBody, out);
    c += out.push;
    btVector3 up(0, stepOffset + skin, 0);
    c += up * (Sweep(c, up) * 0.9f);
    if (across.length2() < 1) c += across * Sweep(c, across);  // not the jump back to the start
    c -= up * (Sweep(c, -up) * 0.9f);
    // Where ours went, whatever the sweeps found: the guards chase the same runner.
    runner = pose.at;
    runnerBody->setWorldTransform(btTransform(btQuaternion::getIdentity(), runner + btVector3(0, centerY, 0)));
    world.updateSingleAabb(runnerBody);

    // The guards: aimed a little ahead of the runner every frame, the crowd step, then
    // stopped where they arrived.
    const float ext[3] = {4, 8, 4};
    for (size_t i = 0; i < ids.size(); ++i) {
      if (!chased[at * ids.size() + i]) continue;
      const int id = ids[i];
      btVector3 lead = runner + pose.forward * sd::Random::Range(0.5f, 2.0f);
      float aim[3] = {lead.x(), lead.y(), lead.z()}, near[3];
      dtPolyRef ref;
      query->findNearestPoly(aim, ext, &filter, &ref, near);
      crowd->requestMoveTarget(id, ref, near);
    }
    crowd->update(kDt, nullptr);
    for (size_t i = 0; i < ids.size(); ++i) {
      dtCrowdAgent* ag = crowd->getEditableAgent(ids[i]);
      if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && Remaining(*ag) <= stopAt[i]) {
        crowd->resetMoveTarget(ids[i]);
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
      }
      const float* p = ag->npos;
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
  // Along the corners to the end of the path, as a game agent measures what is left.
  static float Remaining(const dtCrowdAgent& ag) {
    float d = 0;
    const float* prev = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
      d += dtVdist(prev, &ag.cornerVerts[i * 3]);
      prev = &ag.cornerVerts[i * 3];
    }
    if (!(ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)))
      d += dtVdist(prev, ag.corridor.getTarget());
    return d;
  }
};

void PlayFrameRaw(benchmark::State& state, int guards) {
  PlayLevel ours(false, guards);  // the level the raw side copies; it stands still meanwhile
  RawLevel raw(ours);
  for (auto _ : state) raw.Frame();
  state.counters["guards"] = double(raw.ids.size());
  state.counters["chasing"] = double(std::count(raw.chased.begin(), raw.chased.end(), 1)) / double(kTrackFrames);
  state.counters["colliders"] = double(raw.objects.size() + 1);
  state.counters["overlapping_pairs"] = double(raw.broadphase.getOverlappingPairCache()->getNumOverlappingPairs());
}

// Ours and raw side by side at each count, so that one run takes its pairs in turns.
[[maybe_unused]] const bool kPlayFramesRegistered = [] {
  for (int n : kGuardCounts) {
    benchmark::RegisterBenchmark(("BM_PlayFrame_Ours/" + std::to_string(n)).c_str(), PlayFrameOurs, n)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_PlayFrame_RawCrowdAndBullet/" + std::to_string(n)).c_str(), PlayFrameRaw, n)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// A level change as the game makes one: the old level destroyed, its resources unloaded,
// the template instantiated, its navigation mesh loaded, the level reset. Cold, the cached
// templates are dropped first, so the level's file and every template it names are read
// and parsed again; cached, the level manager's copy is instantiated.
void LevelLoadOurs(benchmark::State& state, bool cold) {
  PlayLevel l(false, 0);
  for (auto _ : state) {
    if (cold) sd::Resources::ClearCache();
    l.level->InitGameData();
    l.level->InitGameScene();
    l.engine->Step(kDt);  // destroyed objects go, the new colliders enter the world
  }
  auto count = [](auto& self, const sd::GameObject& o) -> size_t {
    size_t n = 1;
    for (auto& c : o.children()) n += self(self, *c);
    return n;
  };
  state.counters["objects"] =
      double(l.level->state().m_kLevelData ? count(count, l.level->state().m_kLevelData->gameObject()) : 0);
  state.counters["colliders"] = double(sd::PhysicsSystem::Current()->bullet().world().getNumCollisionObjects());
}

// The raw build of the same level: the template's JSON (and that of every template it
// names) turned into a plain tree of the same objects, each with its name, transform and
// a copy of its components' fields; a Bullet object of the right shape for every collider;
// the navigation mesh read into Detour with its query and crowd.
struct RawObject {
  std::string name;
  float trs[10] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
  RawObject* parent = nullptr;
  std::vector<std::unique_ptr<RawObject>> children;
  std::vector<std::pair<std::string, nlohmann::json>> components;
};
using RawTemplates = std::map<std::string, nlohmann::json>;

// `name` from the folder `resources` and every template it names, each once.
void ReadRawTemplate(const std::string& resources, const std::string& name, RawTemplates& out) {
  if (out.count(name)) return;
  nlohmann::json& j = out[name] = nlohmann::json::parse(Slurp(resources + "/" + name + ".json"));
  auto named = [&](auto& self, const nlohmann::json& o) -> void {
    if (auto t = o.find("template"); t != o.end()) ReadRawTemplate(resources, *t, out);
    if (auto c = o.find("children"); c != o.end())
      for (auto& child : *c) self(self, child);
  };
  named(named, j);
}

struct RawBuiltLevel {
  std::unique_ptr<RawObject> root;
  size_t objects = 0;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> bodies;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;

  RawBuiltLevel(const std::string& level, const RawTemplates& t, const std::string& meshPath) {
    root = Build(t.at(level), t, nullptr, {0, 0, 0}, {1, 1, 1});
    world.updateAabbs();
    std::string file = Slurp(meshPath);
    OpenRawMesh(std::vector<uint8_t>(file.begin(), file.end()), mesh, query);
    crowd = dtAllocCrowd();
    crowd->init(64, 0.5f, mesh);
  }
  ~RawBuiltLevel() {
    for (auto& b : bodies) world.removeCollisionObject(b.get());
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  static btVector3 Vec(const nlohmann::json& j, const char* key, btVector3 fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : btVector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  }

  // Templates first, then what the object itself says, as the game's loader reads them.
  std::unique_ptr<RawObject> Build(const nlohmann::json& j, const RawTemplates& t, RawObject* parent, btVector3 at,
                                   btVector3 scale) {
    std::unique_ptr<RawObject> o;
    if (auto it = j.find("template"); it != j.end())
      o = Build(t.at(*it), t, parent, at, scale);
    else
      o = std::make_unique<RawObject>(), ++objects;
    o->parent = parent;
    if (auto n = j.find("name"); n != j.end()) o->name = *n;
    if (auto tr = j.find("transform"); tr != j.end()) {
      btVector3 p = Vec(*tr, "position", {0, 0, 0}), e = Vec(*tr, "rotation", {0, 0, 0}), s = Vec(*tr, "scale", {1, 1, 1});
      btQuaternion q;
      q.setEulerZYX(e.z() * SIMD_RADS_PER_DEG, e.y() * SIMD_RADS_PER_DEG, e.x() * SIMD_RADS_PER_DEG);
      float v[10] = {p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), q.w(), s.x(), s.y(), s.z()};
      std::copy(v, v + 10, o->trs);
    }
    at += btVector3(o->trs[0], o->trs[1], o->trs[2]) * scale;
    scale *= btVector3(o->trs[7], o->trs[8], o->trs[9]);
    if (auto cs = j.find("components"); cs != j.end())
      for (const nlohmann::json& c : *cs) {
        const std::string& type = c.at("type").get_ref<const std::string&>();
        o->components.emplace_back(type, c);
        if (type == "BoxCollider")
          shapes.push_back(std::make_unique<btBoxShape>(Vec(c, "size", {1, 1, 1}) * scale * 0.5f));
        else if (type == "SphereCollider")
          shapes.push_back(std::make_unique<btSphereShape>(c.value("radius", 0.5f) * scale.x()));
        else if (type == "CapsuleCollider" || type == "CharacterMover")
          shapes.push_back(std::make_unique<btCapsuleShape>(c.value("radius", 0.5f), c.value("height", 2.0f)));
        else
          continue;
        bodies.push_back(std::make_unique<btCollisionObject>());
        bodies.back()->setCollisionShape(shapes.back().get());
        bodies.back()->getWorldTransform().setOrigin(at + Vec(c, "center", {0, 0, 0}) * scale);
        if (c.value("isTrigger", false)) bodies.back()->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(bodies.back().get());
      }
    if (auto ch = j.find("children"); ch != j.end())
      for (const nlohmann::json& c : *ch) o->children.push_back(Build(c, t, o.get(), at, scale));
    return o;
  }
};

void LevelLoadRaw(benchmark::State& state, bool cold) {
  std::string meshPath, resources;
  {
    PlayLevel l(false, 0);
    meshPath = l.level->state().m_kLevelData->m_NavMesh.FilePath();
    resources = sd::Resources::contentRoot() + "/resources";
  }
  const std::string level = "GameLv/NewGameLv_1";
  RawTemplates templates;
  ReadRawTemplate(resources, level, templates);
  auto built = std::make_unique<RawBuiltLevel>(level, templates, meshPath);
  for (auto _ : state) {
    built.reset();  // the old level goes first, as in the game
    if (cold) {
      templates.clear();
      ReadRawTemplate(resources, level, templates);
    }
    built = std::make_unique<RawBuiltLevel>(level, templates, meshPath);
  }
  state.counters["objects"] = double(built->objects);
  state.counters["colliders"] = double(built->bodies.size());
  state.counters["templates"] = double(templates.size());
}

[[maybe_unused]] const bool kLevelLoadsRegistered = [] {
  for (bool cold : {true, false}) {
    std::string how = cold ? "Cold" : "Cached";
    benchmark::RegisterBenchmark(("BM_LevelLoad" + how + "_Ours").c_str(), LevelLoadOurs, cold)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LevelLoad" + how + "_RawLibraries").c_str(), LevelLoadRaw, cold)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
