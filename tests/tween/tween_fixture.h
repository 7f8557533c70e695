#pragma once
// A real engine with only the tween system, one object to tween, and a label to fade.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace test {

class FakeLabel : public sd::Component, public sd::AlphaTarget {
 public:
  float value = 1;
  float alpha() const override { return value; }
  void SetAlpha(float a) override { value = a; }
};

class TweenFixture : public ::testing::Test {
 protected:
  sd::Engine engine;
  sd::TweenSystem* system = engine.AddSystem(std::make_unique<sd::TweenSystem>());
  sd::GameObject* obj = sd::GameObject::Create("obj");

  // Runs whole frames of `dt` for `seconds` (rounded to the nearest frame count).
  void Run(float seconds, float dt) {
    const long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) engine.Step(dt);
  }
};

}  // namespace test
