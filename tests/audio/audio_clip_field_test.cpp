// Sound clips written in content: a path inside the content folder to a file that exists
// (a missing file costs only that sound).
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/core/content_loader.h"
#include "platform/core/resources.h"

using namespace sd;

namespace {

// Builds a one-object scene from JSON held in memory, with the clip value under test placed in its
// AudioSource, then checks what the loader reports and what the source ends up holding. Each test
// makes its Engine first and then calls Build, which passes the document to ContentLoader. Only
// the playback test adds an AudioSystem and attaches the loaded root to the world; the others
// inspect the LoadResult directly.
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
    bool leftOut;  // the file is missing: reported, and the scene loads without the sound
  };
  const Case cases[] = {
      {"audio/none.wav", "no sound file \"audio/none.wav\", left out", true},
      {"../secret.wav", "leaves the content folder", false},
      {42, "expected a sound path or null", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    LoadResult r = Build(c.value);
    // A missing file belongs in leftOut and a malformed value in errors. The other list must stay
    // empty, so one problem is never reported twice.
    const std::vector<std::string>& reported = c.leftOut ? r.leftOut : r.errors;
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ((c.leftOut ? r.errors : r.leftOut).size(), 0u);
    EXPECT_NE(reported[0].find(c.message), std::string::npos) << reported[0];
    EXPECT_NE(reported[0].find("/components/0/clip"), std::string::npos) << reported[0];
    // For none.wav the speaker must still load; for 42 there must be no root at all. This has to
    // stop the test on failure, because roots[0] is indexed next.
    ASSERT_EQ(r.roots.empty(), !c.leftOut);
    if (c.leftOut) {
      EXPECT_FALSE(r.roots[0]->GetComponent<AudioSource>()->clip);
    }
  }
}

TEST(AudioClipField, ASceneSourcePlaysOnActivation) {
  Engine engine(test::AudioOptions());
  engine.AddSystem(std::make_unique<AudioSystem>());
  LoadResult r = Build("audio/bgm.wav", true);
  ASSERT_TRUE(r.ok()) << r.message();
  // The root is moved out of the result here, so from now on the speaker is reached through the
  // returned pointer.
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
