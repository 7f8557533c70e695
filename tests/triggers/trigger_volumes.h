#pragma once
// Trigger volumes on the small runner scene, and the runner's catch body to meet them with.
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "player/runner_scene.h"

namespace runnertest {

// A trigger box across the course at `z` (2 deep) carrying component T.
template <class T>
T* Volume(const char* name, float z, sd::GameObject* parent = nullptr) {
  sd::GameObject* o = sd::GameObject::Create(name, parent);
  o->SetActive(false);
  o->transform().SetPosition({0, 1, z});
  auto* box = o->AddComponent<sd::BoxCollider>();
  box->size = {14, 2, 2};
  box->isTrigger = true;
  T* t = o->AddComponent<T>();
  o->SetActive(true);
  return t;
}

// The runner's catch body: a trigger sphere below the runner, part of its moving body.
inline void GiveCatchBody(RunnerScene& s) {
  auto* sphere = s.catchBody->AddComponent<sd::SphereCollider>();
  sphere->radius = 0.5f;
  sphere->isTrigger = true;
  s.catchBody->transform().SetLocalPosition({0, 1, 0});
}

// Runs until the runner's z passes `z` (at most `limit` seconds).
inline void RunTo(RunnerScene& s, float z, float limit = 5) {
  for (float t = 0; t < limit && s.runner->transform().position().z < z; t += s.dt) s.Frame();
}

}  // namespace runnertest
