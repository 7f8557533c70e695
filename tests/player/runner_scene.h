/*
 * Builds a complete playable scene in one constructor and lets a test drive it by hand. Parts that
 * others point to are made first, and most composite objects stay inactive until their fields are
 * filled, so components wake up fully wired. A test then calls Play, feeds input either as raw
 * joystick events or as a simulated finger, and advances time with Frame or Run. The recording
 * screens and states write to the shared list behind Calls(), which each new scene empties. That
 * list and the stored settings are global, so scenes should live one after another and not side by
 * side.
 */
#pragma once
// A small play scene around the runner: an engine with tweens, physics and animators, a
// level manager with a level (start point at z 10, end point at z 110), a camera target
// with the follow camera, a screen manager with recording screens and a real heads-up
// display bar, a state host with recording win and fail states, an on-screen joystick, and
// the runner with three models on the real runner controller, its bodies and effects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "call_log.h"
#include "content_options.h"
#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/anim/anim_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/character_rig.h"
#include "platform/core/engine.h"
#include "platform/core/resources.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics_system.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "player/camera_follow.h"
#include "player/charactor_animation_event.h"
#include "player/charactor_controller.h"
#include "player/player_root.h"
#include "player/runner_stage.h"
#include "test_paths.h"
#include "ui/top_view_ui.h"
#include "ui/ui_base.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

namespace runnertest {

using test::Calls;
using test::CountCalls;

// A screen that records being shown ("<name>.show") and closed ("<name>.close").
class RecScreen : public UIBase {
 public:
  std::string name;
  void OnAwake() override {}
  void OnEnter(const std::any&) override { Calls().push_back(name + ".show"); }
  void OnExit() override {}
  // A refresh of a screen that is already up is logged just like a first show, so counts of
  // ".show" include both.
  void OnRreash(const std::any&) override { Calls().push_back(name + ".show"); }
  // Closing is logged when the object is disabled, not in OnExit, which records nothing.
  void OnDisable() override { Calls().push_back(name + ".close"); }
  std::string GetName() override { return name; }
  UIBaseType GetBaseType() override { return m_kBaseType; }
};

// A state that records its entries ("state.<name>").
class RecState : public GState {
 public:
  // Only entries are logged. The state being left is ignored, so a test sees the order of entries
  // but not the transitions.
  void Enter(GState*) override { Calls().push_back("state." + GameStateName); }
  void Exit(GState*) override {}
  void Tick() override {}
  std::string GetName() override { return GameStateName; }
};

inline sd::EngineOptions Options() { return test::ContentOptions(); }

struct RunnerScene {
  // Declared before the engine, so it is built first and destroyed last: the directory outlives
  // the engine and the components in it.
  test::ScratchDir store{"runner-store"};
  sd::Engine engine{Options()};
  // The length in seconds of each step that Frame and Run take.
  float dt;
  GameTackManager* level = nullptr;
  SceneLevelData* data = nullptr;
  sd::GameObject* startPoint = nullptr;
  sd::GameObject* endPoint = nullptr;
  sd::GameObject* cameraTarget = nullptr;
  CameraFollow* camera = nullptr;
  UIManager* ui = nullptr;
  sd::Image* progressBar = nullptr;
  GameControlManager* host = nullptr;
  sd::Joystick* joystick = nullptr;
  sd::GameObject* joystickBackground = nullptr;
  CharactorController* runner = nullptr;
  sd::CharacterMover* mover = nullptr;
  // Index i here is the model named "Model<i>" and also entry i of the runner's own list, which is
  // what lets anim and mesh address a model by number.
  std::vector<sd::GameObject*> models;
  sd::GameObject *catchBody = nullptr, *defineBody = nullptr, *arrow = nullptr, *capturePoint = nullptr;
  sd::GameObject *endLight = nullptr, *oil = nullptr, *strengthTable = nullptr, *wind = nullptr;
  sd::ParticleEffect* hitEffect = nullptr;
  std::vector<sd::GameObject*> markers;

