/*
 * Hands clip events to the level's main runner. OnEnable looks up the mesh that identifies this
 * model, and CurrentRunner compares it with the runner's current mesh at each event, so an event
 * from a hidden model ends there. Handlers are registered by name, which must match the names the
 * clips use.
 */
#include "player/charactor_animation_event.h"

#include "flow/level_calls.h"
#include "platform/core/reflection.h"
#include "player/charactor_controller.h"

SD_COMPONENT(CharactorAnimationEvent) {
  t.Method("OnGameStart_End", &CharactorAnimationEvent::OnGameStart_End);
  t.Method("OnJumpStartMoveEvent", &CharactorAnimationEvent::OnJumpStartMoveEvent);
  t.Method("OnStandUpFinish", &CharactorAnimationEvent::OnStandUpFinish);
  t.Method("OnShowRightFootEffect", &CharactorAnimationEvent::OnShowRightFootEffect);
  t.Method("OnShowLeftFootEffect", &CharactorAnimationEvent::OnShowLeftFootEffect);
  t.Method("StartCameraCapture", &CharactorAnimationEvent::StartCameraCapture);
}

void CharactorAnimationEvent::OnEnable() { m_meshObj = gameObject().FindChild("Mesh"); }

CharactorController* CharactorAnimationEvent::CurrentRunner() const {
  LevelCalls* level = LevelCalls::Current();
  CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
  // isCheckBody refuses null, so a model without a "Mesh" child gets no runner.
  return runner && runner->isCheckBody(m_meshObj.get()) ? runner : nullptr;
}

void CharactorAnimationEvent::OnGameStart_End() {
  if (CharactorController* runner = CurrentRunner()) runner->GameStartResetIdle();
}

void CharactorAnimationEvent::OnJumpStartMoveEvent() { CurrentRunner(); }

void CharactorAnimationEvent::OnStandUpFinish() {
  if (CharactorController* runner = CurrentRunner()) runner->StandUpFinished();
}

void CharactorAnimationEvent::OnShowRightFootEffect() {
  CharactorController* runner = CurrentRunner();
  // The level needs no second null test: CurrentRunner returns a runner only when it found a
  // level.
  if (runner && runner->IsSlowState()) LevelCalls::Current()->OnShowFootEffect(false);
}

void CharactorAnimationEvent::OnShowLeftFootEffect() {
  CharactorController* runner = CurrentRunner();
  // The flag picks the foot: true for left, false for right.
  if (runner && runner->IsSlowState()) LevelCalls::Current()->OnShowFootEffect(true);
}
