#pragma once
// A small animated scene: an engine with the animation system and an object "Actor" that
// carries an Animator above a two-part rig Body / Body/Arm, plus an event receiver.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content_options.h"
#include "platform/anim/anim_system.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace animtest {

inline sd::EngineOptions Options() { return test::ContentOptions(); }

// Records the animation events it receives, with the frame they arrived in.
class EventLog : public sd::Component {
 public:
  struct Call {
    std::string what;
    uint64_t frame;
  };
  std::vector<Call> calls;
  void Step() { Add("Step"); }
  void Count(int n) { Add("Count:" + std::to_string(n)); }
  void Scale(float f) { Add("Scale:" + std::to_string(f)); }
  void Say(const std::string& s) { Add("Say:" + s); }
  int count(const std::string& what) const {
    int n = 0;
    for (auto& c : calls) n += c.what == what;
    return n;
  }

 private:
  void Add(std::string what);
};

// A controller from a JSON document; the test fails when it has errors.
std::shared_ptr<const sd::AnimController> Controller(const sd::Json& doc);

// An inline clip: `curves` and `events` as JSON arrays.
sd::Json Clip(float length, bool loop, sd::Json curves = sd::Json::array(), sd::Json events = sd::Json::array());

// A one-layer controller with the given parameters, states and any-state transitions.
sd::Json OneLayer(sd::Json parameters, sd::Json states, sd::Json anyState = sd::Json::array());

struct AnimScene {
  sd::Engine engine{Options()};
  sd::GameObject* actor = nullptr;
  sd::GameObject* body = nullptr;
  sd::GameObject* arm = nullptr;
  sd::Animator* anim = nullptr;
  EventLog* events = nullptr;

  explicit AnimScene(const sd::Json& controllerDoc);
  // Frames of 1/fps until `seconds` of game time have passed.
  void Run(float seconds, int fps) {
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / static_cast<float>(fps));
  }
  void Frame(float dt) { engine.Step(dt); }
};

}  // namespace animtest
