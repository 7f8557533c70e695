// Pickup effects: shield, glider and disguise. One at a time; a new pickup or an obstacle
// ends the active one, and all of them count down the same m_ItemDurTime. Which function
// starts, counts and ends each kind is its row in player/pickup_kinds.cpp.
#include <cmath>

#include "flow/level_calls.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/character_mover.h"
#include "platform/tween/tweens.h"
#include "platform/ui/joystick.h"
#include "player/charactor_controller.h"
#include "player/pickup.h"
#include "player/pickup_kinds.h"
#include "player/player_root.h"
#include "player/runner_trace.h"

namespace {
constexpr float kPickupHideSeconds = 0.3f;
constexpr float kGliderClimbSeconds = 0.3f;
constexpr float kGliderDescentSeconds = 0.2f;
constexpr float kGliderLandedLockSeconds = 0.2f;
constexpr int kHorizontalAxis = 1;
constexpr int kBothAxes = 3;
}  // namespace

// The pointer to member lets one function serve both shield and glider. It acts on the current
// model only; ResetCharactor carries the visibility over when the model changes.
void CharactorController::ShowAccessory(sd::Ref<sd::GameObject> PlayerRoot::*which, bool show) {
  PlayerRoot* root = m_kCurrentPlayerRoot.get();
  if (sd::GameObject* o = root ? (root->*which).get() : nullptr) o->SetActive(show);
}

// The pickup is held as a Ref and tested when the delay ends, as it may be gone by then. Its
// parent object is what gets hidden. Keeping the tween in m_kJumpFlyTween lets KillDotTeen cancel
// it when the level is set up again.
void CharactorController::HidePickupLater(Pickup& triggle) {
  sd::Ref<Pickup> pickup = &triggle;
  m_kJumpFlyTween = sd::Tweens::Delay(&gameObject(), kPickupHideSeconds, [pickup] {
                      if (Pickup* p = pickup.get())
                        if (sd::GameObject* shown = p->gameObject().parent()) shown->SetActive(false);
                    }).SetLink(this);
}

// Closing must come first: it zeroes the shared m_ItemDurTime, which would wipe out the time a
// starter had just set. An item type without a row still ends the active effect and starts
// nothing.
void CharactorController::EnterBuffTriggleEvent(Pickup& triggle) {
  CloseBuffTypeState();
  const PickupKind* kind = FindPickupKind(triggle.m_ItemType);
  if (kind && kind->start) (this->*kind->start)(triggle);
}

void CharactorController::CloseBuffTypeState() {
  if (m_PlayerBuffType != PlayerBuffType::BUFF) return;
  // Taking the time is what ends an effect not yet on: a glider still climbing ends on its
  // first glide step.
  m_ItemDurTime = 0;
  // The finishers set m_PlayerBuffType back to NORMAL, so a second call stops at the test above.
  for (const PickupKind& kind : PickupKinds())
    if (kind.on && kind.on(*this)) (this->*kind.finish)();
}

// Calling the countdowns of inactive kinds does no harm, since each one checks its own flag first.
void CharactorController::CountDownPickup() {
  for (const PickupKind& kind : PickupKinds())
    if (kind.countdown) (this->*kind.countdown)();
}

void CharactorController::OnTriggleShieldDefine(Pickup& triggle) {
  isDefine = true;
  m_PlayerBuffType = PlayerBuffType::BUFF;
  // Leaving ABSET_SLOW also halts a running slow countdown, because AbsetDebuff counts in that
  // state only.
  m_moveType = MoveType::DEFINE_MOVE;
  m_cPlayerType = PlayerType::DEFINE;
  m_ItemDurTime = triggle.m_DurTime;
  ShowAccessory(&PlayerRoot::m_shield, true);
  if (sd::GameObject* o = m_kCathcBody.get()) o->SetActive(false);
  if (sd::GameObject* o = m_kDefineBody.get()) o->SetActive(true);
  // The guards' grab volumes come out, so that the shield knocks away whoever it touches.
  if (LevelCalls* level = LevelCalls::Current()) level->OpenCatchBodyBox(true);
  TraceRunner("runner_shield", transform(), {{"seconds", m_ItemDurTime}});
  HidePickupLater(triggle);
}

