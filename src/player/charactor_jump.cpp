// Jump pads and fly tools: the runner's flights along a path or under a tool, with the
// landing that moves it onto the next road.
#include "flow/level_calls.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/tween/tweens.h"
#include "platform/ui/joystick.h"
#include "player/arc_paths.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "player/ride_tool.h"
#include "player/runner_trace.h"

namespace {
constexpr int kJumpPathPoints = 100;
constexpr float kJumpFlightSeconds = 1.2f;
constexpr int kJumpPathResolution = 10;
constexpr float kLandedLockSeconds = 0.5f;
constexpr float kRideSeconds = 1.55f;
constexpr float kRideHangBelow = 0.8f;
constexpr float kDropDelaySeconds = 0.15f;
constexpr float kDropSeconds = 0.2f;
constexpr float kTouchdownLockSeconds = 0.2f;
}  // namespace

void CharactorController::ShowWindLine(bool show) {
  if (LevelCalls* level = LevelCalls::Current()) level->PlayWindLine(show);
}

void CharactorController::CameraMove(int moveType) {
  LevelCalls* level = LevelCalls::Current();
  if (CameraFollow* camera = level ? level->FollowCamera() : nullptr) camera->SetCameraPosMove(moveType);
}

void CharactorController::CameraBackToRun() { CameraMove(m_bIsChase ? 1 : 0); }

void CharactorController::UnlockAfterJump(float seconds) {
  m_kJumpFlyTween = sd::Tweens::Delay(&gameObject(), seconds, [this] {
                      m_StopTouchRunMoveState = false;
                      ClearAllJumpTriggle();
                      ResumeHeldStick();
                    }).SetLink(this);
}

void CharactorController::ResumeHeldStick() {
  const sd::Joystick* js = joystick.get();
  if (js && js->isTracking() && js->value().sqrMagnitude() > 0) OnDragState(js->value());
}

void CharactorController::SetJumpDataNormal(JumpType jumpType, float distance, sd::Vector3 jumpEndPoint,
                                            float jumpHeight) {
  // A second pad met in the air replaces the jump: two paths must not pull at the runner.
  if (m_moveType == MoveType::JUMPMOVE) m_kJumpFlyTween.Kill();
  m_jumpType = jumpType;
  m_jumpDistance = distance;
  m_jumpEndPoint = jumpEndPoint;
  m_jumpHeight = jumpHeight;
  ClearState();
  m_StopTouchRunMoveState = true;
  m_moveType = MoveType::JUMPMOVE;
  PlayJumpStartAni();
  m_bIsChase = false;
  TraceRunner("runner_jump", transform(), {{"type", sd::EnumName(jumpType)}});
  // Launched at the next tween update, so that the start clip is under way first.
  m_kJumpFlyTween = sd::Tweens::Delay(&gameObject(), 0, [this] { JumpLaunch(); }).SetLink(this);
}

void CharactorController::JumpLaunch() {
  PlayJumpFly();
  path = arc_paths::Jump(transform().position(), m_jumpEndPoint, m_jumpDistance, m_jumpType, transform().forward(),
                         m_jumpHeight, kJumpPathPoints);
  m_kJumpFlyTween = sd::Tweens::PathTo(&gameObject(), path, kJumpFlightSeconds, kJumpPathResolution)
                        .SetEase(sd::Ease::Linear)
                        .SetLink(this)
                        .OnComplete([this] { JumpLanding(); });
}

void CharactorController::JumpLanding() {
  ShowWindLine(false);
  if (m_jumpType == JumpType::Normal) {
    PlayJumpEndAni();
    // The runner is a root object, so its world position is the one the pad names.
    transform().SetPosition(m_jumpEndPoint);
    UnlockAfterJump(kLandedLockSeconds);
    m_cRoadId += 1;
    TraceRunner("runner_land", transform(), {{"road", m_cRoadId}});
    return;
  }
  FailDive();
}

void CharactorController::JumpToTools(RideTool& klyTool) {
  if (isFollowTool) return;
  m_kJumpFlyTween.Kill();
  m_kJumpFlyTween.reset();
  ClearState();
  m_StopTouchRunMoveState = true;
  PlayJumpToToolAni();
  m_kFlyTool = &klyTool;
  isFollowTool = true;
  // The tool carries one rider, once.
  if (sd::Collider* c = klyTool.gameObject().GetComponentInChildren<sd::Collider>()) c->SetEnabled(false);
  CameraMove(3);
  TraceRunner("runner_ride", transform());
  sd::GameObject* carrier = klyTool.gameObject().parent();
  if (!carrier) {
    // Nothing to hang from: the ride is over as it begins.
    RideEnd();
    return;
  }
  m_kJumpFlyTween = sd::Tweens::LocalMoveZTo(carrier, klyTool.moveZ, kRideSeconds)
                        .SetEase(sd::Ease::Linear)
                        .SetLink(this)
                        .OnComplete([this] { RideEnd(); });
}

void CharactorController::RideEnd() {
  isFollowTool = false;
  m_cRoadId += 1;
  RideTool* tool = m_kFlyTool.get();
  sd::GameObject* carrier = tool ? tool->gameObject().parent() : nullptr;
  // The tool's last step came after this frame's pin: drop from where it stopped.
  if (carrier) {
    sd::Vector3 p = carrier->transform().position();
    transform().SetPosition({p.x, p.y - kRideHangBelow, p.z});
  }
  if (sd::Animator* a = carrier ? carrier->GetComponent<sd::Animator>() : nullptr) a->SetTrigger("Disappear");
  ShowWindLine(false);
  TraceRunner("runner_ride_end", transform(), {{"road", m_cRoadId}});
  // Held like every other step of the ride, so that a reset or a death mid-drop cancels
  // the touchdown and the unlock that follows it.
  m_kJumpFlyTween =
      sd::Tweens::MoveYTo(&gameObject(), 0, kDropSeconds).SetDelay(kDropDelaySeconds).SetLink(this).OnComplete([this] {
        RideTouchdown();
      });
}

void CharactorController::RideTouchdown() {
  CameraBackToRun();
  PlayJumpEndAni();
  UnlockAfterJump(kTouchdownLockSeconds);
}

RideTool* CharactorController::flyTool() const { return m_kFlyTool.get(); }
