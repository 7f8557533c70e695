/*
 * Turns joystick events into running, gliding and camera motion. The handlers store a heading, a
 * speed and a motion flag; LateUpdate later applies them, so a held stick keeps the runner going
 * without new events. m_moveType decides how a drag is read and who moves the runner, while
 * m_StopTouchRunMoveState blocks steering except in a glide. Update runs the timers first, so a
 * state that ends is already gone when the frame's step is made. OnEnable must precede OnReset,
 * since it fills the animator list that ResetCharactor reads.
 */
#include "player/charactor_controller.h"

#include <cmath>

#include "flow/level_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/physics/character_mover.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/ui/joystick.h"
#include "player/ani_param.h"
#include "player/player_root.h"
#include "player/ride_tool.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

SD_COMPONENT(CharactorController) { CharactorController::Reflect(t); }

// As a member it can register private fields such as ShowBezirLine. The strings are the registered
// names; renaming a C++ member does not change them.
void CharactorController::Reflect(sd::TypeBuilder<CharactorController>& t) {
  t.Field("joystick", &CharactorController::joystick);
  t.Field("m_kShowMasicoPoint", &CharactorController::m_kShowMasicoPoint);
  t.Field("m_DirectionArrow", &CharactorController::m_DirectionArrow);
  t.Field("m_kCapturePoint", &CharactorController::m_kCapturePoint);
  t.Field("m_CaptureCamera", &CharactorController::m_CaptureCamera);
  t.Field("m_charactorList", &CharactorController::m_charactorList);
  t.Field("m_kCathcBody", &CharactorController::m_kCathcBody);
  t.Field("m_kDefineBody", &CharactorController::m_kDefineBody);
  t.Field("m_oilObj", &CharactorController::m_oilObj);
  t.Field("Runspeed", &CharactorController::Runspeed);
  t.Field("walkSpeed", &CharactorController::walkSpeed);
  t.Field("FlySpeed", &CharactorController::FlySpeed);
  t.Field("controller", &CharactorController::controller);
  t.Field("m_kHitEffect", &CharactorController::m_kHitEffect);
  t.Field("m_kSplashEffect", &CharactorController::m_kSplashEffect);
  t.Field("m_FixedOffetPostion", &CharactorController::m_FixedOffetPostion);
  t.Field("m_FixedOffetROffset", &CharactorController::m_FixedOffetROffset);
  t.Field("ShowBezirLine", &CharactorController::ShowBezirLine);
  t.Field("m_FailPullDownCount", &CharactorController::m_FailPullDownCount);
  t.Field("m_tCameraPoint", &CharactorController::m_tCameraPoint);
  t.Field("m_MasicoSpriteList", &CharactorController::m_MasicoSpriteList);
  t.Field("m_Strengthtable", &CharactorController::m_Strengthtable);
  t.Field("m_fSlowParam", &CharactorController::m_fSlowParam);
  t.Method("OnReset", &CharactorController::OnReset);
  t.Method("ClearState", &CharactorController::ClearState);
  t.Method("PlayStartGame", &CharactorController::PlayStartGame);
  t.Method("PlayerIdleAni", &CharactorController::PlayerIdleAni);
  t.Method("PlayeMoveAni", &CharactorController::PlayeMoveAni);
  t.Method("PlayCaptureAni", &CharactorController::PlayCaptureAni);
  t.Method("GameStartResetIdle", &CharactorController::GameStartResetIdle);
  t.Method("WinDance", &CharactorController::WinDance);
  t.Method("CaptureCameraWin", &CharactorController::CaptureCameraWin);
}

namespace {
// Without a level the answer is START, so the handlers that require PLAY ignore input.
GameStatues LevelStatus() {
  LevelCalls* level = LevelCalls::Current();
  return level ? level->GetGameState() : GameStatues::START;
}
}  // namespace

void CharactorController::OnEnable() {
  // Listeners come off again in OnDisable, so that re-activation never doubles them.
  if (sd::Joystick* js = joystick.get()) {
    m_dragListener = js->onDrag.AddListener([this](sd::Vector2 v) { OnDragState(v); });
    m_downListener = js->onPointerDown.AddListener([this](sd::Vector2 v) { OnDownState(v); });
    m_upListener = js->onPointerUp.AddListener([this](sd::Vector2 v) { OnUpState(v); });
    // Remembers the joystick that was actually bound, so that OnDisable removes the listeners from
    // that one even if `joystick` has been reassigned since.
    m_boundJoystick = js;
  }
  // One entry per model, even for a model without an animator, so that indices match.
  m_charactorAniList.clear();
  for (auto& model : m_charactorList)
    m_charactorAniList.emplace_back(model ? model->GetComponent<sd::Animator>() : nullptr);
}

