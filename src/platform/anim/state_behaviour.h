#pragma once
// Code attached to states of an animation controller, with fields set in the controller:
//
//   class PickPose : public sd::StateBehaviour {
//    public:
//     std::string parameter;
//     void OnStateEnter(sd::Animator& a, int layer) override { a.SetInteger(parameter, 2); }
//   };
//   SD_STATE_BEHAVIOUR(PickPose) { t.Field("parameter", &PickPose::parameter); }
//
// In a controller: "behaviours": [{"type": "PickPose", "parameter": "Pose"}].
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/reflection.h"

namespace sd {

class Animator;
struct StateBehaviourType;

// One instance per animator and state, copied from the controller's prototype when the
// animator takes the controller; owned by the animator. The hooks may change the animator
// (parameters, Play) and the world, including destroying the animator's object.
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  // The state began to play on `layer` (a transition into it started, or a jump to it).
  virtual void OnStateEnter(Animator& /*animator*/, int /*layer*/) {}
  // The state stopped playing (the transition out of it ended, or a jump left it).
  virtual void OnStateExit(Animator& /*animator*/, int /*layer*/) {}

  const StateBehaviourType* type() const { return type_; }

 private:
  friend class StateBehaviourRegistry;
  const StateBehaviourType* type_ = nullptr;
};

struct StateBehaviourType {
  std::string name;
  std::function<std::unique_ptr<StateBehaviour>()> create;
  std::function<void*(StateBehaviour*)> self;  // the address the field accessors expect
  RecordInfo fields;
};

// Every registered behaviour type. Registration happens during static initialisation.
class StateBehaviourRegistry {
 public:
  template <class B>
  static bool Register(const char* name, void (*reflect)(RecordBuilder<B>&)) {
    StateBehaviourType& t = Add(name);
    t.create = [] { return std::unique_ptr<StateBehaviour>(new B()); };
    t.self = [](StateBehaviour* b) -> void* { return static_cast<B*>(b); };
    RecordBuilder<B> builder(t.fields);
    reflect(builder);
    return true;
  }
  static const StateBehaviourType* Find(const std::string& name);
  static std::vector<std::string> Names();
  // Reads {"type": "Name", <fields>...}; nullptr after errors in ctx.
  static std::unique_ptr<StateBehaviour> Read(const Json& v, ReadContext& ctx);
  // A new instance of the prototype's type with a copy of its fields.
  static std::unique_ptr<StateBehaviour> Clone(const StateBehaviour& prototype);

 private:
  static StateBehaviourType& Add(const char* name);
};

}  // namespace sd

#define SD_STATE_BEHAVIOUR(B)                                                           \
  static void SD_CAT(sd_reflect_behaviour_, B)(::sd::RecordBuilder<B> & t);             \
  [[maybe_unused]] static const bool SD_CAT(sd_behaviour_registered_, B) =              \
      ::sd::StateBehaviourRegistry::Register<B>(#B, &SD_CAT(sd_reflect_behaviour_, B)); \
  static void SD_CAT(sd_reflect_behaviour_, B)([[maybe_unused]] ::sd::RecordBuilder<B> & t)
