#pragma once
// Animation controllers: parameters, and layers of states joined by transitions. Read
// from content once, then immutable and shared by every animator that uses them.
//
//   {"parameters": [{"name": "Speed", "type": "float", "default": 0},      // bool, float, int, trigger
//                   {"name": "Hit", "type": "trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Idle",                   // default: the first state
//                "states": [{"name": "Idle", "clip": "Humanoid/Idle", "speed": 1, "loop": true,
//                            "behaviours": [{"type": "SomeBehaviour", <its fields>}],
//                            "transitions": [{"to": "Run", "duration": 0.15, "exitTime": 0.9,
//                                             "conditions": [{"parameter": "Speed", "mode": "greater",
//                                                             "threshold": 0.5}]}]},
//                           ...],
//                "anyState": [{"to": "Hit", "conditions": [{"parameter": "Hit", "mode": "if"}],
//                              "canTransitionToSelf": false}]},
//               {"name": "Upper", "weight": 0.5, "states": [...]}]}
//
// "clip" is a path under content/anim/ (without ".clip.json") or a clip object written in
// place; no clip holds the rest pose. "loop" defaults to the clip's. "exitTime" is in
// normalized time (1 = one clip length); "duration" and the clips are in seconds.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/state_behaviour.h"
#include "platform/core/result.h"

namespace sd {

enum class AnimParamType : uint8_t { Bool, Float, Int, Trigger };

struct AnimParameter {
  std::string name;
  int32_t id = 0;  // AnimHash(name)
  AnimParamType type = AnimParamType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// if / ifNot test a bool or trigger; greater / less a float or int; equals / notEqual an int.
enum class AnimConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
  int parameter = 0;  // index into AnimController::parameters
  AnimConditionMode mode = AnimConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  int destination = 0;                    // state index within the layer
  std::vector<AnimCondition> conditions;  // all must hold; triggers among them are consumed
  bool hasExitTime = false;
  float exitTime = 1;                // normalized time of the source state at which it may be taken
  float duration = 0;                // seconds of cross-fade; 0 switches at once
  float offset = 0;                  // normalized time the destination starts at
  bool canTransitionToSelf = false;  // any-state transitions only
};

// A state plays at most this many times its clip's speed; more is a typing error.
inline constexpr float kMaxStateSpeed = 1000.0f;

struct AnimState {
  std::string name;
  int32_t id = 0;                        // AnimHash(name); state ids are their own name space
  std::shared_ptr<const AnimClip> clip;  // none: the state holds the rest pose
  std::vector<int> curveChannels;        // clip curve i -> controller channel
  float speed = 1;
  bool loop = false;
  std::vector<AnimTransition> transitions;
  std::vector<std::unique_ptr<StateBehaviour>> behaviours;  // prototypes, cloned per animator

  float length() const { return clip ? clip->length : 1.0f; }
};

struct AnimLayer {
  std::string name;
  float weight = 1;  // the first layer always counts fully
  int defaultState = 0;
  std::vector<AnimState> states;
  std::vector<AnimTransition> anyState;  // tried before the current state's own

  int FindState(int32_t id) const;  // index or -1
};

// One animated property of one rig part, over all clips of the controller.
struct AnimChannel {
  int bone = 0;  // index into AnimController::bones
  AnimProperty property = AnimProperty::Position;
};

class AnimController {
 public:
  std::string name;  // content path, or the file it was read from
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayer> layers;   // at least one
  std::vector<std::string> bones;  // every part some clip animates
  std::vector<AnimChannel> channels;

  int FindParameter(int32_t id) const;  // index or -1
  int FindParameter(std::string_view name) const;
  // Rebuilds the id lookup; after `parameters` changed.
  void IndexParameters();

 private:
  std::vector<std::pair<int32_t, int>> sortedIds_;  // parameter id -> index
};

// Loads a clip by content path.
using AnimClipResolver = std::function<Result<std::shared_ptr<const AnimClip>>(const std::string& path)>;

// Reads a controller document; nullptr after errors in ctx (each with its JSON location).
std::shared_ptr<AnimController> ReadAnimController(const Json& v, ReadContext& ctx, std::string name,
                                                   const AnimClipResolver& clips);

}  // namespace sd
