// Sound clips written in content: a path inside the content folder to a file that exists.
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/core/content_loader.h"
#include "platform/core/resources.h"

using namespace sd;

namespace {

LoadResult Build(const Json& clipValue, bool playOnAwake = false) {
  Json doc = {{"objects", Json::array({{{"name", "Speaker"},
                                        {"components", Json::array({{{"type", "AudioSource"},
                                                                     {"clip", clipValue},
                                                                     {"volume", 0.5},
                                                                     {"playOnAwake", playOnAwake}}})}}})}};
  return ContentLoader::BuildScene(doc, "Speaker.json");
}

TEST(AudioClipField, BadValuesGiveOneClearError) {
  Engine engine(test::AudioOptions(true));
  struct Case {
    Json value;
    const char* message;
  };
  const Case cases[] = {
      {"audio/none.wav", "no sound file \"audio/none.wav\""},
      {"../secret.wav", "leaves the content folder"},
      {42, "expected a sound path or null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    LoadResult r = Build(c.value);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("/components/0/clip"), std::string::npos) << r.errors[0];
    EXPECT_TRUE(r.roots.empty());
  }
}

TEST(AudioClipField, ASceneSourcePlaysOnActivation) {
  Engine engine(test::AudioOptions());
  engine.AddSystem(std::make_unique<AudioSystem>());
  LoadResult r = Build("audio/bgm.wav", true);
  ASSERT_TRUE(r.ok()) << r.message();
  GameObject* speaker = engine.world().Attach(std::move(r.roots[0]));
  auto* s = speaker->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip.path(), "audio/bgm.wav");
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
  EXPECT_TRUE(s->isPlaying());
}

TEST(AudioClipField, NullIsNoClip) {
  Engine engine(test::AudioOptions(true));
  LoadResult r = Build(nullptr);
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_FALSE(r.roots[0]->GetComponent<AudioSource>()->clip);
}

}  // namespace
