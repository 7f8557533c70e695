#pragma once
// The animator: plays a controller on the rig below its object. Each frame (after the
// navigation agents, before LateUpdate) it advances every layer, takes transitions,
// fires clip events and writes the blended pose onto the rig parts.
//
// Rules of play:
// - Parameters are addressed by id (AnimHash of the name) or by name. A name the controller
//   does not have, or a write of the wrong kind, is ignored. Bools and triggers are one kind
//   for SetBool/GetBool/SetTrigger/ResetTrigger; floats and ints are not interchangeable.
// - A trigger stays set until a transition that tests it is taken, or it is reset.
// - Per layer and frame at most one transition starts. While a layer cross-fades, no other
//   transition is tried on it; any-state transitions are tried before the state's own.
// - An exit-time transition may be taken in the frame in which the source state's normalized
//   time reaches its exit time (for a looping state with an exit time below 1: in each loop;
//   otherwise from then on).
// - An event fires once each time playback passes its time (also when one frame step spans
//   it, or several loops: at most kMaxEventPasses loops per frame). During a cross-fade both
//   states play and fire their events.
// - A channel that the playing clip does not animate holds the part's rest pose: its local
//   pose when the animator first bound it.
// - speed 0 freezes pose, events and exit times (conditions may still start a cross-fade,
//   which stands still); a disabled animator does nothing at all and keeps its state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_assets.h"
#include "platform/anim/anim_hash.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace sd {

class World;

class Animator : public Component {
 public:
  static constexpr int kMaxEventPasses = 8;

  // Content fields.
  AnimControllerRef controller;  // "controller": path under content/anim/, without ".controller.json"
  float speed = 1;               // playback rate; 0 freezes, below 0 counts as 0
  bool applyRootMotion = false;  // kept for content: clips never move the animator's own object

  ~Animator() override;

  // The numeric id of a parameter or state name (parameters and states are separate name spaces).
  static constexpr int32_t StringToHash(std::string_view name) { return AnimHash(name); }

  // Loads the controller by path; another controller than the current one starts over from
  // its default states. On failure logs one error and the animator holds no controller.
  void SetController(const std::string& path);
  // Uses a controller held in memory (shared, immutable).
  void SetController(std::shared_ptr<const AnimController> asset);
  // The controller in use, or nullptr.
  const AnimController* runtimeController() const;
  // The part a controller's bone path names below `self`: a path of children, or a bare
  // name anywhere below. nullptr when the rig lacks it.
  static GameObject* FindPart(const GameObject& self, const std::string& path);
  // The bone paths of `ctl` that `self` lacks, quoted and joined ("\"Arm\", \"Leg\"").
  static std::string MissingParts(const GameObject& self, const AnimController& ctl);

  void SetBool(int32_t id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(AnimHash(name), value); }
  bool GetBool(int32_t id) const;
  bool GetBool(std::string_view name) const { return GetBool(AnimHash(name)); }
  void SetFloat(int32_t id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(AnimHash(name), value); }
  float GetFloat(int32_t id) const;
  float GetFloat(std::string_view name) const { return GetFloat(AnimHash(name)); }
  void SetInteger(int32_t id, int value);
  void SetInteger(std::string_view name, int value) { SetInteger(AnimHash(name), value); }
  int GetInteger(int32_t id) const;
  int GetInteger(std::string_view name) const { return GetInteger(AnimHash(name)); }
  void SetTrigger(int32_t id);
  void SetTrigger(std::string_view name) { SetTrigger(AnimHash(name)); }
  void ResetTrigger(int32_t id);
  void ResetTrigger(std::string_view name) { ResetTrigger(AnimHash(name)); }
  bool HasParameter(int32_t id) const;

