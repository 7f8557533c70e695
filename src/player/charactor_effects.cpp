// The runner's reactions and presentation: obstacles, hits and grabs, the level start,
// the finish, the heading arrow and the end light.
#include <cmath>

#include "data/stored_keys.h"
#include "flow/g_state_config.h"
#include "flow/level_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/physics/character_mover.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"
#include "player/ani_param.h"
#include "player/charactor_controller.h"
#include "player/runner_trace.h"
#include "ui/audio_manager.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"
#include "ui/vibration.h"

namespace {
// Does nothing for a missing effect, so callers can pass the result of a lookup unchecked.
void RestartEffect(sd::ParticleEffect* effect) {
  if (effect) effect->Restart();
}
// Without a current level the request is dropped.
void SwitchState(const char* name) {
  if (LevelCalls* level = LevelCalls::Current()) level->SwitchState(name);
}
}  // namespace

void CharactorController::AbsetTypeMove(AbSetType absetType, float durtime) {
  // Any contact ends a pickup effect, even one that has no other effect.
  CloseBuffTypeState();
  // A runner that is not moving or is dead gets no further than this: the pickup effect has ended,
  // but no obstacle reaction starts.
  if (!m_bisMoveAniPlaying || isDead) return;
  m_AbsetisActive = true;
  TraceRunner("runner_obstacle", transform(), {{"type", sd::EnumName(absetType)}});
  // FALL has its own branch and returns from it, so it neither uses durtime nor sets the obstacle
  // number on the animator.
  if (absetType == AbSetType::FALL) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Hit();
    Vibrate(VibrationMoment::Fall);
    if (sd::ParticleEffect* hit = m_kHitEffect.get()) {
      // The same effect object serves PlayHiteffct, which puts it back at zero; each user
      // therefore sets the position before showing it.
      hit->transform().SetLocalPosition({0.16f, -2.33f, 0.35f});
      hit->gameObject().SetActive(true);
      RestartEffect(hit);
    }
    PlayPullDownAni();
    ClearState();
    // The lock and m_isDown hold until the sequence below completes, and its last callback is what
    // releases them here.
    m_StopTouchRunMoveState = true;
    m_isDown = true;
    // Pushed ahead by a plain position tween (walls do not stop it), then locked a moment.
    sd::GameObject* self = &gameObject();
    // With a forward of (0, 0, 1), a runner at z 10 is carried to z 13 in one second and unlocked
    // after 1.3.
    sd::Vector3 target = transform().position() + transform().forward() * kFallPushDistance;
    // A sequence left from an earlier fall would pull at the runner too and unlock it in the
    // middle of this one.
    m_absetType3Sq.Kill();
    m_absetType3Sq = sd::Tweens::NewSequence(self);
    m_absetType3Sq.SetLink(this)
        .Append(sd::Tweens::MoveTo(self, target, 1.0f))
        .AppendInterval(0.3f)
        .Append(sd::Tweens::ScaleXTo(self, 1.0f, 0.0f).OnComplete([this] {
          // The zero-length scale step is there to carry this callback at the sequence's end. The
          // lock opens first, then a stick still held is fed in again, so the player need not
          // start a new drag.
          m_StopTouchRunMoveState = false;
          m_isDown = false;
          ResumeHeldStick();
        }));
    return;
  }
  // The enum's number is the animator's value, SLOW giving 1 and JUMP 3, so renumbering AbSetType
  // would change which clip plays.
  PlayAbserAni(AniParam::i_AbsetTriggleState, static_cast<float>(absetType));
  if (absetType == AbSetType::SLOW) {
    // The splash ends its own effect; it is only ever shown here.
    if (sd::GameObject* oil = m_oilObj.get()) {
      oil->SetActive(true);
      RestartEffect(oil->GetComponentInChildren<sd::ParticleEffect>());
    }
    // Only SLOW keeps the zone's time; Normal and JUMP are done once the animation has been asked
    // for.
    m_durTime = durtime;
    m_moveType = MoveType::ABSET_SLOW;
    TakeSlowSpeed(true);
  }
}

// The start screen and the joystick need a UI manager and the camera needs a level, but the start
// animation is asked for without either. The camera's place is an offset from where the runner
// stands now.
void CharactorController::PlayStartGame() {
  if (UIManager* ui = UIManager::Instance()) {
    ui->xianshi(UIConfig::StartUIName, {});
    ui->xianshi(UIConfig::JoyTickUIName, {});
  }
  PlayGameStart();
  if (LevelCalls* level = LevelCalls::Current())
    level->ResetCameraParent(transform().position() + m_FixedOffetPostion, m_FixedOffetROffset);
}

