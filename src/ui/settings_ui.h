#pragma once
// The settings panel: sound and vibration, each an int in the stored settings (1 on,
// 0 off, on when absent), the language, and the kept win photos. The panel's toggles store; the switches only show. While the
// panel shows, game time stands still (guards, runner, tweens, delays, the ad timer and the
// toast hold), as behind the debug screen; the switches' taps still sound. Closing it
// writes the settings to disk and gives back its hold on game time.
#include "platform/core/component.h"
#include "platform/core/object.h"

class Switch;

// On the panel's root element, owned by the scene; shown by a button on the heads-up
// display.
class SettingsUI : public sd::Component {
 public:
  sd::Ref<Switch> audioSwitch;
  sd::Ref<Switch> hapticsSwitch;
  bool audioOn = false;  // as the panel believes it; read from the store at start
  bool hapticsOn = false;

  void Show();
  void Hide();
  // Flips the belief and stores it; the music is left as it is.
  void ToggleAudio();
  void ToggleHaptics();
  // The next language the game speaks (stored as "Language"); every keyed label follows.
  void ToggleLanguage();

  // Turns a switch off when its stored setting is not 1 (the switches start on).
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static constexpr const char* kTimeHold = "settings panel";

 private:
  bool m_holding = false;  // this panel holds game time
};
