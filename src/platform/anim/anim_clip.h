#pragma once
// Animation clips: keyed curves of the local pose of named rig parts, and events that
// call methods by name at given times. Clips are immutable once read and shared.
//
//   {"length": 0.6, "loop": true,                     // length: default the last key or event
//    "curves": [{"bone": "LeftLeg", "property": "rotation", "interp": "smooth",
//                "keys": [[0, [-40, 0, 0]], [0.3, [30, 0, 0]], [0.6, [-40, 0, 0]]]}],
//    "events": [{"time": 0.05, "function": "OnShowLeftFootEffect"},
//               {"time": 0.3, "function": "Say", "string": "hi"}]}   // or "int" / "float"
//
// property: position, rotation (Euler degrees, blended through quaternions) or scale; the
// values are the part's local ones. interp: linear (default), smooth or step.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace sd {

enum class AnimProperty : uint8_t { Position, Rotation, Scale };
enum class AnimInterp : uint8_t { Linear, Smooth, Step };

// The value of one channel: xyz for position and scale; a unit quaternion (x, y, z, w)
// for rotation.
using AnimValue = glm::vec4;

AnimValue ToAnimValue(AnimProperty p, const Transform& t);
void ApplyAnimValue(AnimProperty p, const AnimValue& v, Transform& t);
// a..b by t; rotations the shortest way.
AnimValue MixAnimValue(AnimProperty p, const AnimValue& a, const AnimValue& b, float t);

// One property of one rig part over time. Keys are sorted by time, at least one.
struct AnimCurve {
  std::string bone;  // a descendant of the animator's object: a name, or a path "a/b"
  AnimProperty property = AnimProperty::Position;
  AnimInterp interp = AnimInterp::Linear;
  std::vector<float> times;
  std::vector<AnimValue> values;  // rotation keys are stored as quaternions

  // Holds the first and last keys outside their range. A prepared rotation curve gives the
  // same bits as an unprepared one, only sooner.
  AnimValue Sample(float t) const;
  // Works out once what blending across each pair of rotation keys needs whatever the time
  // (the reader calls it; call it again after changing the keys).
  void Prepare();

 private:
  // The arc from key i to key i + 1: the far key on the near side, its angle in radians and
  // that angle's sine; `linear` where the keys are too close for an arc.
  struct Arc {
    glm::quat to;
    float angle = 0, sine = 0;
    bool linear = false;
  };
  std::vector<Arc> arcs_;
};

// A named method called on the animator's object when playback passes `time`.
struct AnimEvent {
  float time = 0;
  std::string function;
  MethodArg arg;                         // built once, so firing copies nothing
  mutable bool reportedMissing = false;  // a method no component has is logged once
};

struct AnimClip {
  std::string name;  // its content path, or "<file>#<location>" for a clip written inline
  float length = 0;  // seconds, > 0
  bool loop = false;
  std::vector<AnimCurve> curves;  // at most one per (bone, property)
  std::vector<AnimEvent> events;  // sorted by time, within [0, length]
};

// Reads a clip object ({"length", "loop", "curves", "events"}); nullptr after errors in ctx.
std::shared_ptr<AnimClip> ReadAnimClip(const Json& v, ReadContext& ctx, std::string name);

}  // namespace sd