  // Switches the layer to the state at once, without a blend, from `normalizedTime`; any
  // cross-fade is dropped. An unknown state is logged once and ignored.
  void Play(int32_t stateId, int layer = 0, float normalizedTime = 0);
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0) {
    Play(AnimHash(stateName), layer, normalizedTime);
  }
  // Whether the layer's current state (the source, during a cross-fade) has this id/name.
  bool IsCurrentState(int32_t stateId, int layer = 0) const;
  bool IsCurrentState(std::string_view name, int layer = 0) const { return IsCurrentState(AnimHash(name), layer); }
  int32_t currentStateId(int layer = 0) const;  // 0 without a controller
  std::string_view currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;  // of the current state; 1 per clip length
  bool IsInTransition(int layer = 0) const;
  int32_t nextStateId(int layer = 0) const;  // destination of the cross-fade, else 0
  int layerCount() const;
  float layerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);  // layers above the first only; 0..1

  // Finds the rig parts again (after the model below the animator changed). Parts seen
  // before keep their rest pose.
  void Rebind();

  // The first state behaviour of type T on any state, or nullptr. Owned by the animator.
  template <class T>
  T* GetBehaviour() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // Advances by `dt` seconds of game time. The animation system calls it every frame for
  // every enabled animator active in the hierarchy; allocation-free once bound.
  void Advance(float dt);
  // Advances every live animator of `world` (every world when nullptr).
  static void AdvanceAll(World* world, float dt);
  static size_t liveCount();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playback {
    int state = 0;
    double time = 0;    // clip seconds since entry, unbounded
    double cursor = 0;  // where the last event window ended
  };
  struct LayerRun {
    Playback current, next;
    bool inTransition = false;
    bool entered = false;  // the current state's behaviours were told
    float elapsed = 0, duration = 0;
    float weight = 1;
    uint32_t serial = 0;  // changes with every state change, to stop work meant for the old one
  };
  struct Param {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct RestKey {
    ObjectId part;
    AnimProperty property = AnimProperty::Position;
    bool operator==(const RestKey&) const = default;
  };
  enum class Flow { Go, LayerChanged, Stop };  // Stop: the animator is gone or has a new controller

  void Unlist();
  void EnsureLoaded();
  void Adopt(std::shared_ptr<const AnimController> asset);
  void Bind();
  Param* FindParam(int32_t id, AnimParamType a, AnimParamType b);
  const Param* FindParam(int32_t id, AnimParamType a, AnimParamType b) const;
  const AnimState& StateOf(int layer, int state) const { return ctl_->layers[layer].states[state]; }

  Flow AdvanceLayer(int layer, float step);
  Flow AdvancePlayback(int layer, Playback& pb, float step, double& c0, double& c1);
  Flow FireEvents(int layer, const AnimState& state, double c0, double c1);
  bool Dispatch(const AnimEvent& e, const AnimClip& clip);
  const AnimTransition* PickTransition(int layer, double c0, double c1) const;
  bool Holds(const AnimTransition& t, const AnimState& from, double c0, double c1) const;
  Flow StartTransition(int layer, const AnimTransition& t);
  Flow Notify(int layer, int state, bool enter);
  void WritePose();
  void TraceState(const char* how, int layer, int state) const;  // --trace: "anim_state" lines
  void SampleState(const AnimState& s, double time, std::vector<AnimValue>& out, bool markTouched);

  std::shared_ptr<const AnimController> ctl_;
  std::string triedPath_;  // the path last loaded (or failed), so a failure is logged once
  uint32_t ctlSerial_ = 0;
  std::vector<Param> params_;
  std::vector<LayerRun> layers_;
  std::vector<std::unique_ptr<StateBehaviour>> behaviours_;
  std::vector<std::unique_ptr<StateBehaviour>> retired_;      // replaced while one of them may still run
  std::vector<std::vector<uint32_t>> behaviourStart_;         // [layer][state] -> first index; one extra at the end
  std::vector<Ref<GameObject>> bones_;                        // by controller bone
  std::vector<AnimValue> rest_, pose_, scratchA_, scratchB_;  // by controller channel
  std::vector<RestKey> restKeys_;
  std::vector<uint8_t> touched_;
  std::vector<int32_t> reportedStates_;  // unknown Play targets already logged
  bool bound_ = false;
  int callbackDepth_ = 0;
  int liveIndex_ = -1;
};

}  // namespace sd
