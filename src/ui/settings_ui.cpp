/*
 * Keeps the audio and haptics settings in step between the store, the panel's flags and the two
 * switch pictures. Start reads both stored ints and turns the pictures to match; from then on a
 * toggle flips its flag and stores it, leaving the picture alone. Show and Hide only switch the
 * element, and OnEnable and OnDisable follow from that to take and release the hold on game time.
 */
#include "ui/settings_ui.h"

#include "data/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "ui/language.h"
#include "ui/switch.h"

SD_COMPONENT(SettingsUI) {
  t.Field("audioSwitch", &SettingsUI::audioSwitch);
  t.Field("hapticsSwitch", &SettingsUI::hapticsSwitch);
  t.Method("Show", &SettingsUI::Show);
  t.Method("Hide", &SettingsUI::Hide);
  t.Method("ToggleAudio", &SettingsUI::ToggleAudio);
  t.Method("ToggleHaptics", &SettingsUI::ToggleHaptics);
  t.Method("ToggleLanguage", &SettingsUI::ToggleLanguage);
}

void SettingsUI::Start() {
  int a = sd::StoredSettings::GetInt(StoredKeys::Audio, StoredKeys::AudioDefault);
  audioOn = a == 1;
  // Only 1 counts as on: a stored 2 leaves audioOn false and flips the switch off.
  if (a != 1)
    if (Switch* s = audioSwitch.get()) s->Toggle();
  int h = sd::StoredSettings::GetInt(StoredKeys::Haptics, StoredKeys::HapticsDefault);
  hapticsOn = h == 1;
  if (h != 1)
    if (Switch* s = hapticsSwitch.get()) s->Toggle();
}

void SettingsUI::OnEnable() {
  m_holding = true;
  sd::Time::Hold(kTimeHold);
}

void SettingsUI::OnDisable() {
  // Releases only a hold that OnEnable took, and only once.
  if (!m_holding) return;
  m_holding = false;
  sd::Time::Release(kTimeHold);
  // A switch flipped is kept even if the app is killed before it quits.
  sd::StoredSettings::Save();
}

void SettingsUI::Show() { gameObject().SetActive(true); }
void SettingsUI::Hide() { gameObject().SetActive(false); }

void SettingsUI::ToggleAudio() {
  audioOn = !audioOn;
  sd::StoredSettings::SetInt(StoredKeys::Audio, audioOn ? 1 : 0);
}

void SettingsUI::ToggleHaptics() {
  hapticsOn = !hapticsOn;
  sd::StoredSettings::SetInt(StoredKeys::Haptics, hapticsOn ? 1 : 0);
}

void SettingsUI::ToggleLanguage() { language::Next(); }
