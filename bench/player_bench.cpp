// One frame of the running runner at 40 frames per second: a joystick drag, the runner's
// rules, its collide-and-slide move along a walled course, progress, the camera target and
// three animated models. Beside it, the same scene with the runner's component left out
// and the same engine work done directly: the mover moved, the three animators' speed
// written, the camera target placed. The ratio is what the runner's rules cost.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/anim/anim_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/character_rig.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics_system.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "player/charactor_animation_event.h"
#include "player/charactor_controller.h"

namespace {

// 0.025 s. Both sides step the engine by this value, and the direct side also scales its move by
// it, so a different rate changes the distance covered per frame as well as the step.
constexpr float kDt = 1.0f / 40;

// The scene both benchmarks share. The models, walls, joystick and level are built either way;
// withRunner decides only whether the runner's component exists and is wired in, so the two
// timings differ by that component and the direct calls that replace it.
struct Course {
  sd::Engine engine;
  sd::GameObject* runnerObj = nullptr;
  sd::CharacterMover* mover = nullptr;
  std::vector<sd::Animator*> animators;
  GameTackManager* level = nullptr;
  sd::Joystick* joystick = nullptr;

  // Options() is static because it runs in the initialiser list, before the engine or any other
  // member exists.
  explicit Course(bool withRunner) : engine(Options()) {
    engine.AddSystem(std::make_unique<sd::PhysicsSystem>());
    engine.AddSystem(std::make_unique<sd::TweenSystem>());
    engine.AddSystem(std::make_unique<sd::AnimSystem>(&engine.world()));
    auto* tack = sd::GameObject::Create("GameTack");
    level = tack->AddComponent<GameTackManager>();
    level->settings.m_tCameraTarget = sd::GameObject::Create("CameraTarget");
    auto* lv = sd::GameObject::Create("Level");
    lv->SetActive(false);
    auto* data = lv->AddComponent<SceneLevelData>();
    data->m_kStartTra = sd::GameObject::Create("Start", lv);
    data->m_kEndPoint = sd::GameObject::Create("End", lv);
    // Far enough that a long timed run does not arrive: the direct side advances 0.8 * 10 * 0.025
    // = 0.2 a frame, which puts the end 5 million frames away.
    data->m_kEndPoint->transform().SetPosition({0, 0, 1e6f});
    sd::GameObject::Create("EndPointLight", data->m_kEndPoint.get());
    lv->SetActive(true);
    level->UseLevelData(data);
    // Each wall is 0.5 thick, so the inner faces stand at x = -6.5 and 6.5.
    for (float x : {-6.75f, 6.75f}) {
      auto* wall = sd::GameObject::Create("Wall")->AddComponent<sd::BoxCollider>();
      wall->size = {0.5f, 1, 1e6f};
      wall->transform().SetPosition({x, 0.5f, 0});
    }
    auto* js = sd::GameObject::Create("Joystick");
    js->AddComponent<sd::RectTransform>();
    joystick = js->AddComponent<sd::Joystick>();

    runnerObj = sd::GameObject::Create("Runner");
    // Stays inactive until the mover, the models and the runner's links are all in place.
    runnerObj->SetActive(false);
    mover = runnerObj->AddComponent<sd::CharacterMover>();
    mover->center = {0, 0.9f, 0};
    // Null on the direct side; every later use is guarded by a test of this pointer.
    CharactorController* runner = withRunner ? runnerObj->AddComponent<CharactorController>() : nullptr;
    for (int i = 0; i < 3; ++i) {
      auto* model = sd::GameObject::Create("Model", runnerObj);
      auto* mesh = sd::GameObject::Create("Mesh", model);
      sd::BuildHumanoidRig(*mesh);
      auto* a = model->AddComponent<sd::Animator>();
      a->SetController("Runner");
      model->AddComponent<CharactorAnimationEvent>();
      animators.push_back(a);
      if (runner) runner->m_charactorList.push_back(model);
    }
    if (runner) {
      runner->joystick = joystick;
      runner->controller = mover;
    }
    runnerObj->SetActive(true);
    // The level learns of its runner before the reset, and play starts only after both.
    if (runner) {
      level->settings.m_kCharacterController = runner;
      runner->OnReset();
      runner->MarkFirstTouch();
    }
    level->SetGameState(GameStatues::PLAY);
  }
  static sd::EngineOptions Options() {
    sd::EngineOptions o;
    o.noRender = true;
    o.contentDir = STARDASH_CONTENT_DIR;
    return o;
  }
};

// A finger weaving left and right across the course.
sd::Vector2 DragAt(int frame) { return {0.6f * std::sin(float(frame) * 0.05f), 0.8f}; }

void BM_RunnerFrame_Ours(benchmark::State& state) {
  Course c(true);
  int frame = 0;
  // Two seconds of untimed warm-up. The timed loop goes on from frame 80, so the weave continues
  // without a jump.
  for (; frame < 80; ++frame) {
    // The drag is raised straight on the joystick's event, before the step, so the frame that
    // follows already has it.
    c.joystick->onDrag.Invoke(c.joystick, DragAt(frame));
    c.engine.Step(kDt);
  }
  // Made after the warm-up, so set-up and first-use allocations stay out of allocs_per_frame.
  bench::AllocCounter allocs;
  for (auto _ : state) {
    c.joystick->onDrag.Invoke(c.joystick, DragAt(frame++));
    c.engine.Step(kDt);
  }
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  benchmark::DoNotOptimize(c.runnerObj->transform().position());
}
BENCHMARK(BM_RunnerFrame_Ours);

void BM_RunnerFrame_EngineDirect(benchmark::State& state) {
  Course c(false);
  sd::GameObject* target = c.level->settings.m_tCameraTarget.get();
  // The camera target is placed after the move, from the position the runner then has, and the
  // engine step comes last, as on the other side.
  auto frameWork = [&](int f) {
    sd::Vector2 v = DragAt(f);
    for (sd::Animator* a : c.animators) a->SetFloat("Speed", 1);
    // Sideways drag counts half for the facing: a drag of {0.6, 0.8} turns the runner about 21
    // degrees, while it travels at about 37.
    c.runnerObj->transform().SetRotation(sd::Quaternion::LookRotation({0.5f * v.x, 0, v.y}));
    // A drag of {0.6, 0.8} has length 1 and moves 0.25 a frame. Unhindered, the weave carries x
    // between 0 and about 6, close to the right wall.
    c.mover->Move(sd::Vector3{v.x, 0, v.y} * (10 * kDt));
    target->transform().SetPosition(c.runnerObj->transform().position() + sd::Vector3{0, 4.6f, -6});
    c.engine.Step(kDt);
  };
  // With no runner component in this scene, the animators are put into their state by hand.
  for (auto* a : c.animators) a->Play("Move");
  int frame = 0;
  for (; frame < 80; ++frame) frameWork(frame);
  bench::AllocCounter allocs;
  for (auto _ : state) frameWork(frame++);
  state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs.count()) / double(state.iterations()));
  benchmark::DoNotOptimize(c.runnerObj->transform().position());
}
BENCHMARK(BM_RunnerFrame_EngineDirect);

}  // namespace
