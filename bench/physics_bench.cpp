// Trigger volumes: 200 moving triggers against 50 static ones, one fixed step per
// iteration. Ours (colliders following objects, pair bookkeeping, messages to components)
// beside raw Bullet doing the collision part alone (pose updates, broadphase, narrow phase,
// touching pairs read from the manifolds).
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/kinematic_body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/sphere_collider.h"

namespace {

// Moves balls past boxes on a fixed pattern and times the collision work, once through the engine
// and once through plain Bullet calls. The pattern functions depend only on an index and a step
// number, so both sides of the 200 x 50 pair see the same layout at the same step. Each benchmark
// builds its scene before the timed loop, then advances one step per iteration. Both sides of that
// pair report their average touching pairs, so the amount of contact found can be compared. The
// idle pair reuses the path of ball 0 and the Bullet filter.
constexpr int kStatic = 50, kMoving = 200;

// The 50 static 2-unit boxes on a 10 x 5 grid, 4 apart.
sd::Vector3 StaticAt(int i) { return {float(i % 10) * 4 - 18, 0, float(i / 10) * 4 - 8}; }
// Each moving ball of radius 0.5 circles its own centre; about a third of them touch a box at any time.
sd::Vector3 MovingAt(int i, int step) {
  // The angle grows by 0.5 to 1.1 radians per second at 0.02 s a step, and the added i spreads the
  // starting phases. Ball 8 at step 50: 50 * 0.02 * 0.6 + 8 = 8.6 radians.
  float t = float(step) * 0.02f * (0.5f + float(i % 7) * 0.1f) + float(i);
  // Centres stand 20 to a row, 2 apart from x = -19 to 19, in ten rows 1.8 apart from z = -8 to
  // 8.2, so they cover the grid of boxes.
  sd::Vector3 c{float(i % 20) * 2 - 19, 0, float(i / 20) * 1.8f - 8};
  return c + sd::Vector3{std::sin(t), 0, std::cos(t)} * 1.5f;
}

// Gives the trigger messages a receiver. Only the static zones carry one, so ball against ball
// contacts are not counted here.
class Counter : public sd::Component {
 public:
  long enters = 0, stays = 0, exits = 0;
  void OnTriggerEnter(sd::Collider&) override { ++enters; }
  void OnTriggerStay(sd::Collider&) override { ++stays; }
  void OnTriggerExit(sd::Collider&) override { ++exits; }
};

void BM_Triggers200x50_Ours(benchmark::State& state) {
  sd::Engine engine;
  auto* physics = engine.AddSystem(std::make_unique<sd::PhysicsSystem>());
  std::vector<Counter*> counters;
  for (int i = 0; i < kStatic; ++i) {
    auto* o = sd::GameObject::Create("zone");
    o->transform().SetPosition(StaticAt(i));
    auto* b = o->AddComponent<sd::BoxCollider>();
    b->size = {2, 2, 2};
    b->isTrigger = true;
    counters.push_back(o->AddComponent<Counter>());
  }
  std::vector<sd::GameObject*> balls;
  for (int i = 0; i < kMoving; ++i) {
    auto* o = sd::GameObject::Create("ball");
    o->transform().SetPosition(MovingAt(i, 0));
    // The body makes the ball the moving side of its pairs; the zones have none. This is what user
    // index 1 stands for on the Bullet side.
    o->AddComponent<sd::KinematicBody>();
    o->AddComponent<sd::SphereCollider>()->isTrigger = true;
    balls.push_back(o);
  }
  int step = 0;
  // The warm-up leaves step at 50 and the timed loop carries on from there, so the balls never
  // jump between the two.
  for (int warm = 0; warm < 50; ++warm, ++step) {
    for (int i = 0; i < kMoving; ++i) balls[i]->transform().SetPosition(MovingAt(i, step));
    physics->OnFixedStep(0.02f);
  }
  bench::AllocCounter allocs;
  size_t pairs = 0;
  for (auto _ : state) {
    for (int i = 0; i < kMoving; ++i) balls[i]->transform().SetPosition(MovingAt(i, step));
    physics->OnFixedStep(0.02f);
    pairs += physics->triggerPairs().count();
    ++step;
  }
  // This total includes the warm-up messages. It is not reported, only kept alive so that the
  // counting has a visible use.
  long messages = 0;
  for (auto* c : counters) messages += c->enters + c->stays + c->exits;
  state.counters["allocs_per_step"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  state.counters["touching_pairs"] = benchmark::Counter(double(pairs) / double(state.iterations()));
  benchmark::DoNotOptimize(messages);
}
BENCHMARK(BM_Triggers200x50_Ours);

// The same rule as ours: a pair needs a trigger (all are) and one moving side.
struct RawFilter : btOverlapFilterCallback {
  // Rejects box against box pairs but lets ball against ball through. An installed callback
  // replaces Bullet's own group and mask test, so this is the whole rule. It relies on every
  // proxy's client object being a btCollisionObject, which addCollisionObject sees to.
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    auto moving = [](btBroadphaseProxy* p) {
      return static_cast<btCollisionObject*>(p->m_clientObject)->getUserIndex() == 1;
    };
    return moving(a) || moving(b);
  }
};

void BM_Triggers200x50_RawBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  RawFilter filter;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setForceUpdateAllAabbs(false);
  // Bullet takes half extents, so this is the same 2-unit box as size = {2, 2, 2} on our side.
  btBoxShape box(btVector3(1, 1, 1));
  btSphereShape sphere(0.5f);
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  auto add = [&](btCollisionShape* shape, sd::Vector3 at, int moving) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
    // Must be set before the object joins the world, because the filter can be asked about its
    // pairs as soon as it has a proxy.
    o->setUserIndex(moving);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  };
  for (int i = 0; i < kStatic; ++i) add(&box, StaticAt(i), 0);
  for (int i = 0; i < kMoving; ++i) add(&sphere, MovingAt(i, 0), 1);
  auto stepOnce = [&](int step) {
    for (int i = 0; i < kMoving; ++i) {
      // Boxes were added first and fill indices 0 to 49, so ball i sits at 50 + i.
      btCollisionObject* o = objects[kStatic + i].get();
      sd::Vector3 p = MovingAt(i, step);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      // Setting the transform does not touch the broadphase; without this call the pairs would be
      // found from the old bounds. Only the balls need it.
      world.updateSingleAabb(o);
    }
    broadphase.calculateOverlappingPairs(&dispatcher);
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);
    size_t touching = 0;
    // A manifold can exist for a pair whose bounds overlap while the shapes are still apart, so
    // counting manifolds would give too many.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
      for (int c = 0; c < pm->getNumContacts(); ++c)
        if (pm->getContactPoint(c).getDistance() <= 0) {
          // One penetrating or just touching point is enough; the break keeps a pair with several
          // contacts from counting more than once.
          ++touching;
          break;
        }
    }
    return touching;
  };
  int step = 0;
  for (; step < 50; ++step) stepOnce(step);
  size_t pairs = 0;
  for (auto _ : state) pairs += stepOnce(step++);
  state.counters["touching_pairs"] = benchmark::Counter(double(pairs) / double(state.iterations()));
  // The objects vector is declared after the world and so destroyed before it. Taking the objects
  // out first keeps the world's destructor from reaching freed ones.
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_Triggers200x50_RawBullet);