void CharactorController::PlayHiteffct(const sd::GameObject& enemy) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Hit();
  if (sd::ParticleEffect* hit = m_kHitEffect.get()) {
    hit->transform().SetLocalPosition(sd::Vector3::zero());
    hit->gameObject().SetActive(true);
    RestartEffect(hit);
  }
  // Pushed along the enemy's facing, unless that would leave the course's width.
  sd::Vector3 p = transform().position();
  sd::Vector3 f = enemy.transform().forward();
  // From x 3 an enemy facing straight along +x would push to 5, past the 4.5 limit, so no push
  // starts; from x 2 it ends at 4 and does. A refused push leaves one already under way running.
  if (std::fabs(p.x + kHitPushDistance * f.x) < kHitPushMaxX) {
    m_hitPush = {kHitPushDistance * f.x, 0, kHitPushDistance * f.z};
    // Zero starts the push and a negative time means none. A new hit replaces what is left of the
    // old push.
    m_hitPushTime = 0;
  }
  sd::Animator* a = m_kAnimator.get();
  // A hit clip already playing is left to run instead of being started again by every further hit.
  if (!a || !a->IsCurrentState(AniParam::i_HitState)) PlayHitCatchAni();
}

// Advances the push by one frame and tells whether one was under way. Each step is the difference
// between the eased progress before and after the frame, so the steps join up whatever the frame
// length.
bool CharactorController::HitPushStep() {
  if (m_hitPushTime < 0) return false;
  const float before = sd::Evaluate(sd::kDefaultEase, m_hitPushTime / kHitPushSeconds);
  m_hitPushTime += sd::Time::deltaTime();
  const float after = sd::Evaluate(sd::kDefaultEase, m_hitPushTime / kHitPushSeconds);
  // Only the next call sees the push as over: this last step still moves the runner and returns
  // true.
  if (m_hitPushTime >= kHitPushSeconds) m_hitPushTime = -1;
  const sd::Vector3 step = m_hitPush * (after - before);
  if (sd::CharacterMover* mover = controller.get())
    mover->Move(step);
  else
    transform().SetPosition(transform().position() + step);
  return true;
}

void CharactorController::PullEffectiveBody(const sd::GameObject& enemy) {
  PlayHiteffct(enemy);
  // Grabs count over the whole level, whoever made them.
  m_iTriggleCount += 1;
  Vibrate(VibrationMoment::Grab);
  TraceRunner("runner_grab", transform(), {{"count", m_iTriggleCount}});
  // With a limit of 3, the first two grabs only push and vibrate; the third goes on to end the
  // run.
  if (m_iTriggleCount < m_FailPullDownCount) return;
  KillDotTeen();
  ClearState();
  isDead = true;
  PlayDeathAni();
  // With this flag off, a later obstacle contact stops at the early return in AbsetTypeMove.
  m_bisMoveAniPlaying = false;
  m_StopTouchRunMoveState = true;
  SwitchState(GStateConfig::GameFailName);
}

// Starts no animation itself: it stops the run, locks the input and leaves the rest to the win
// state.
void CharactorController::WinDance() {
  TraceRunner("runner_finish", transform());
  m_bisMoveAniPlaying = false;
  m_StopTouchRunMoveState = true;
  SwitchState(GStateConfig::GameWinName);
}

void CharactorController::DirectionArrowShow(bool show) {
  sd::GameObject* arrow = m_DirectionArrow.get();
  if (!arrow) return;
  if (!show) {
    arrow->SetActive(false);
    return;
  }
  LevelCalls* level = LevelCalls::Current();
  // Hiding works in any game state, showing only during PLAY. A request made outside it is not
  // remembered, so it has to be made again.
  if (level && level->GetGameState() == GameStatues::PLAY) arrow->SetActive(true);
}

void CharactorController::EndLightOn(bool on) {
  // The child is looked up by name on every call; a model without a "Light" is left as it is.
  if (sd::GameObject* light = gameObject().FindChild("Light")) light->SetActive(on);
}

void CharactorController::SetMasicoSprite() {
  // The old sprite goes first, so every early return below leaves none shown and no stale
  // reference.
  if (sd::GameObject* shown = m_showMasicChild.get()) shown->SetActive(false);
  m_showMasicChild.reset();
  // An empty list would give the range below an upper end of -1; four sprites give 0 to 3.
  if (m_MasicoSpriteList.empty()) return;
  const int type = sd::StoredSettings::GetIntInRange(StoredKeys::MasicoType, StoredKeys::MasicoTypeDefault, 0,
                                                     static_cast<int>(m_MasicoSpriteList.size()) - 1);
  if (type < 0 || type >= static_cast<int>(m_MasicoSpriteList.size())) return;  // a default beyond the list
  if (sd::GameObject* sprite = m_MasicoSpriteList[static_cast<size_t>(type)].get()) {
    sprite->SetActive(true);
    m_showMasicChild = sprite;
  }
}
