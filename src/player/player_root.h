#pragma once
// The accessories of one character model: its shield and glider objects.
#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

// On each character model, next to its animator; set in the scene.
class PlayerRoot : public sd::Component {
 public:
  sd::Ref<sd::Animator> animator;    // read by nothing
  sd::Ref<sd::GameObject> m_shield;  // shown under the shield effect
  sd::Ref<sd::GameObject> m_glider;  // shown while gliding
  sd::Ref<sd::GameObject> m_masico;  // read by nothing
};