void CharactorController::OnDisable() {
  if (sd::Joystick* js = m_boundJoystick.get()) {
    js->onDrag.RemoveListener(m_dragListener);
    js->onPointerDown.RemoveListener(m_downListener);
    js->onPointerUp.RemoveListener(m_upListener);
  }
  // Clearing it makes a repeated disable do nothing.
  m_boundJoystick.reset();
}

sd::Animator* CharactorController::currentAnimator() const { return m_kAnimator.get(); }
PlayerRoot* CharactorController::currentPlayerRoot() const { return m_kCurrentPlayerRoot.get(); }

// The null test matters when there is no current model: two null pointers would otherwise count as
// a match.
bool CharactorController::isCheckBody(const sd::GameObject* obj) const {
  return obj && m_kCurrentCharactorObj.get() == obj;
}

void CharactorController::ResetCharactor(int index) {
  // This happens before the index check, so a bad index leaves no model shown while the current
  // mesh, root and animator still refer to the old one.
  if (sd::GameObject* mesh = m_kCurrentCharactorObj.get()) mesh->SetActive(false);
  // With three models, index 3 is refused, since 3 < 4. The negative test comes first because the
  // cast would turn -1 into a huge number.
  if (index < 0 || m_charactorList.size() < static_cast<size_t>(index) + 1) {
    sd::Log::Error("CharatorController==>ResetCharactor---->this charactor index is arrge!");
    return;
  }
  sd::GameObject* model = m_charactorList[static_cast<size_t>(index)].get();
  PlayerRoot* old = m_kCurrentPlayerRoot.get();
  m_kCurrentPlayerRoot = model ? model->GetComponent<PlayerRoot>() : nullptr;
  // The new model's accessories take the old ones' visibility; the same model again ends
  // with both hidden.
  if (old) {
    PlayerRoot* now = m_kCurrentPlayerRoot.get();
    // A missing old accessory counts as hidden, so the new one is switched off. When both are the
    // same object, the first step changes nothing and the second hides it.
    auto handOver = [](sd::GameObject* to, sd::GameObject* from) {
      if (to) to->SetActive(from && from->activeSelf());
      if (from) from->SetActive(false);
    };
    handOver(now ? now->m_shield.get() : nullptr, old->m_shield.get());
    handOver(now ? now->m_glider.get() : nullptr, old->m_glider.get());
  }
  m_kCurrentCharactorObj = model ? model->FindChild("Mesh") : nullptr;
  if (sd::GameObject* mesh = m_kCurrentCharactorObj.get()) {
    mesh->SetActive(true);
    // The list runs parallel to m_charactorList, so one index serves both; before OnEnable has
    // filled it there is no animator.
    m_kAnimator = index < static_cast<int>(m_charactorAniList.size()) ? m_charactorAniList[index] : nullptr;
    if (sd::Animator* a = m_kAnimator.get()) a->SetEnabled(true);
  }
}

// Stops pending callbacks along with the motion. A glider climb left running, for example, would
// put the runner into FLYMOVE after the reset.
void CharactorController::KillDotTeen() {
  m_kJumpFlyTween.Kill();
  m_kJumpFlyTween.reset();
  m_absetType3Sq.Kill();
  m_absetType3Sq.reset();
}

