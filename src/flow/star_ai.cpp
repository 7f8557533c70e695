/*
 * Turns the star and fires an animator trigger for its dance and its photo pose. Awake must run
 * first, as it stores the animator and the rotation PlayCapture returns to.
 */
#include "flow/star_ai.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "player/ani_param.h"

SD_COMPONENT(StarAi) {
  t.Method("PlayDance", &StarAi::PlayDance);
  t.Method("PlayCapture", &StarAi::PlayCapture);
}

void StarAi::Awake() {
  m_Animator = gameObject().GetComponent<sd::Animator>();
  baselEulerAngles = transform().localEulerAngles();
}

void StarAi::PlayDance() {
  transform().SetLocalEulerAngles({0, 180, 0});
  // Without an animator the star still turns; just the trigger is skipped.
  if (sd::Animator* a = m_Animator.get()) a->SetTrigger(AniParam::i_DanceState);
}

void StarAi::PlayCapture() {
  transform().SetLocalEulerAngles(baselEulerAngles);
  if (sd::Animator* a = m_Animator.get()) a->SetTrigger(AniParam::i_CaptureState);
}
