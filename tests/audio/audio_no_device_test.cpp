// A machine without a sound device: the game says so once, as a warning, and runs silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

// Points SDL at an audio driver that does not exist, runs an unmuted AudioSystem through one Play
// and one step, and expects silence with a single warning.
TEST(AudioWithoutDevice, IsOneWarningAndSilence) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because setenv may invalidate the pointer that getenv returned.
  std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  sd::LogCapture log;
  {
    sd::EngineOptions o;
    o.contentDir = STARDASH_CONTENT_DIR;
    o.noRender = true;
    sd::Engine engine(o);
    auto* audio = engine.AddSystem(std::make_unique<sd::AudioSystem>(false));
    EXPECT_FALSE(audio->deviceOpen());
    auto* go = sd::GameObject::Create("Speaker");
    auto* s = go->AddComponent<sd::AudioSource>();
    s->clip = sd::AudioClip("audio/tap.wav");
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    engine.Step(0.025f);
  }
  // The streamed front() is evaluated only when the check fails, so it is not called on an empty
  // list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_EQ(log.Count("warning: audio: no sound"), 1);
  if (before)
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
