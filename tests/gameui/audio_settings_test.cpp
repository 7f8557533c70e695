// Sound and the settings panel: the stored "Audio" switch mutes effects at every call, a
// delayed effect is replaced by a later one, the music follows the switch when asked,
// the panel's switches start from the store and the toggles store what they show.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/stored_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/audio_manager.h"
#include "ui/settings_ui.h"
#include "ui/switch.h"
#include "ui_scene.h"

namespace {

// The object has two AudioSource components ahead of the manager: the first carries the looping
// music clip, the second has no clip. The tests below expect the manager to hold the first as
// srcBgm and the other as srcSfx. The text is one bare JSON object, so whoever builds it has to
// add the array brackets.
constexpr const char* kAudioObject = R"(
  {"name": "AudioManager", "components": [
    {"type": "AudioSource", "clip": "audio/bgm.wav", "loop": true},
    {"type": "AudioSource"},
    {"type": "AudioManager", "tap": "audio/tap.wav", "pick": "audio/pick.wav", "ticking": "audio/ticking.wav",
     "hit": "audio/hit.wav", "win": "audio/win.wav", "chase": "audio/chase.wav"}]})";

// The panel as the play scene wires it: each switch's button stores and flips.
constexpr const char* kPanelObject = R"(
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "UISettings", "components": [{"type": "RectTransform"},
      {"type": "SettingsUI", "audioSwitch": "#/Canvas/UISettings/Sound:Switch",
       "hapticsSwitch": "#/Canvas/UISettings/Vibration:Switch"}],
     "children": [
      {"name": "Sound", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "sprites/switch_on.png"},
        {"type": "Button", "onClick": [{"target": "#/Canvas/UISettings:SettingsUI", "method": "ToggleAudio"},
                                        {"target": "#/Canvas/UISettings/Sound:Switch", "method": "Toggle"}]},
        {"type": "Switch", "spOn": "sprites/switch_on.png", "spOff": "sprites/switch_off.png"}]},
      {"name": "Vibration", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "sprites/switch_on.png"},
        {"type": "Button", "onClick": [{"target": "#/Canvas/UISettings:SettingsUI", "method": "ToggleHaptics"},
                                        {"target": "#/Canvas/UISettings/Vibration:Switch", "method": "Toggle"}]},
        {"type": "Switch", "spOn": "sprites/switch_on.png", "spOff": "sprites/switch_off.png"}]}]}]})";

const sd::AudioClip kLong("audio/bgm.wav");  // seconds long

// The engine comes from the base class, so it exists before the audio system is added to it here.
// The engine takes the system over and the fixture keeps only a plain pointer. The manager pointer
// stays null until Make has run, and so the accessors below must not be used earlier.
struct Sound : test::UiScene {
  sd::AudioSystem* audio = engine.AddSystem(std::make_unique<sd::AudioSystem>());
  AudioManager* am = nullptr;
  // Builds the scene and runs one frame. A setting stored before Make is seen by the start code;
  // one stored afterwards can only affect calls that read the store again. The tests choose one or
  // the other on purpose.
  void Make(bool withPanel) {
    Build(std::string("[") + kAudioObject + (withPanel ? std::string(",") + kPanelObject : "") + "]");
    am = Get<AudioManager>("AudioManager");
    Frames(1, 0.025f);  // Start: sources taken
  }
  sd::AudioSource* sfx() { return am->srcSfx.get(); }
  sd::AudioSource* bgm() { return am->srcBgm.get(); }
  // Finds something only after Make(true), because the path leads through the panel.
  Switch* sw(const char* name) { return Get<Switch>((std::string("Canvas/UISettings/") + name).c_str()); }
};

TEST(AudioManager, TakesItsTwoSourcesAndStartsMusicUnlessSoundIsOff) {
  for (int stored : {-1, 1, 0}) {  // -1: no key
    SCOPED_TRACE(stored);
    Sound s;
    // Stored before Make, since the decision to start the music falls in the first frame. With -1
    // nothing is written, and the music is expected to play just as with 1: a missing key counts
    // as on.
    if (stored >= 0) sd::StoredSettings::SetInt("Audio", stored);
    s.Make(false);
    ASSERT_NE(s.bgm(), nullptr);
    ASSERT_NE(s.sfx(), nullptr);
    EXPECT_NE(s.bgm(), s.sfx());
    EXPECT_EQ(s.bgm()->clip.path(), "audio/bgm.wav");
    EXPECT_EQ(s.bgm()->isPlaying(), stored != 0);
  }
}

