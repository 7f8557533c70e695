/*
 * Flips a picture between two sprites on each press. Awake does not set the sprite, so the scene's
 * initial picture has to agree with IsOn.
 */
#include "ui/switch.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/ui/sprite_field.h"
#include "ui/audio_manager.h"

SD_COMPONENT(Switch) {
  t.Field("spOn", &Switch::spOn);
  t.Field("spOff", &Switch::spOff);
  t.Field("IsOn", &Switch::IsOn);
  t.Method("Toggle", &Switch::Toggle);
}

void Switch::Awake() { img = gameObject().GetComponent<sd::Image>(); }

void Switch::Toggle() {
  // Goes through PlaySfx, so the tap is silent while the stored sound setting is 0.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(audio->tap, 0, 1);
  IsOn = !IsOn;
  if (sd::Image* i = img.get()) i->SetSprite(IsOn ? spOn : spOff);
}