  // A modelCount of 0 is allowed and gives a runner without animators or animation events. Such a
  // scene must not call anim or mesh.
  explicit RunnerScene(float frameDt = 1.0f / 40, int modelCount = 3) : dt(frameDt) {
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow. The settings are opened before any component exists that might read them.
    EXPECT_TRUE(sd::StoredSettings::Open(store.str()).ok());
    Calls().clear();
    engine.AddSystem(std::make_unique<sd::PhysicsSystem>());
    engine.AddSystem(std::make_unique<sd::TweenSystem>());
    engine.AddSystem(std::make_unique<sd::AnimSystem>(&engine.world()));

    auto* tack = sd::GameObject::Create("GameTack");
    // Kept inactive until the end of the constructor, since the manager's settings need the
    // camera, the level and the runner, and the runner is made last.
    tack->SetActive(false);
    level = tack->AddComponent<GameTackManager>();
    wind = sd::GameObject::Create("WindLines");
    wind->SetActive(false);
    level->settings.m_wildEffect = wind;
    cameraTarget = sd::GameObject::Create("CameraTarget");
    level->settings.m_tCameraTarget = cameraTarget;
    // A child of the target, so the camera is carried along when the target moves.
    camera = sd::GameObject::Create("GameCamera", cameraTarget)->AddComponent<CameraFollow>();
    level->settings.m_CameraFollow = camera;

    auto* levelObj = sd::GameObject::Create("Level");
    levelObj->SetActive(false);
    data = levelObj->AddComponent<SceneLevelData>();
    startPoint = sd::GameObject::Create("Start", levelObj);
    startPoint->transform().SetPosition({0, 0, 10});
    endPoint = sd::GameObject::Create("End", levelObj);
    // 100 units past the start along z, so one unit of running is one hundredth of the progress
    // bar.
    endPoint->transform().SetPosition({0, 0, 110});
    sd::GameObject::Create("EndPointLight", endPoint);
    data->m_kStartTra = startPoint;
    data->m_kEndPoint = endPoint;
    levelObj->SetActive(true);
    level->UseLevelData(data);

    MakeScreens();
    MakeHost();
    MakeJoystick();
    // Comes after MakeJoystick because the runner is handed the joystick pointer while it is being
    // built.
    MakeRunner(modelCount);
    level->settings.m_kCharacterController = runner;
    tack->SetActive(true);
  }

  ~RunnerScene() {
    // This body runs before the members are destroyed, so the settings are closed and deleted
    // while the scratch directory is still there.
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
  }

  // Frames of `dt` for `seconds` (rounded to whole frames).
  void Run(float seconds) {
    // Rounding instead of truncating keeps a quotient such as 7.9999 from losing a frame: Run(0.2)
    // at 40 fps gives 8 frames. A time under half a frame steps nothing.
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) engine.Step(dt);
  }
  void Frame() { engine.Step(dt); }

  // The level in play, the runner at `z` facing +z and standing.
  void Play(float z = 10) {
    // The reset has to come first, because it clears the first-touch mark that the next line sets.
    runner->OnReset();
    runner->MarkFirstTouch();
    level->SetGameState(GameStatues::PLAY);
    ui->xianshi(UIConfig::TopViewUIName);  // the progress bar starts empty
    // Placed after the reset and the state change, so the position asked for is the one that
    // stands, whatever those steps did to the transform.
    runner->transform().SetPosition({0, 0, z});
    runner->transform().SetRotation(sd::Quaternion::identity());
  }
  // The joystick's own events, as a finger on it would fire them.
  void Press() { joystick->onPointerDown.Invoke(joystick, sd::Vector2{}); }
  // Goes straight to the listeners and bypasses the joystick's own OnDrag, so v arrives as given,
  // even when longer than 1 as with (-1, -1).
  void Drag(sd::Vector2 v) { joystick->onDrag.Invoke(joystick, v); }
  void Release() { joystick->onPointerUp.Invoke(joystick, sd::Vector2{}); }
  // A finger on the joystick itself, pushed to `value` and then held still there.
  void HoldStick(sd::Vector2 value) {
    // Pressing at the origin first makes the drag below an offset from it: a value of 0.5 is a
    // finger half a radius away.
    joystick->OnPointerDown(Finger({}));
    joystick->OnDrag(Finger(value * joystick->radius));
  }
  // The finger lifts where the stick stands, by the inverse of the scaling in HoldStick, so the
  // release adds no movement of its own.
  void LiftStick() { joystick->OnPointerUp(Finger(joystick->value() * joystick->radius)); }
  static sd::PointerEventData Finger(sd::Vector2 at) {
    sd::PointerEventData e;
    // The same id for press, drag and lift, so the joystick takes them as one finger.
    e.pointerId = 0;
    e.position = at;
    return e;
  }

  // The index is not checked, so it must be below the scene's model count.
  sd::Animator* anim(size_t model) const { return models[model]->GetComponent<sd::Animator>(); }
  // Depends on the child name that MakeRunner gives. The mesh is a separate object, so a look can
  // be hidden while its model and animator stay active.
  sd::GameObject* mesh(size_t model) const { return models[model]->FindChild("Mesh"); }

 private:
  void MakeScreens() {
    auto* canvas = sd::GameObject::Create("Canvas");
    canvas->SetActive(false);
    ui = canvas->AddComponent<UIManager>();
    // Screens that only need to be seen opening and closing are replaced by recorders. Each gets
    // its name before the canvas is activated, so the manager can ask for it from the start.
    for (const char* name : {UIConfig::StartUIName, UIConfig::JoyTickUIName, UIConfig::UICaptureName,
                             UIConfig::GameWinName, UIConfig::GameFailUIName}) {
      auto* go = sd::GameObject::Create(name, canvas);
      go->SetActive(false);
      auto* s = go->AddComponent<RecScreen>();
      s->name = name;
      ui->m_kCreateBaseUIList.push_back(s);
    }
    auto* top = sd::GameObject::Create(UIConfig::TopViewUIName, canvas);
    top->SetActive(false);
    // The real bar display, so tests can read the fill it computes. It does not write to the call
    // log.
    auto* topView = top->AddComponent<TopViewUI>();
    progressBar = sd::GameObject::Create("Bar", top)->AddComponent<sd::Image>();
    topView->m_runValueImage = progressBar;
    ui->m_kCreateBaseUIList.push_back(topView);
    canvas->SetActive(true);
  }

