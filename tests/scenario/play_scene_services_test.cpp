// The play scene as shipped carries what the services need: the audio manager with its
// two sources and every clip, the toast under "Canvas", the settings panel behind the
// heads-up display's button, and the ad manager.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ads/ads_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/ui/button.h"
#include "play_scene_run.h"
#include "ui/audio_manager.h"
#include "ui/settings_ui.h"
#include "ui/switch.h"
#include "ui/toast.h"
#include "ui/toast_manager.h"

namespace {

// Loads the shipped play scene and then uses its services the way a player would, checking each
// result. The audio manager comes first, because the sound switch pressed later is judged by
// whether that same music source is paused. The settings part is a chain: the display is shown,
// its button opens the panel, and the panel's switch changes the stored value, its own state and
// the music together.
TEST(PlaySceneServices, AudioToastSettingsAndAdsAreWired) {
  test::PlaySceneRun run;
  {
    sd::Engine& engine = run.engine();
    ASSERT_TRUE(run.StartScene());

    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio->srcBgm && audio->srcSfx);
    EXPECT_TRUE(audio->srcBgm->loop);
    EXPECT_EQ(audio->srcBgm->clip.path(), "audio/bgm.wav");
    for (const sd::AudioClip* c :
         {&audio->tap, &audio->pick, &audio->ticking, &audio->hit, &audio->win, &audio->chase}) {
      EXPECT_TRUE(*c);
      // Clip paths are relative to the content folder, so a set clip can still name a file that
      // was not shipped.
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(STARDASH_CONTENT_DIR) / c->path())) << c->path();
    }

    ToastManager::Show("hello", 1);
    ASSERT_NE(ToastManager::currentToast(), nullptr);
    EXPECT_TRUE(ToastManager::currentToast()->gameObject().activeSelf());

    sd::GameObject* panel = sd::GameObject::Find("Canvas")->FindChild("UISettings");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    sd::GameObject::Find("Canvas")->FindChild("TopView")->SetActive(true);
    sd::GameObject* button = sd::GameObject::Find("Canvas/TopView/SettingsButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<sd::Button>()->Press();
    // Checked before the next Step, so the press itself has to open the panel.
    EXPECT_TRUE(panel->activeSelf());
    engine.Step(1 / 40.0f);
    auto* settings = panel->GetComponent<SettingsUI>();
    ASSERT_TRUE(settings->audioSwitch && settings->hapticsSwitch);
    settings->audioSwitch->gameObject().GetComponent<sd::Button>()->Press();
    // The fallback is 1, so a missing key reads as sound on and only a stored 0 passes.
    EXPECT_EQ(sd::StoredSettings::GetInt("Audio", 1), 0);
    EXPECT_FALSE(settings->audioSwitch->IsOn);
    EXPECT_TRUE(audio->srcBgm->isPaused()) << "the sound switch also pauses the music";

    ASSERT_NE(AdsManager::Instance(), nullptr);
    EXPECT_FALSE(AdsManager::Instance()->adsRewardedId.empty());
  }
}

}  // namespace