TEST(AudioManager, EffectsFollowTheStoredAudioSwitchAtEveryCall) {
  struct Case {
    int stored;  // -1: no key
    bool sounds;
  };
  // For effects only 0 means off, so 7 still sounds. The panel reads the same key more strictly,
  // as its case with 2 shows further down.
  for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{7, true}}) {
    SCOPED_TRACE(c.stored);
    Sound s;
    s.Make(false);
    // Sounding effects can be counted only with an open device. The skip leaves the whole test,
    // not just this round.
    if (!s.audio->deviceOpen()) GTEST_SKIP() << "no audio device";
    // Stored after the manager has started, so a value remembered from the start would give the
    // wrong count for 0.
    if (c.stored >= 0) sd::StoredSettings::SetInt("Audio", c.stored);
    // Long effects, so that none can end on the device while a loaded machine reads the count.
    s.am->PlaySfx(kLong, 0, 1);
    // The second call makes the expected count 2; if an effect replaced the one before it, the
    // count would stay at 1.
    s.am->PlaySfx(kLong, 0, 1);
    EXPECT_EQ(s.sfx()->soundingCount(), c.sounds ? 2 : 0) << "effects overlap as one-shots";
  }
}

TEST(AudioManager, ShortCutsPlayTheirOwnClipsAtFullVolume) {
  Sound s;
  s.Make(false);
  // Leaves the volume at 0.25 first, so that the check for 1 below cannot pass on a value no
  // shortcut has set.
  s.am->PlaySfx(s.am->hit, 0, 0.25f);
  EXPECT_EQ(s.sfx()->volume, 0.25f);
  struct Case {
    void (AudioManager::*call)();
    const char* clip;
  };
  for (Case c : {Case{&AudioManager::Tap, "audio/tap.wav"}, Case{&AudioManager::Pick, "audio/pick.wav"},
                 Case{&AudioManager::Tick, "audio/ticking.wav"}, Case{&AudioManager::Hit, "audio/hit.wav"},
                 Case{&AudioManager::Win, "audio/win.wav"}, Case{&AudioManager::Chase, "audio/chase.wav"}}) {
    (s.am->*c.call)();
    // Clip and volume are read from the source's own fields, so this test is not tied to an open
    // device.
    EXPECT_EQ(s.sfx()->clip.path(), c.clip);
    EXPECT_EQ(s.sfx()->volume, 1.0f);
  }
}

TEST(AudioManager, DelayedEffectStartsLaterAndALaterDelayReplacesIt) {
  for (int fps : {20, 40, 60}) {
    SCOPED_TRACE(fps);
    Sound s;
    s.Make(false);
    const float dt = 1.0f / fps;
    // The first effect is due at 0.5 s. The second call comes at 0.25 s and moves the due time to
    // 0.75 s.
    s.am->PlaySfx(s.am->pick, 0.5f, 1);
    EXPECT_TRUE(s.sfx()->hasPendingPlay());
    s.Frames(fps / 4, dt);  // 0.25 s: a second delayed call replaces the first
    s.am->PlaySfx(s.am->win, 0.5f, 0.5f);
    // The extra frame carries the clock past the first due time in spite of rounding. At 20 fps
    // this makes 5 + 6 = 11 frames, or 0.55 s: the first effect would have started, the second is
    // still 0.2 s away.
    s.Frames(fps / 4 + 1, dt);  // past the first's due time: still waiting
    EXPECT_TRUE(s.sfx()->hasPendingPlay());
    // At 20 fps this ends at 17 frames or 0.85 s, at 60 fps at 47 frames or about 0.78 s, both
    // past 0.75 s.
    s.Frames(fps / 4 + 1, dt);
    EXPECT_FALSE(s.sfx()->hasPendingPlay());
    EXPECT_EQ(s.sfx()->clip.path(), "audio/win.wav");
    if (s.audio->deviceOpen()) {
      EXPECT_TRUE(s.sfx()->isPlaying());
    }
  }
}

TEST(AudioManager, MusicObeysTheSwitchOnlyWhenAskedAndResumes) {
  Sound s;
  s.Make(false);
  ASSERT_TRUE(s.bgm()->isPlaying() || !s.audio->deviceOpen());
  sd::StoredSettings::SetInt("Audio", 0);
  EXPECT_FALSE(s.bgm()->isPaused()) << "music already playing keeps playing";
  // PlayBgm reads the switch again: with 0 stored it pauses the music, with 1 it lets it go on.
  // Storing the value does neither by itself.
  s.am->PlayBgm();
  EXPECT_TRUE(s.bgm()->isPaused());
  sd::StoredSettings::SetInt("Audio", 1);
  s.am->PlayBgm();
  EXPECT_FALSE(s.bgm()->isPaused());
  // The switch is still 1 here, so this pause comes from the call alone.
  s.am->PauseBgm();
  EXPECT_TRUE(s.bgm()->isPaused());
}

