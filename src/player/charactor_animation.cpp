// The runner's animation commands. Every model animates in step, so each command goes to
// the current model's animator first and then to every other one.
#include "flow/level_calls.h"
#include "platform/anim/animator.h"
#include "player/ani_param.h"
#include "player/charactor_controller.h"

// Without a current animator the listed ones still get the command. The current one may be in the
// list too; skipping it there keeps op from running on it twice.
template <class Op>
void CharactorController::ForEachAnimator(Op op) {
  sd::Animator* current = m_kAnimator.get();
  if (current) op(*current);
  for (auto& ref : m_charactorAniList) {
    sd::Animator* a = ref.get();
    if (a && a != current) op(*a);
  }
}

// Turns the current model only; the other models keep their rotation.
void CharactorController::SetModelEuler(sd::Vector3 euler) {
  if (sd::Animator* a = m_kAnimator.get()) a->transform().SetLocalEulerAngles(euler);
}

// The idle flag is a bool, so it stays set until PlayeMoveAni or ClearAniPara clears it.
void CharactorController::PlayerIdleAni() {
  DirectionArrowShow(false);
  ForEachAnimator([](sd::Animator& a) { a.SetBool(AniParam::i_IdleState, true); });
}

// The argument is the float written to i_SpeedState; the member m_moveType is not touched. Play
// then enters the move state directly instead of waiting for a transition.
void CharactorController::PlayeMoveAni(float moveType) {
  DirectionArrowShow(true);
  ForEachAnimator([moveType](sd::Animator& a) {
    a.SetBool(AniParam::i_IdleState, false);
    a.SetFloat(AniParam::i_SpeedState, moveType);
    a.Play(AniParam::i_MoveState);
  });
}

// Written out rather than sent through ForEachAnimator because the current model is also turned.
// The turn lasts until the rotation is set again, as GameStartResetIdle does.
void CharactorController::PlayGameStart() {
  sd::Animator* current = m_kAnimator.get();
  if (current) {
    current->Play(AniParam::i_GameStart);
    SetModelEuler({0, 180, 0});  // the model faces the camera
  }
  for (auto& ref : m_charactorAniList) {
    sd::Animator* a = ref.get();
    if (a && a != current) a->Play(AniParam::i_GameStart);
  }
}

void CharactorController::PlayCaptureAni() {
  // The capture point stays active afterwards: neither PlayerIdleAni nor GameStartResetIdle
  // switches it off.
  if (sd::GameObject* p = m_kCapturePoint.get()) p->SetActive(true);
  SetMasicoSprite();
  ForEachAnimator([](sd::Animator& a) { a.Play(AniParam::i_CaptureState); });
}

// Sets a trigger, so the controller's own transitions decide when the jump starts, unlike the
// commands that call Play.
void CharactorController::PlayJumpStartAni() {
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_JumpStartState); });
}

// More than an animation command: it also puts the runner's move type back to NORMAL, even when
// there is no animator. PlayJumpFail hides the arrow as well but leaves the move type alone.
void CharactorController::PlayJumpEndAni() {
  m_moveType = MoveType::NORMAL;
  DirectionArrowShow(false);
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_JumpEndState); });
}

void CharactorController::PlayJumpToToolAni() {
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_JumpToToolState); });
}

// Death is played as a state, so it needs no transition from whatever the runner was doing.
void CharactorController::PlayDeathAni() {
  DirectionArrowShow(false);
  ForEachAnimator([](sd::Animator& a) { a.Play(AniParam::i_DeadHash); });
}

void CharactorController::PlayPullDownAni() {
  DirectionArrowShow(false);
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_PullDownState); });
}

void CharactorController::PlayAbserAni(int32_t id, float v) {
  // The float shares the trigger's id; a controller holds only one of the two kinds under
  // a name, so the float write is ignored there.
  ForEachAnimator([id, v](sd::Animator& a) {
    a.SetTrigger(id);
    a.SetFloat(id, v);
  });
}

// This bool also stays set until ClearAniPara resets it.
void CharactorController::PlayWin() {
  ForEachAnimator([](sd::Animator& a) { a.SetBool(AniParam::i_AcceletState, true); });
}

void CharactorController::PlayJumpFly() {
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_JumpFlyState); });
}

void CharactorController::PlayJumpFail() {
  DirectionArrowShow(false);
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_JumpFlyFailState); });
}

void CharactorController::PlayHitCatchAni() {
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_HitState); });
}

void CharactorController::PlayGliderFlyAni() {
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_GliderFlyState); });
}

void CharactorController::PlayGliderFlyEndAni() {
  ForEachAnimator([](sd::Animator& a) { a.SetTrigger(AniParam::i_GliderFlyEndState); });
}

// Works on the current animator only, while PlayerIdleAni and PlayWin set their bools on every
// model.
void CharactorController::ClearAniPara() {
  sd::Animator* a = m_kAnimator.get();
  if (!a) return;
  // Writes a bool parameter under the id that PlayDeathAni passes to Play as a state; it does not
  // itself move the animator out of that state.
  a->SetBool(AniParam::i_DeadHash, false);
  a->SetBool(AniParam::i_AcceletState, false);
  a->SetBool(AniParam::i_IdleState, false);
}

// Withdraws triggers still waiting on the current animator, so that an old request cannot start a
// transition later. The two glider triggers are not part of this set.
void CharactorController::ClearAllTriggle() {
  sd::Animator* a = m_kAnimator.get();
  if (!a) return;
  for (int32_t id :
       {AniParam::i_JumpStartState, AniParam::i_JumpToToolState, AniParam::i_JumpFlyState, AniParam::i_JumpEndState,
        AniParam::i_JumpFlyFailState, AniParam::i_CaptureState, AniParam::i_MoveState, AniParam::i_HitState,
        AniParam::i_PullDownState, AniParam::i_AbsetTriggleState})
    a->ResetTrigger(id);
}

// The narrower reset: only the five jump triggers go, so a pending hit or pull-down on the current
// animator survives.
void CharactorController::ClearAllJumpTriggle() {
  sd::Animator* a = m_kAnimator.get();
  if (!a) return;
  for (int32_t id : {AniParam::i_JumpStartState, AniParam::i_JumpToToolState, AniParam::i_JumpFlyState,
                     AniParam::i_JumpEndState, AniParam::i_JumpFlyFailState})
    a->ResetTrigger(id);
}

// Feeds one float to the current model only; PlayeMoveAni, by contrast, writes its speed to every
// model.
void CharactorController::PlayMoveBlend(int32_t hashIndex, float v) {
  if (sd::Animator* a = m_kAnimator.get()) a->SetFloat(hashIndex, v);
}

// Ends the pose of PlayGameStart: all models go idle and the current one turns back from 180
// degrees to zero. Without a level only the AllowDebug call is skipped.
void CharactorController::GameStartResetIdle() {
  if (LevelCalls* level = LevelCalls::Current()) level->AllowDebug();
  PlayerIdleAni();
  SetModelEuler(sd::Vector3::zero());
}
