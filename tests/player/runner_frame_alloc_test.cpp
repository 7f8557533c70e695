// A steady frame of play allocates nothing: the runner steering across a course of trigger
// volumes, entering and leaving one after another, with the joystick, the camera, the
// heads-up bar and three animated models all doing their per-frame work.
#include <gtest/gtest.h>

#include <cmath>

#include "alloc_counter.h"
#include "platform/physics/box_collider.h"
#include "runner_scene.h"

namespace {

using runnertest::RunnerScene;

// Counts what a trigger volume hears from the runner.
class Gate : public sd::Component {
 public:
  int enters = 0, exits = 0;
  void OnTriggerEnter(sd::Collider&) override { ++enters; }
  void OnTriggerExit(sd::Collider&) override { ++exits; }
};

struct Overlaps {
  int enters = 0, exits = 0;
};

// Gates across the course every `kGateStep` metres, from just past the start nearly to the end.
constexpr float kGateStep = 1.5f, kFirstGate = 11, kLastGate = 100;

std::vector<Gate*> MakeGates() {
  std::vector<Gate*> gates;
  for (float z = kFirstGate; z <= kLastGate; z += kGateStep) {
    auto* o = sd::GameObject::Create("Gate");
    o->transform().SetPosition({0, 1, z});
    auto* box = o->AddComponent<sd::BoxCollider>();
    box->isTrigger = true;
    box->size = {12, 2, 0.5f};
    gates.push_back(o->AddComponent<Gate>());
  }
  return gates;
}

Overlaps Count(const std::vector<Gate*>& gates) {
  Overlaps o;
  for (const Gate* g : gates) o.enters += g->enters, o.exits += g->exits;
  return o;
}

TEST(RunnerFrame, SteadyPlayThroughTriggersAllocatesNothing) {
  for (float fps : runnertest::kFrameRates) {
    SCOPED_TRACE(fps);
    RunnerScene s(1 / fps);
    std::vector<Gate*> gates = MakeGates();
    s.Play();
    s.Press();
    int frame = 0;
    auto weave = [&] {  // a finger weaving left and right while running on
      s.Drag({0.5f * std::sin(float(frame++) * 0.3f / fps * 40), 0.8f});
      s.Frame();
    };
    // Warm-up: the first gates, the first animation blends, the pools' first blocks.
    while (float(frame) * s.dt < 2) weave();
    Overlaps before = Count(gates);
    ASSERT_GT(before.enters, 0) << "the runner reaches the gates";
    size_t allocs = 0;
    {
      bench::AllocCounter counter;
      while (float(frame) * s.dt < 5) weave();
      allocs = counter.count();
    }
    Overlaps after = Count(gates);
    EXPECT_EQ(allocs, 0u);
    // The measured frames did enter and leave triggers, and the level is still in play.
    EXPECT_GT(after.enters - before.enters, 3);
    EXPECT_GT(after.exits - before.exits, 3);
    EXPECT_LT(s.runner->transform().position().z, kLastGate);
    EXPECT_EQ(s.level->GetGameState(), GameStatues::PLAY);
  }
}

}  // namespace