void CharactorController::OnReset() {
  KillDotTeen();
  m_hitPushTime = -1;
  m_StopTouchRunMoveState = false;
  // The default model is chosen before the animation calls below, which address the current
  // model's animator.
  ResetCharactor(0);
  if (sd::Animator* a = m_kAnimator.get()) a->applyRootMotion = false;
  ClearAniPara();
  PlayerIdleAni();
  isDead = false;
  m_moveType = MoveType::NORMAL;
  m_cPlayerType = PlayerType::NORMAL;
  m_PlayerBuffType = PlayerBuffType::NORMAL;
  m_durTime = 0;
  m_AbsetisActive = false;
  m_bisMoveAniPlaying = false;
  m_iTriggleCount = 0;
  m_cRoadId = 1;
  // A level restarted mid-ride or mid-glide must not leave the runner riding a tool of the
  // old level (no tool would take it again) or gliding (a release would never stop it).
  isFollowTool = false;
  m_kFlyTool.reset();
  IsGliderFly = false;

  m_TotalDistance = 0;
  LevelCalls* level = LevelCalls::Current();
  float startZ = 0;
  float endZ = 0;
  // The absolute value allows a course in either direction along z: from -10 to 190 gives 200.
  // Without a course it stays 0, which LateUpdate takes as no progress to report.
  if (level && level->CourseEnds(startZ, endZ)) m_TotalDistance = std::fabs(endZ - startZ);

  isNotFirstTouch = false;
  m_isDown = false;
  m_bFailDive = false;
  m_bWaterAhead = false;
  m_bSplashed = false;
  isMaskState = false;
  isDefine = false;
  // A glide cut short by the restart would otherwise leave the stick with its horizontal axis
  // only.
  if (sd::Joystick* js = joystick.get()) js->SetActivatedAxes(3);
  m_ItemDurTime = 0;

  // FinishDefine is not called on a restart, so the two bodies are put back here.
  if (sd::GameObject* o = m_kCathcBody.get()) o->SetActive(true);
  if (sd::GameObject* o = m_kDefineBody.get()) o->SetActive(false);
  m_bIsChase = false;
  if (sd::GameObject* o = m_kCapturePoint.get()) o->SetActive(false);

  EndLightOn(false);
  ClearAllTriggle();
  if (sd::GameObject* o = m_Strengthtable.get()) o->SetActive(false);
  if (sd::Animator* a = m_kAnimator.get()) a->speed = 1;
}

void CharactorController::ShowJoystickBackground(bool show) {
  if (sd::Joystick* js = joystick.get()) js->ShowBackground(show);
}

void CharactorController::ClearState() {
  // A released stick must not stop a glide: LateUpdate calls GliderFly only while this flag is
  // set.
  if (!IsGliderFly) m_bisMoveAniPlaying = false;
  ShowJoystickBackground(false);
}

void CharactorController::OnDownState(sd::Vector2) {
  LevelCalls* level = LevelCalls::Current();
  // The flag is not set here but by MarkFirstTouch; until that is called, each press runs this
  // block again.
  if (!isNotFirstTouch) {
    if (level) level->AllowDebug();
    SetModelEuler(sd::Vector3::zero());
    if (level) level->CloseTweenrMove();
    PlayerIdleAni();
    if (UIManager* ui = UIManager::Instance()) ui->guanbi(UIConfig::StartUIName);
    if (level) level->GameStart();
  }
  // Read after GameStart, so a press that brings the level into PLAY also continues below.
  if (LevelStatus() != GameStatues::PLAY) return;
  if (m_moveType != MoveType::FLYMOVE) {
    if (m_StopTouchRunMoveState) return;
    m_bisMoveAniPlaying = false;  // a press halts the runner until the first drag
  }
  ShowJoystickBackground(true);
}

void CharactorController::OnDragState(sd::Vector2 v) {
  if (LevelStatus() != GameStatues::PLAY) return;
  // The lock is ignored in FLYMOVE, because the glider's starter sets it and the glide must still
  // steer.
  if (m_StopTouchRunMoveState && m_moveType != MoveType::FLYMOVE) return;
  // A zero offset has no direction to face, so the last heading stays.
  if (v.magnitude() == 0) return;
  // The length is kept, so drag distance scales the running speed: at Runspeed 10, an offset of
  // 0.5 moves the runner 5 units per second.
  dir = {v.x, 0, v.y};
  // The move animation is started once, on the first drag after a stop; later drags only adjust
  // its blend.
  if (!m_bisMoveAniPlaying && m_moveType != MoveType::FLYMOVE) {
    m_bisMoveAniPlaying = true;
    PlayeMoveAni(1);
    sd::Joystick* js = joystick.get();
    if (js && js->background && !js->background->gameObject().activeSelf()) ShowJoystickBackground(true);
  }

  // The sideways part is halved for the facing only; the motion keeps it whole.
  auto face = [&] { transform().SetRotation(sd::Quaternion::LookRotation({0.5f * v.x, 0, v.y}, sd::Vector3::up())); };
  switch (m_moveType) {
    case MoveType::NORMAL:
      m_Speed = Runspeed;
      PlayMoveBlend(AniParam::i_SpeedState, 1);
      face();
      break;
    case MoveType::ABSET_SLOW:
      // With the defaults, 10 * 0.3 gives 3 units per second.
      m_Speed = Runspeed * m_fSlowParam;
      PlayMoveBlend(AniParam::i_SpeedState, 0.5f);
      face();
      break;
    case MoveType::DEFINE_MOVE:
      m_Speed = Runspeed;
      PlayMoveBlend(AniParam::i_SpeedState, 1.5f);
      face();
      break;
    case MoveType::FLYMOVE: {
      // Gliding may not be steered further out past the side bounds; back in is fine.
      LevelCalls* level = LevelCalls::Current();
      int side = 0;
      if (level && level->IsOutBound(transform().position(), side) &&
          ((side == 1 && dir.x > 0) || (side == 0 && dir.x < 0)))
        dir = sd::Vector3::zero();
      m_bisMoveAniPlaying = true;
      // The glide does not use this value; GliderFly moves at FlySpeed.
      m_Speed = Runspeed;
      break;
    }
    // The new heading is stored, but neither speed, blend nor facing changes.
    case MoveType::ABSET_DOWN:
    case MoveType::JUMPMOVE:
      break;
  }
}