// A level at rest: 250 static trigger zones and one moving body, as most fixed steps of a
// level are (the runner moves, the course stands). Only what moved should cost anything.
constexpr int kIdleZones = 250;

// The zones run from z = 0 to 96, while the runner circles (-19, 0, -8) at radius 1.5 and gets no
// further than z = -6.5. It therefore touches no zone, and the step is timed without trigger
// contacts.
void BM_IdleLevel250Static1Moving_Ours(benchmark::State& state) {
  sd::Engine engine;
  auto* physics = engine.AddSystem(std::make_unique<sd::PhysicsSystem>());
  for (int i = 0; i < kIdleZones; ++i) {
    auto* o = sd::GameObject::Create("zone");
    o->transform().SetPosition({float(i % 10) * 4 - 18, 0, float(i / 10) * 4});
    auto* b = o->AddComponent<sd::BoxCollider>();
    b->size = {2, 2, 2};
    b->isTrigger = true;
  }
  auto* runner = sd::GameObject::Create("runner");
  runner->AddComponent<sd::KinematicBody>();
  runner->AddComponent<sd::SphereCollider>()->isTrigger = true;
  int step = 0;
  for (; step < 50; ++step) {
    runner->transform().SetPosition(MovingAt(0, step));
    physics->OnFixedStep(0.02f);
  }
  bench::AllocCounter allocs;
  for (auto _ : state) {
    runner->transform().SetPosition(MovingAt(0, step++));
    physics->OnFixedStep(0.02f);
  }
  state.counters["allocs_per_step"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
}
BENCHMARK(BM_IdleLevel250Static1Moving_Ours);

void BM_IdleLevel250Static1Moving_RawBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &config);
  RawFilter filter;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setForceUpdateAllAabbs(false);
  btBoxShape box(btVector3(1, 1, 1));
  btSphereShape sphere(0.5f);
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  for (int i = 0; i < kIdleZones + 1; ++i) {
    auto o = std::make_unique<btCollisionObject>();
    // The extra last object is the runner. Its grid place, z = 100, is only a start; the first
    // iteration moves it onto its circle.
    const bool moving = i == kIdleZones;
    o->setCollisionShape(moving ? static_cast<btCollisionShape*>(&sphere) : &box);
    o->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(float(i % 10) * 4 - 18, 0, float(i / 10) * 4)));
    // The bool becomes 1 or 0, the values RawFilter compares.
    o->setUserIndex(moving);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
  }
  btCollisionObject* runner = objects.back().get();
  int step = 0;
  for (auto _ : state) {
    sd::Vector3 p = MovingAt(0, step++);
    runner->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    world.updateSingleAabb(runner);
    broadphase.calculateOverlappingPairs(&dispatcher);
    dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(), &dispatcher);
    benchmark::DoNotOptimize(dispatcher.getNumManifolds());
  }
  for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_IdleLevel250Static1Moving_RawBullet);

}  // namespace