void CharactorController::DefineState() {
  if (!isDefine) return;
  m_ItemDurTime -= sd::Time::deltaTime();
  // The effect ends on the first frame that reaches zero or passes it: 0.01 s left minus a 0.016 s
  // frame gives -0.006, so it finishes now.
  if (m_ItemDurTime <= 0) FinishDefine();
}

// Reached when the time runs out or when another effect replaces the shield, so it must undo
// everything the starter switched on.
void CharactorController::FinishDefine() {
  m_PlayerBuffType = PlayerBuffType::NORMAL;
  isDefine = false;
  m_moveType = MoveType::NORMAL;
  m_cPlayerType = PlayerType::NORMAL;
  ShowAccessory(&PlayerRoot::m_shield, false);
  // The grab body and the shield body swap back; exactly one of the two is meant to be active.
  if (sd::GameObject* o = m_kCathcBody.get()) o->SetActive(true);
  if (sd::GameObject* o = m_kDefineBody.get()) o->SetActive(false);
  if (LevelCalls* level = LevelCalls::Current()) level->OpenCatchBodyBox(false);
  TraceRunner("runner_shield_end", transform());
}

void CharactorController::OnTrigglGLIDER(Pickup& triggle) {
  PlayGliderFlyAni();
  ShowWindLine(true);
  m_PlayerBuffType = PlayerBuffType::BUFF;
  // The lock and the cleared motion flag keep LateUpdate from adding a running step while the
  // tween lifts the runner.
  m_StopTouchRunMoveState = true;
  m_bisMoveAniPlaying = false;
  m_ItemDurTime = triggle.m_DurTime;
  // Drags now give a sideways part only; the way ahead comes from the runner's facing.
  if (sd::Joystick* js = joystick.get()) js->SetActivatedAxes(kHorizontalAxis);
  ShowAccessory(&PlayerRoot::m_glider, true);
  // GliderFly moves along forward(), so the heading left over from running must be dropped here.
  transform().SetLocalEulerAngles(sd::Vector3::zero());
  CameraMove(2);
  TraceRunner("runner_glide", transform(), {{"seconds", m_ItemDurTime}, {"height", triggle.m_Height}});
  sd::Ref<Pickup> pickup = &triggle;
  // Copied now, because the completion must not depend on the pickup still existing.
  int32_t roads = triggle.m_RoadId;
  m_kJumpFlyTween = sd::Tweens::MoveYTo(&gameObject(), triggle.m_Height, kGliderClimbSeconds)
                        .SetEase(sd::Ease::Linear)
                        .SetLink(this)
                        .OnComplete([this, pickup, roads] {
                          // LateUpdate calls GliderFly only with the motion flag set and FLYMOVE,
                          // and GliderFly needs IsGliderFly, so all three are set together. The
                          // glide time starts to run here; the 0.3 s climb is not taken from it.
                          IsGliderFly = true;
                          m_moveType = MoveType::FLYMOVE;
                          m_bisMoveAniPlaying = true;
                          // The pickup gives a number of sections to add, not a target: on road 2
                          // with a value of 3 the runner is now on road 5.
                          if (roads > 0) m_cRoadId += roads;
                          if (Pickup* p = pickup.get())
                            if (sd::GameObject* shown = p->gameObject().parent()) shown->SetActive(false);
                        });
}

