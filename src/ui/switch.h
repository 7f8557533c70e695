#pragma once
// A two-state button picture (on / off). It stores nothing: a control that should also
// change a setting binds the setting's toggle beside this one.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

// On a button element, owned by the scene.
class Switch : public sd::Component {
 public:
  sd::Sprite spOn;   // shown while on
  sd::Sprite spOff;  // shown while off
  bool IsOn = true;
  sd::Ref<sd::Image> img;  // the element's own image, taken at creation

  // Tap sound (when there is an audio manager), flips IsOn, shows the matching picture.
  void Toggle();

  void Awake() override;
};
