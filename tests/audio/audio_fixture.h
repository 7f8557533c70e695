#pragma once
// An engine with only the audio system, on the shipped content, under SDL's dummy driver.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sd::test {

inline EngineOptions AudioOptions(bool mute = false) {
  EngineOptions o;
  o.contentDir = STARDASH_CONTENT_DIR;
  o.noRender = true;
  o.mute = mute;
  return o;
}

class AudioFixture : public ::testing::Test {
 protected:
  explicit AudioFixture(bool mute = false) : engine(AudioOptions(mute)) {
    audio = engine.AddSystem(std::make_unique<AudioSystem>(mute));
  }
  AudioSource* MakeSource(const char* clipPath, bool loop = false) {
    auto* go = GameObject::Create("Speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->clip = AudioClip(clipPath);
    s->loop = loop;
    return s;
  }
  // Steps at 1/fps until `seconds` of game time have passed.
  void Run(float seconds, int fps) {
    int frames = static_cast<int>(seconds * fps + 0.5f);
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / fps);
  }

  Engine engine;
  AudioSystem* audio = nullptr;
};

}  // namespace sd::test
