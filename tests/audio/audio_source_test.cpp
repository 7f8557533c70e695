// Audio sources on SDL_mixer under the dummy driver: play, delayed play, one-shots, pause.
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "audio_fixture.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "test_paths.h"

using namespace sd;
using sd::test::AudioFixture;

namespace {

// Plays clips through AudioSource and reads the outcome back from isPlaying, soundingCount and
// hasPendingPlay. Three fixtures build on AudioFixture's engine and audio system: a plain one, one
// run at several frame rates for delayed starts, and a muted one. Two clocks matter here. Sounds
// already started are consumed by the dummy device in real time, while delayed starts count game
// time, which moves as the engine steps.
class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, DeviceOpensUnderTheDummyDriver) { ASSERT_TRUE(audio->deviceOpen()); }

TEST_F(AudioSourceTest, TheFirstFrameDoesNotWaitForTheDevice) {
  engine.Step(0.025f);
  EXPECT_FALSE(audio->deviceRequested()) << "a run of one frame never opens it";
  engine.Step(0.025f);
  EXPECT_TRUE(audio->deviceRequested()) << "it opens beside the second";
  AudioSource* s = MakeSource("audio/bgm.wav");
  s->Play();  // waits for the opening under way
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio->soundingCount(), 1);
}

TEST_F(AudioSourceTest, ASoundInTheFirstFrameOpensTheDeviceForIt) {
  auto* go = GameObject::Create("Speaker");
  // The object is switched off while the clip and playOnAwake are set, since activation is what
  // starts the sound. This happens before the first step, so the device has not been requested
  // yet.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = AudioClip("audio/bgm.wav");
  s->playOnAwake = true;
  go->SetActive(true);
  engine.Step(0.025f);
  EXPECT_TRUE(audio->deviceRequested());
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ClipsDecodeOnceWithTheirLength) {
  struct Case {
    const char* path;
    float seconds;
  };
  for (Case c : {Case{"audio/tap.wav", 0.06f}, Case{"audio/pick.wav", 0.31f}, Case{"audio/bgm.wav", 4.0f}}) {
    SCOPED_TRACE(c.path);
    EXPECT_NEAR(AudioClip(c.path).length(), c.seconds, 0.01f);
  }
  // Once decoded, a path keeps its sound: a file changed on disk later is not read again.
  namespace fs = std::filesystem;
  // The content root is shared by the whole process, so the shipped one is kept and put back at
  // the end for the tests that follow.
  const std::string shipped = Resources::contentRoot();
  ::test::ScratchDir dir("content");
  fs::create_directories(dir.path / "audio");
  fs::copy_file(fs::path(shipped) / "audio/tap.wav", dir.path / "audio/sound.wav");
  Resources::SetContentRoot(dir.str());
  const float first = AudioClip("audio/sound.wav").length();
  // The same path now holds the 4 s clip. If it were read again, the length would jump from about
  // 0.06 to about 4.0.
  fs::copy_file(fs::path(shipped) / "audio/bgm.wav", dir.path / "audio/sound.wav", fs::copy_options::overwrite_existing);
  EXPECT_NEAR(first, 0.06f, 0.01f);
  EXPECT_EQ(AudioClip("audio/sound.wav").length(), first);
  Resources::SetContentRoot(shipped);
}

TEST_F(AudioSourceTest, AnUnreadableClipLogsOnceAndPlaysNothing) {
  LogCapture log;
  AudioSource* s = MakeSource("audio/make_sounds.py");  // exists, but is no sound
  s->Play();
  // The second call shows that a failed read is remembered: the log count below must stay at 1.
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(log.Count("cannot read sound \"audio/make_sounds.py\""), 1);
}

TEST_F(AudioSourceTest, PlayStartsTheClipAndStopEndsIt) {
  AudioSource* s = MakeSource("audio/bgm.wav");
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(audio->soundingCount(), 1);
  s->Play();  // restarts, does not layer
  EXPECT_EQ(s->soundingCount(), 1);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio->soundingCount(), 0);
}

