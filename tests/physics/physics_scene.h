#pragma once
// A small physics scene for tests: an engine with only the physics system, shape helpers and
// a component that writes every trigger message into a shared log.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/kinematic_body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/sphere_collider.h"

namespace test {

// Writes "<object>.<Enter|Stay|Exit>(<other object>)"; `react` runs after the line is written.
class TriggerLog : public sd::Component {
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void(const std::string& kind, sd::Collider& other)> react;
  void OnTriggerEnter(sd::Collider& o) override { Write("Enter", o); }
  void OnTriggerStay(sd::Collider& o) override { Write("Stay", o); }
  void OnTriggerExit(sd::Collider& o) override { Write("Exit", o); }

 private:
  void Write(const std::string& kind, sd::Collider& o) {
    if (log) log->push_back(gameObject().name() + "." + kind + "(" + o.gameObject().name() + ")");
    if (react) react(kind, o);
  }
};

struct PhysicsScene {
  std::vector<std::string> log;  // first: it outlives the exits sent while the engine goes down
  sd::Engine engine;
  sd::PhysicsSystem* physics = engine.AddSystem(std::make_unique<sd::PhysicsSystem>());

  sd::GameObject* Object(const std::string& name, sd::Vector3 pos, sd::GameObject* parent = nullptr) {
    sd::GameObject* o = sd::GameObject::Create(name, parent);
    o->transform().SetPosition(pos);
    return o;
  }
  sd::BoxCollider* Box(const std::string& name, sd::Vector3 pos, sd::Vector3 size, bool trigger,
                       sd::GameObject* parent = nullptr) {
    sd::GameObject* o = Object(name, pos, parent);
    auto* b = o->AddComponent<sd::BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  // A sphere on a moving body (a KinematicBody on its own object) unless `moving` is false.
  sd::SphereCollider* Ball(const std::string& name, sd::Vector3 pos, float radius, bool trigger, bool moving = true) {
    sd::GameObject* o = Object(name, pos);
    if (moving) o->AddComponent<sd::KinematicBody>();
    auto* s = o->AddComponent<sd::SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
  }
  TriggerLog* Listen(sd::Collider& c) {
    auto* l = c.gameObject().AddComponent<TriggerLog>();
    l->log = &log;
    return l;
  }
  // Runs exactly one fixed step (a frame of one fixed step's length).
  void FixedStep() { engine.Step(sd::Time::kFixedStep); }
  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};

}  // namespace test