  void MakeHost() {
    auto* hostObj = sd::GameObject::Create("GameControl");
    hostObj->SetActive(false);
    host = hostObj->AddComponent<GameControlManager>();
    for (const char* name : {"GameWin", "GameFail"}) {
      auto* s = sd::GameObject::Create(name, hostObj)->AddComponent<RecState>();
      s->GameStateName = name;
      host->states.push_back(s);
    }
    hostObj->SetActive(true);  // registers the states; there is no start state to begin
  }

  void MakeJoystick() {
    auto* js = sd::GameObject::Create("Joystick");
    // Inactive while the background is assigned, so the joystick does not wake up without it.
    js->SetActive(false);
    js->AddComponent<sd::RectTransform>();
    joystick = js->AddComponent<sd::Joystick>();
    joystickBackground = sd::GameObject::Create("Background", js);
    joystick->background = joystickBackground->AddComponent<sd::RectTransform>();
    joystickBackground->SetActive(false);
    js->SetActive(true);
  }

  sd::GameObject* Child(const char* name, sd::GameObject* parent, bool active) {
    sd::GameObject* o = sd::GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
  }

  void MakeRunner(int modelCount) {
    auto* obj = sd::GameObject::Create("Runner");
    obj->SetActive(false);
    mover = obj->AddComponent<sd::CharacterMover>();
    mover->radius = 0.4f;
    mover->height = 1.7f;
    // Half the height, which puts the bottom of the capsule at y 0, level with the runner's own
    // position.
    mover->center = {0, 0.85f, 0};
    runner = obj->AddComponent<CharactorController>();
    runner->joystick = joystick;
    runner->controller = mover;
    for (int i = 0; i < modelCount; ++i) {
      sd::GameObject* model = Child(("Model" + std::to_string(i)).c_str(), obj, true);
      // Meshes start hidden while their models are active. The reset in Play then shows the one
      // for the default look.
      sd::GameObject* mesh = Child("Mesh", model, false);
      sd::BuildHumanoidRig(*mesh);
      auto* animator = model->AddComponent<sd::Animator>();
      animator->SetController("Runner");
      auto* root = model->AddComponent<PlayerRoot>();
      root->animator = animator;
      root->m_shield = Child("Shield", model, false);
      root->m_glider = Child("Glider", model, false);
      // Receives the events of this model's animations, such as the one that ends a fall's lock
      // early. Without models that lock runs for its full time.
      model->AddComponent<CharactorAnimationEvent>();
      runner->m_charactorList.push_back(model);
      models.push_back(model);
    }
    // The one body part that starts active; the others below start hidden, which matches what a
    // reset restores.
    catchBody = Child("CatchBody", obj, true);
    defineBody = Child("DefineBody", obj, false);
    arrow = Child("Arrow", obj, false);
    capturePoint = Child("CapturePoint", obj, false);
    endLight = Child("Light", obj, false);
    strengthTable = Child("Strengthtable", obj, false);
    oil = Child("Oil", obj, false);
    // The object is inactive when the component is added, so this takes effect before it wakes and
    // the effect waits for the runner to start it.
    oil->AddComponent<sd::ParticleEffect>()->playOnAwake = false;
    sd::GameObject* hit = Child("HitEffect", obj, false);
    hitEffect = hit->AddComponent<sd::ParticleEffect>();
    hitEffect->playOnAwake = false;
    for (int i = 0; i < 3; ++i) markers.push_back(Child(("Marker" + std::to_string(i)).c_str(), obj, false));
    runner->m_kCathcBody = catchBody;
    runner->m_kDefineBody = defineBody;
    runner->m_DirectionArrow = arrow;
    runner->m_kCapturePoint = capturePoint;
    runner->m_Strengthtable = strengthTable;
    runner->m_oilObj = oil;
    runner->m_kHitEffect = hitEffect;
    for (auto* m : markers) runner->m_MasicoSpriteList.push_back(m);
    // Last, once the lists and pointers above are filled, because activation is what wakes the
    // runner and its models.
    obj->SetActive(true);
  }
};

// In the state, or fading into it.
inline bool InState(const sd::Animator* a, const char* state) {
  // During a blend the current state is still the old one, so a check of that alone would fail for
  // the first frames after a trigger.
  return a->IsCurrentState(state) || a->nextStateId() == sd::AnimHash(state);
}
inline bool SameRotation(sd::Quaternion a, sd::Vector3 euler) {
  // Compares the angle between the rotations and not their components, since q and -q are the same
  // rotation with opposite signs.
  return sd::Quaternion::Angle(a, sd::Quaternion::Euler(euler)) < 0.01f;
}

// Fixed frame rates at which time-dependent rules are checked.
inline const float kFrameRates[] = {20, 40, 60};

}  // namespace runnertest