void CharactorController::OnUpState(sd::Vector2) {
  // For a glider this means straight ahead, as GliderFly adds dir to the forward direction.
  dir = sd::Vector3::zero();
  ClearState();
  // Depends on the order of the MoveType values: those up to DEFINE_MOVE return to idle. A new
  // value has to be placed on the right side of it. Under the lock, idle would cut into the
  // animation being played.
  if (!m_StopTouchRunMoveState && static_cast<int>(m_moveType) <= static_cast<int>(MoveType::DEFINE_MOVE))
    PlayerIdleAni();
}

void CharactorController::AbsetDebuff() {
  // A shield or glider taken meanwhile has replaced the move type, so the remaining slow time is
  // no longer counted and cannot reset their state.
  if (m_moveType != MoveType::ABSET_SLOW) return;
  m_durTime -= sd::Time::deltaTime();
  if (m_durTime > 0) return;
  m_moveType = MoveType::NORMAL;
  TakeSlowSpeed(false);
}

void CharactorController::TakeSlowSpeed(bool slowed) {
  if (!m_bisMoveAniPlaying) return;  // a standing runner takes its speed with its next drag
  // The speed and blend below must match those in OnDragState, or the next drag would make the
  // runner jump to other values.
  m_Speed = slowed ? Runspeed * m_fSlowParam : Runspeed;
  PlayMoveBlend(AniParam::i_SpeedState, slowed ? 0.5f : 1.0f);
}

void CharactorController::Update() {
  AbsetDebuff();
  CountDownPickup();
}

void CharactorController::LateUpdate() {
  LevelCalls* level = LevelCalls::Current();
  if (isFollowTool) {
    RideTool* tool = m_kFlyTool.get();
    sd::GameObject* carrier = tool ? tool->gameObject().parent() : nullptr;
    if (carrier) {
      sd::Vector3 p = carrier->transform().position();
      // Keeps the runner 0.8 below the carrier: with the carrier at height 5 it hangs at 4.2. If
      // the tool or its parent is gone, the position is left as it is.
      transform().SetPosition({p.x, p.y - 0.8f, p.z});
    }
  }

  // A hit's push owns the runner's motion while it lasts, as a run's own step would blur it.
  const bool pushed = HitPushStep();
  // The push above runs even for a standing runner; steering and progress need the motion flag.
  if (m_bisMoveAniPlaying) {
    if (m_moveType == MoveType::FLYMOVE) {
      GliderFly();
    } else if (m_moveType != MoveType::JUMPMOVE && !pushed) {
      // JUMPMOVE is left out because the jump's arc sets the position, and a running step would
      // pull the runner off it.
      if (sd::CharacterMover* mover = controller.get()) mover->Move(dir * (m_Speed * sd::Time::deltaTime()));
    }
    // A course without length reports nothing rather than a value that is not a number.
    float startZ = 0;
    float endZ = 0;
    UIManager* ui = UIManager::Instance();
    // Progress is the share of the course covered along z: 50 units into a course of 200 reports
    // 0.25. It is not clamped here, so running past the end gives more than 1.
    if (level && level->CourseEnds(startZ, endZ) && ui && m_TotalDistance > 0)
      ui->RefreshRunValue(std::fabs(transform().position().z - startZ) / m_TotalDistance);
  }

  // Comes before the camera part, so that the target is placed from this frame's final position.
  if (m_bFailDive) DiveStep();
  // Outside PLAY the target is left alone, so that other camera moves, such as the start tween,
  // are not overwritten.
  if (level && level->GetGameState() == GameStatues::PLAY)
    if (sd::GameObject* target = level->CameraTarget()) {
      // With the default offset, a runner at (0, 0, 50) puts the target at (0, 4.6, 44).
      sd::Vector3 at = transform().position() + m_FixedOffetPostion;
      // The camera watches a dive from where it began: it never follows into the water.
      if (m_bFailDive) at.y = m_fDiveCameraY;
      target->transform().SetPosition(at);
    }
}