void CharactorController::GliderFly() {
  if (!IsGliderFly) return;
  m_ItemDurTime -= sd::Time::deltaTime();
  if (m_ItemDurTime <= 0) {
    FinishGlider();
    return;
  }
  // The side bound holds every frame, not only when a drag arrives: a thumb held still
  // sends none, and its last heading would carry the glide off the course.
  if (LevelCalls* level = LevelCalls::Current()) {
    int side = 0;
    // Side 1 is left by moving towards positive x, side 0 towards negative x. A heading back
    // inside is kept.
    if (level->IsOutBound(transform().position(), side) && ((side == 1 && dir.x > 0) || (side == 0 && dir.x < 0)))
      dir = sd::Vector3::zero();
  }
  // Dividing by the length keeps the speed at FlySpeed whatever the drag. With forward (0, 0, 1),
  // a drag of 0.5 to the side, speed 20 and a 0.02 s frame, the length is about 1.118 and the 0.4
  // unit step splits into about 0.18 sideways and 0.36 ahead.
  sd::Vector3 heading = transform().forward() + dir;
  float length = heading.magnitude();
  // A drag that cancels the forward direction leaves no heading, and dividing by its length would
  // fail.
  if (length <= 1e-5f) return;
  if (sd::CharacterMover* mover = controller.get()) mover->Move(heading * (sd::Time::deltaTime() * FlySpeed / length));
}

void CharactorController::FinishGlider() {
  m_PlayerBuffType = PlayerBuffType::NORMAL;
  // Called while IsGliderFly is still true, so it leaves the motion flag set and just hides the
  // joystick background.
  ClearState();
  m_StopTouchRunMoveState = true;
  ShowAccessory(&PlayerRoot::m_glider, false);
  ShowWindLine(false);
  CameraBackToRun();
  // The move type stays FLYMOVE until the last callback, so CanCatchPull() remains false during
  // the descent. Control returns after 0.2 s of descent and 0.2 s on the ground.
  m_kJumpFlyTween = sd::Tweens::MoveYTo(&gameObject(), 0, kGliderDescentSeconds)
                        .SetEase(sd::Ease::Linear)
                        .SetLink(this)
                        .OnComplete([this] {
                          m_kJumpFlyTween = sd::Tweens::Delay(&gameObject(), kGliderLandedLockSeconds, [this] {
                                              m_StopTouchRunMoveState = false;
                                              m_moveType = MoveType::NORMAL;
                                              m_bisMoveAniPlaying = false;
                                              if (sd::Joystick* js = joystick.get()) js->SetActivatedAxes(kBothAxes);
                                              // This comes last because OnDragState ignores a drag
                                              // under the lock, and under FLYMOVE would take it as
                                              // glide steering.
                                              ResumeHeldStick();
                                            }).SetLink(this);
                        });
  // From here GliderFly returns at once, so the runner sinks without moving ahead.
  IsGliderFly = false;
  PlayGliderFlyEndAni();
  TraceRunner("runner_glide_end", transform(), {{"road", m_cRoadId}});
}

void CharactorController::OnTriggleChangeMask(Pickup& triggle) {
  m_PlayerBuffType = PlayerBuffType::BUFF;
  // Any look but the default one; a single model logs the index error and shows none.
  int models = static_cast<int>(m_charactorList.size());
  ResetCharactor(models > 1 ? sd::Random::Range(1, models) : 1);
  isMaskState = true;
  // MASK makes CanChase() false for as long as the disguise lasts.
  m_cPlayerType = PlayerType::MASK;
  m_ItemDurTime = triggle.m_DurTime;
  TraceRunner("runner_disguise", transform(), {{"seconds", m_ItemDurTime}});
  HidePickupLater(triggle);
}

void CharactorController::MaskState() {
  if (!isMaskState) return;
  m_ItemDurTime -= sd::Time::deltaTime();
  if (m_ItemDurTime <= 0) FinishMask();
}

// Unlike the end of the shield, this leaves m_moveType alone: the disguise never changed it, so a
// slow in progress keeps counting.
void CharactorController::FinishMask() {
  m_PlayerBuffType = PlayerBuffType::NORMAL;
  m_cPlayerType = PlayerType::NORMAL;
  isMaskState = false;
  ResetCharactor(0);
  TraceRunner("runner_disguise_end", transform());
}
