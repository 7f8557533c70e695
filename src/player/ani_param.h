/*
 * Turns animation names into int32 ids at compile time, so callers hand an animator a constant
 * instead of a string. The constants' suffixes do not tell how an id is used, the call does:
 * SetBool, SetFloat and SetTrigger address a parameter, Play a state.
 */
#pragma once
// The animation parameter and state ids shared by the runner, the enemies and the target
// character. Parameters and states are separate name spaces in a controller, so one name
// may be both.
#include <cstdint>

#include "platform/anim/anim_hash.h"

struct AniParam {
  // Used both ways: PlayDeathAni plays it as a state, ClearAniPara clears it as a bool parameter.
  static constexpr int32_t i_DeadHash = sd::AnimHash("Dead");
  static constexpr int32_t i_AcceletState = sd::AnimHash("Accelet");
  static constexpr int32_t i_DeathState = sd::AnimHash("Death");
  // A bool parameter in PlayerIdleAni and PlayeMoveAni, despite the suffix.
  static constexpr int32_t i_IdleState = sd::AnimHash("Idle");
  static constexpr int32_t i_GameStart = sd::AnimHash("GameStart");
  static constexpr int32_t i_IdleEmptyStatue = sd::AnimHash("IdleStatue");
  static constexpr int32_t i_WalkState = sd::AnimHash("Walk");
  static constexpr int32_t i_MoveState = sd::AnimHash("Move");
  static constexpr int32_t i_SpeedState = sd::AnimHash("Speed");
  static constexpr int32_t i_HitState = sd::AnimHash("Hit");
  static constexpr int32_t i_DanceState = sd::AnimHash("Dance");
  static constexpr int32_t i_AbsetTriggleState = sd::AnimHash("Abset");
  static constexpr int32_t i_AbsetTriggleTypeState = sd::AnimHash("AbsetType");
  static constexpr int32_t i_AttackState = sd::AnimHash("Attack");
  static constexpr int32_t i_AttackEndState = sd::AnimHash("AttackEnd");
  static constexpr int32_t i_JumpStartState = sd::AnimHash("JumpStart");
  static constexpr int32_t i_JumpEndState = sd::AnimHash("JumpEnd");
  static constexpr int32_t i_JumpFlyState = sd::AnimHash("JumpFly");
  static constexpr int32_t i_JumpFlyFailState = sd::AnimHash("JumpFail");
  static constexpr int32_t i_JumpToToolState = sd::AnimHash("JumpTools");
  static constexpr int32_t i_PullDownState = sd::AnimHash("PullDown");
  // The quoted text is what gets hashed, so its spelling, not the constant's, has to match the
  // name in the controller.
  static constexpr int32_t i_GliderFlyState = sd::AnimHash("GliverFly");
  static constexpr int32_t i_GliderFlyEndState = sd::AnimHash("GliverFlyEnd");
  static constexpr int32_t i_CaptureState = sd::AnimHash("Capture");
};
