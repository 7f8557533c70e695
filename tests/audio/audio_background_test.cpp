// Sound while the app is off the screen: everything that sounds pauses when the window is
// minimised or the platform sends the app away, and comes back as it was.
#include "audio_fixture.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_test_events.h"

using namespace sd;
using W = SdlTestEvents::Window;
using A = SdlTestEvents::App;

namespace {

struct Away {
  const char* name;
  bool window;  // minimised window, else the platform's background
};
void PrintTo(const Away& a, std::ostream* os) { *os << a.name; }

class AudioAway : public test::AudioFixture, public ::testing::WithParamInterface<Away> {
 protected:
  AudioAway() { engine.AddSystem(std::make_unique<InputSystem>()); }
  void Leave() {
    ASSERT_TRUE(GetParam().window ? SdlTestEvents::PushWindow(W::Minimized)
                                  : SdlTestEvents::PushApp(A::WillEnterBackground));
    engine.Step(kDt);
    ASSERT_TRUE(engine.inBackground());
  }
  void Return() {
    ASSERT_TRUE(GetParam().window ? SdlTestEvents::PushWindow(W::Restored)
                                  : SdlTestEvents::PushApp(A::DidEnterForeground));
    engine.Step(kDt);
    ASSERT_FALSE(engine.inBackground());
  }
  static constexpr float kDt = 1 / 40.f;
};

TEST_P(AudioAway, EverySoundPausesAndWhatTheGamePausedStaysPaused) {
  ASSERT_TRUE(audio->deviceOpen());
  AudioSource* music = MakeSource("audio/bgm.wav", true);
  AudioSource* held = MakeSource("audio/bgm.wav", true);
  AudioSource* later = MakeSource("audio/bgm.wav");
  music->Play();
  music->PlayOneShot(music->clip);
  held->Play();
  held->Pause();  // the game's own pause
  later->PlayDelayed(0.1f);
  engine.Step(kDt);
  ASSERT_EQ(audio->soundingCount(), 2);

  Leave();
  EXPECT_EQ(audio->soundingCount(), 0);
  EXPECT_FALSE(music->isPlaying());
  // Frames stepped by hand while away neither start the delayed sound nor let a new one out.
  for (int i = 0; i < 20; ++i) engine.Step(kDt);
  EXPECT_TRUE(later->hasPendingPlay());
  AudioSource* fresh = MakeSource("audio/bgm.wav");
  fresh->Play();
  music->UnPause();  // resuming what is already held keeps it held
  EXPECT_EQ(audio->soundingCount(), 0);

  Return();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(fresh->isPlaying());
  EXPECT_EQ(music->soundingCount(), 2);  // the clip and its one-shot
  EXPECT_TRUE(held->isPaused());
  EXPECT_EQ(held->soundingCount(), 0);
  EXPECT_EQ(audio->soundingCount(), 3);
  for (int i = 0; i < 4 && !later->isPlaying(); ++i) engine.Step(kDt);
  EXPECT_TRUE(later->isPlaying());
  held->UnPause();
  EXPECT_EQ(audio->soundingCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioAway,
                         ::testing::Values(Away{"MinimisedWindow", true}, Away{"PlatformBackground", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