TEST(AudioManager, LaterCopyRemovesItselfAndTheFirstSurvivesASceneChange) {
  Sound s;
  s.Make(false);
  AudioManager* first = s.am;
  // Brings a second manager into the same engine while the first is alive.
  s.Build(std::string("[") + kAudioObject + "]");
  s.Frames(1, 0.025f);
  EXPECT_EQ(AudioManager::Instance(), first);
  int managers = 0;
  // Persistent and scene roots are separate lists; counting both finds a second manager wherever
  // it may sit.
  for (auto& root : s.engine.world().persistentRoots())
    if (root->GetComponent<AudioManager>()) ++managers;
  for (auto& root : s.engine.world().roots())
    if (root->GetComponent<AudioManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  s.engine.world().ClearScene();
  EXPECT_EQ(AudioManager::Instance(), first);
}

TEST(SettingsUI, SwitchesStartFromTheStoredSettings) {
  struct Case {
    int audio, haptics;  // -1: no key
    bool audioOn, hapticsOn;
  };
  // In the panel an audio value of 2 shows as off, although an effect would still play with it. A
  // missing key shows as on for both settings.
  for (Case c : {Case{-1, -1, true, true}, Case{1, 1, true, true}, Case{0, 1, false, true}, Case{1, 0, true, false},
                 Case{0, 0, false, false}, Case{2, 1, false, true}}) {
    SCOPED_TRACE(testing::Message() << c.audio << "/" << c.haptics);
    Sound s;
    if (c.audio >= 0) sd::StoredSettings::SetInt("Audio", c.audio);
    if (c.haptics >= 0) sd::StoredSettings::SetInt("Haptics", c.haptics);
    s.Make(true);
    auto* panel = s.Get<SettingsUI>("Canvas/UISettings");
    EXPECT_EQ(panel->audioOn, c.audioOn);
    EXPECT_EQ(panel->hapticsOn, c.hapticsOn);
    EXPECT_EQ(s.sw("Sound")->IsOn, c.audioOn);
    EXPECT_EQ(s.sw("Vibration")->IsOn, c.hapticsOn);
    Switch* sound = s.sw("Sound");
    EXPECT_EQ(sound->img->sprite.texture, (c.audioOn ? sound->spOn : sound->spOff).texture);
    // Looks only at the rounds that wrote no key; in the others the key is there because the test
    // stored it.
    EXPECT_FALSE(sd::StoredSettings::HasKey("Audio") && c.audio < 0) << "start stores nothing";
    if (c.audio == 0 && s.audio->deviceOpen()) {
      EXPECT_EQ(s.sfx()->soundingCount(), 0) << "the switch turned off without an audible tap";
    }
  }
}

TEST(SettingsUI, TogglesStoreWhatTheSwitchesShowAndMuteTheNextTap) {
  Sound s;
  s.Make(true);
  auto* panel = s.Get<SettingsUI>("Canvas/UISettings");
  // Press runs the button's two onClick entries, the panel's toggle and the switch's own flip.
  // Store, panel flag and switch therefore have to agree after each press.
  auto press = [&](const char* name) {
    s.Get<sd::Button>((std::string("Canvas/UISettings/") + name).c_str())->Press();
  };
  struct Step {
    const char* button;
    int audio, haptics;
  };
  // Both settings start as on without a stored key. Each step flips one value and must leave the
  // other as it was: 1/1 becomes 0/1, 0/0, 1/0 and then 1/1 again.
  for (Step st : {Step{"Sound", 0, 1}, Step{"Vibration", 0, 0}, Step{"Sound", 1, 0}, Step{"Vibration", 1, 1}}) {
    SCOPED_TRACE(st.button);
    press(st.button);
    EXPECT_EQ(sd::StoredSettings::GetInt("Audio", 1), st.audio);
    // The default of 1 matters in the first step, where nothing has pressed the haptics button
    // yet.
    EXPECT_EQ(sd::StoredSettings::GetInt("Haptics", 1), st.haptics);
    EXPECT_EQ(panel->audioOn, st.audio == 1);
    EXPECT_EQ(s.sw("Sound")->IsOn, st.audio == 1);
    EXPECT_EQ(s.sw("Vibration")->IsOn, st.haptics == 1);
  }
  if (!s.audio->deviceOpen()) return;
  s.sfx()->Stop();  // the switches' taps
  // Calls the panel directly, so the Switch component does not flip along; from here on only the
  // store and the sound are compared.
  panel->ToggleAudio();
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(sd::StoredSettings::GetInt("Audio", -1), 0);
  s.am->Tap();
  EXPECT_EQ(s.sfx()->soundingCount(), 0);
  panel->ToggleAudio();
  s.am->PlaySfx(kLong, 0, 1);
  EXPECT_EQ(s.sfx()->soundingCount(), 1);
}

TEST(SettingsUI, ShowAndHideThePanel) {
  Sound s;
  s.Make(true);
  auto* panel = s.Get<SettingsUI>("Canvas/UISettings");
  // Hiding only deactivates the object, so the panel pointer stays good for Show.
  panel->Hide();
  EXPECT_FALSE(panel->gameObject().activeSelf());
  panel->Show();
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

}  // namespace