TEST_F(AudioSourceTest, AShortClipEndsByItself) {
  AudioSource* s = MakeSource("audio/tap.wav");
  s->Play();
  // Checked straight after Play, because the clip lasts only about 60 ms of real time.
  ASSERT_TRUE(s->isPlaying());
  // The dummy device consumes sound in real time: a 60 ms clip is done well within 2 s.
  for (int i = 0; i < 200 && s->isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheClip) {
  AudioSource* s = MakeSource("audio/bgm.wav", true);
  AudioClip pick("audio/bgm.wav");  // long enough to be sure both still sound
  s->Play();
  s->PlayOneShot(pick);
  s->PlayOneShot(pick, 0.5f);
  // One clip plus two one-shots makes 3.
  EXPECT_EQ(s->soundingCount(), 3);
  EXPECT_TRUE(s->isPlaying());
  s->Play();  // restarting the clip leaves the one-shots alone
  EXPECT_EQ(s->soundingCount(), 3);
  s->Stop();
  // Stop ends the one-shots too, unlike the restart above, which replaced only the clip.
  EXPECT_EQ(s->soundingCount(), 0);
}

TEST_F(AudioSourceTest, ManyOneShotsGrowTheMixerInsteadOfDropping) {
  AudioSource* s = MakeSource("audio/bgm.wav");
  for (int i = 0; i < 40; ++i) s->PlayOneShot(s->clip);
  EXPECT_EQ(s->soundingCount(), 40);
}

TEST_F(AudioSourceTest, PauseHoldsEverySoundAndUnPauseResumes) {
  AudioSource* s = MakeSource("audio/bgm.wav");
  s->Play();
  s->PlayOneShot(s->clip);
  s->Pause();
  EXPECT_TRUE(s->isPaused());
  EXPECT_FALSE(s->isPlaying());
  // Held sounds do not count as sounding, yet they are not lost: the count goes from 0 back to 2
  // after UnPause.
  EXPECT_EQ(s->soundingCount(), 0);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->soundingCount(), 2);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSounds) {
  AudioSource* s = MakeSource("audio/bgm.wav");
  s->Play();
  s->PlayOneShot(s->clip);
  // Leaves a start pending beside the two live sounds, so deactivation has to clear both kinds.
  s->PlayDelayed(0.3f);
  s->gameObject().SetActive(false);
  EXPECT_EQ(audio->soundingCount(), 0);
  EXPECT_FALSE(s->hasPendingPlay());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtActivation) {
  auto* go = GameObject::Create("Music");
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = AudioClip("audio/bgm.wav");
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

// Delayed starts count game time, so they are checked at several frame rates.
class DelayedPlay : public AudioFixture, public ::testing::WithParamInterface<int> {};

// The first game time (from now) at which the source sounds, stepping at `fps`; -1 if never.
float FirstSounding(AudioFixture& f, AudioSource* s, float within, int fps, std::function<void(float)> atTime = {}) {
  (void)f;
  double start = Time::timeAsDouble();
  // The extra round lets the end of the window be checked too: with 1.0 s at 20 fps the checks
  // fall at 0, 0.05 and so on up to 1.0.
  for (int i = 0; i < static_cast<int>(within * fps) + 1; ++i) {
    // Runs before the check at the same game time, so a callback can change the source before it
    // is looked at.
    if (atTime) atTime(static_cast<float>(Time::timeAsDouble() - start));
    if (s->isPlaying()) return static_cast<float>(Time::timeAsDouble() - start);
    Engine::Current()->Step(1.0f / fps);
  }
  return -1;
}

TEST_P(DelayedPlay, StartsAfterTheDelay) {
  const int fps = GetParam();
  AudioSource* s = MakeSource("audio/bgm.wav");
  engine.Step(1.0f / fps);
  s->PlayDelayed(0.5f);
  EXPECT_TRUE(s->hasPendingPlay());
  EXPECT_FALSE(s->isPlaying());
  float t = FirstSounding(*this, s, 1.0f, fps);
  // The delay is a whole number of frames at each rate (10, 20 and 30), so half a frame of
  // tolerance accepts only the exact frame. One frame early or late fails.
  EXPECT_NEAR(t, 0.5f, 0.5f / fps + 1e-4f);
  EXPECT_FALSE(s->hasPendingPlay());
}

TEST_P(DelayedPlay, ALaterCallReplacesThePendingStart) {
  const int fps = GetParam();
  AudioSource* s = MakeSource("audio/bgm.wav");
  engine.Step(1.0f / fps);
  s->PlayDelayed(0.5f);
  bool replaced = false;
  float t = FirstSounding(*this, s, 2.0f, fps, [&](float now) {
    // The small margin absorbs rounding in the summed time; without it the replacement could slip
    // to the next frame.
    if (!replaced && now >= 0.2f - 1e-4f) {
      s->PlayDelayed(0.5f);  // now due at 0.7, the 0.5 start is gone
      replaced = true;
    }
  });
  // 0.2 + 0.5 = 0.7. Had the first start survived, the result would be near 0.5, far outside the
  // widest tolerance of about 0.05.
  EXPECT_NEAR(t, 0.7f, 1.0f / fps + 1e-4f);
}

TEST_P(DelayedPlay, PausedOrFrozenTimeHoldsThePendingStart) {
  const int fps = GetParam();
  AudioSource* s = MakeSource("audio/bgm.wav");
  s->PlayDelayed(0.4f);
  // Uses up half of the 0.4 s delay, leaving 0.2 s.
  Run(0.2f, fps);
  s->Pause();
  // Much longer than the 0.2 s left, so a delay that kept counting during the pause would have
  // come due here.
  Run(1.0f, fps);
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();
  // With a scale of 0 the engine still steps but game time stands still, which must hold the start
  // just as Pause does.
  Time::SetTimeScale(0);
  Run(1.0f, fps);
  EXPECT_FALSE(s->isPlaying());
  // Game time has to move again before FirstSounding can measure, and the scale must not stay at 0
  // for later tests.
  Time::SetTimeScale(1);
  float t = FirstSounding(*this, s, 1.0f, fps);
  // Only the remaining 0.2 s is waited for. A delay restarted by UnPause would give about 0.4.
  EXPECT_NEAR(t, 0.2f, 1.0f / fps + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Fps, DelayedPlay, ::testing::Values(20, 40, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

// The base constructor passes the mute flag to both the engine options and the AudioSystem.
class MutedAudio : public AudioFixture {
 protected:
  MutedAudio() : AudioFixture(true) {}
};

TEST_F(MutedAudio, NothingSoundsButTheBookkeepingHolds) {
  EXPECT_FALSE(audio->deviceOpen());
  AudioSource* s = MakeSource("audio/bgm.wav");
  s->Play();
  s->PlayOneShot(s->clip);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->soundingCount(), 0);
  // The same file measures about 4 s with sound on, so code that times itself by length() gets 0
  // in a muted run.
  EXPECT_EQ(AudioClip("audio/bgm.wav").length(), 0.0f);
  s->PlayDelayed(0.1f);
  EXPECT_TRUE(s->hasPendingPlay());
  // Eight steps of 0.025 s pass the 0.1 s delay, so the pending start is used up although nothing
  // sounds.
  Run(0.2f, 40);
  EXPECT_FALSE(s->hasPendingPlay());
}

}  // namespace
