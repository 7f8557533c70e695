#pragma once
// The runner. Joystick drags give it a heading and a speed; after every frame's updates it
// moves with the character mover, reports its progress and drags the camera target along.
// It holds the runner's state (move type, look, input lock, road, grabs, death), reacts to
// obstacle zones, and sends every animation command to all of its character models, so
// that the hidden ones stay in step with the one shown.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"
#include "player/player_types.h"

namespace sd {
class Animator;
class Camera;
class CharacterMover;
class Joystick;
class ParticleEffect;
template <class C>
class TypeBuilder;
}  // namespace sd
namespace test {
class RunnerStage;
}
class PlayerRoot;
class RideTool;
class Pickup;
struct PickupKind;

// One on the runner's object, reached through the level manager. The public fields are set
// in the scene.
class CharactorController : public sd::Component {
 public:
  sd::Ref<sd::Joystick> joystick;                           // input source
  sd::Ref<sd::GameObject> m_kShowMasicoPoint;               // where the UI marker hovers
  sd::Ref<sd::GameObject> m_DirectionArrow;                 // heading arrow under the runner
  sd::Ref<sd::GameObject> m_kCapturePoint;                  // shown for the photo pose
  sd::Ref<sd::Camera> m_CaptureCamera;                      // the photo camera
  std::vector<sd::Ref<sd::GameObject>> m_charactorList;     // models; 0 is the default look
  sd::Ref<sd::GameObject> m_kCathcBody;                     // what enemies grab; hidden under the shield
  sd::Ref<sd::GameObject> m_kDefineBody;                    // the shield body
  sd::Ref<sd::GameObject> m_oilObj;                         // oil splash, played on a slow contact
  float Runspeed = 10;                                      // world units per second
  float walkSpeed = 3;                                      // read by nothing
  float FlySpeed = 20;                                      // glide speed
  sd::Ref<sd::CharacterMover> controller;                   // moves with collisions, no gravity
  sd::Ref<sd::ParticleEffect> m_kHitEffect;                 // played on falls and hits
  sd::Ref<sd::ParticleEffect> m_kSplashEffect;              // played where a fall meets water
  sd::Vector3 m_FixedOffetPostion{0, 4.6f, -6};             // runner to camera target
  sd::Vector3 m_FixedOffetROffset{23, 0, 0};                // camera target's Euler angles in play
  int32_t m_FailPullDownCount = 3;                          // grabs that kill
  std::vector<sd::Ref<sd::GameObject>> m_MasicoSpriteList;  // marker sprites for the photo
  sd::Ref<sd::GameObject> m_Strengthtable;                  // prop of the photo pose
  float m_fSlowParam = 0.3f;                                // speed factor while slowed

  // The scene's fields, the private ones too.
  static void Reflect(sd::TypeBuilder<CharactorController>& t);

  bool BisMoveAniPlaying() const { return m_bisMoveAniPlaying; }
  void SetBisMoveAniPlaying(bool v) { m_bisMoveAniPlaying = v; }
  // The runner's own state, for reading; its rules below change it.
  MoveType moveType() const { return m_moveType; }
  PlayerType playerType() const { return m_cPlayerType; }
  PlayerBuffType buffType() const { return m_PlayerBuffType; }
  bool inputLocked() const { return m_StopTouchRunMoveState; }  // gliding steers regardless
  bool fallPlaying() const { return m_isDown; }
  int32_t roadId() const { return m_cRoadId; }           // the course section the runner is on
  int32_t grabCount() const { return m_iTriggleCount; }  // grabs taken in this level
  bool firstTouchDone() const { return isNotFirstTouch; }
  float slowTimeLeft() const { return m_durTime; }  // seconds
  float speed() const { return m_Speed; }           // world units per second
  bool riding() const { return isFollowTool; }      // pinned under a fly tool
  bool gliding() const { return IsGliderFly; }
  float pickupTimeLeft() const { return m_ItemDurTime; }  // seconds
  const sd::Sequence& fallSequence() const { return m_absetType3Sq; }
  const sd::Tween& jumpTween() const { return m_kJumpFlyTween; }
  // A failed jump's dive is under way (until the level is set up again).
  bool failDiving() const { return m_bFailDive; }
  // That dive has gone into water: the splash has played.
  bool splashed() const { return m_bSplashed; }

  // Level set-up: every state back to its start, default look, idle.
  void OnReset();
  bool CanChase() const { return m_cPlayerType != PlayerType::MASK; }
  bool CanCatchPull() const { return m_moveType != MoveType::FLYMOVE; }
  bool IsDownState() const { return m_moveType == MoveType::ABSET_DOWN; }
  bool IsSlowState() const { return m_moveType == MoveType::ABSET_SLOW; }
  bool IsFlySkyState() const { return m_moveType == MoveType::FLYMOVE; }
  bool IsDead() const { return isDead; }
  void SetChase(bool chase) { m_bIsChase = chase; }
  bool chase() const { return m_bIsChase; }
  // Stops the motion (unless gliding) and hides the joystick background.
  void ClearState();
  void SetMoveTouchState(bool state) { m_StopTouchRunMoveState = state; }
  // The runner has left the obstacle zone that hit it: the next zone may hit it again.
  void EndAbsetVisit() { m_AbsetisActive = false; }
  bool AbsetVisitActive() const { return m_AbsetisActive; }
  // The level's first press happened; the first-press start is not played again.
  void MarkFirstTouch() { isNotFirstTouch = true; }
  // The stand-up clip after a fall has ended.
  void StandUpFinished() { m_StopTouchRunMoveState = false; }
  // An obstacle zone touched the runner; nothing while standing or dead.
  void AbsetTypeMove(AbSetType absetType, float durtime);
  // One frame of the slow countdown.
  void AbsetDebuff();
  // Whether `obj` is the current model's mesh (the same object).
  bool isCheckBody(const sd::GameObject* obj) const;

  // Joystick handlers; the value is the drag offset (each axis in [-1, 1]).
  void OnDragState(sd::Vector2 v);
  void OnDownState(sd::Vector2 v);
  void OnUpState(sd::Vector2 v);

  // Animation commands: the current model first, then every other model.
  void PlayerIdleAni();
  void PlayeMoveAni(float moveType);
  void PlayGameStart();
  void PlayCaptureAni();
  void PlayJumpStartAni();
  void PlayJumpEndAni();
  void PlayJumpToToolAni();
  void PlayDeathAni();
  void PlayWin();
  // Current model only.
  void ClearAllTriggle();
  void ClearAllJumpTriggle();
  void GameStartResetIdle();

  // Jump pads and fly tools. A jump flies a 1.2 s arc: a Normal one lands on
  // `jumpEndPoint` and moves the runner one road on; any other dives and fails the level.
  void SetJumpDataNormal(JumpType jumpType, float distance, sd::Vector3 jumpEndPoint, float jumpHeight);
  // Rides `klyTool`'s parent object to the tool's moveZ, then drops to the ground one road
  // on; a running jump is dropped. Nothing while already riding.
  void JumpToTools(RideTool& klyTool);

  // A pickup was taken: the active effect ends, then `triggle`'s effect starts.
  void EnterBuffTriggleEvent(Pickup& triggle);

  // The run-in has ended: start and joystick screens, the start clip facing the camera,
  // the camera target tweened into its play pose.
  void PlayStartGame();
  // Hit reaction pushed along `enemy`'s facing (kept on the course).
  void PlayHiteffct(const sd::GameObject& enemy);
  // An enemy grab reached the catch body: a hit, and death at the last allowed grab.
  void PullEffectiveBody(const sd::GameObject& enemy);
  // The finish: motion stopped, input locked, the win state.
  void WinDance();
  void DirectionArrowShow(bool show);
  void EndLightOn(bool on);
  // The photo: pose frozen until the frame has been drawn, then the win screen.
  sd::Routine IECaptureCameraWin();
  void CaptureCameraWin();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // Read-only views for the debug screen and tests.
  sd::Vector3 steering() const { return dir; }
  float totalDistance() const { return m_TotalDistance; }
  sd::Animator* currentAnimator() const;
  PlayerRoot* currentPlayerRoot() const;
  const std::vector<sd::Ref<sd::Animator>>& animators() const { return m_charactorAniList; }
  sd::GameObject* shownMasicoSprite() const { return m_showMasicChild.get(); }
  const std::vector<sd::Vector3>& jumpPath() const { return path; }
  RideTool* flyTool() const;
  bool maskState() const { return isMaskState; }
  bool defineState() const { return isDefine; }

 private:
  // Tests put the runner straight into a state; nothing in the game writes it from outside.
  friend class test::RunnerStage;
  // The table of pickup kinds names each kind's private starter, countdown and ender.
  friend std::span<const PickupKind> PickupKinds();

  // Scene fields that nothing outside the runner touches.
  bool ShowBezirLine = false;              // debug drawing of the jump path
  sd::Ref<sd::GameObject> m_tCameraPoint;  // read by nothing

  // The runner's state, written by its own rules only.
  bool m_bisMoveAniPlaying = false;  // in motion
  MoveType m_moveType = MoveType::NORMAL;
  PlayerType m_cPlayerType = PlayerType::NORMAL;
  bool m_StopTouchRunMoveState = false;  // input lock (gliding excepted)
  bool m_isDown = false;                 // a fall is playing
  int32_t m_cRoadId = 1;
  int32_t m_iTriggleCount = 0;
  bool isDead = false;
  bool isNotFirstTouch = false;  // the level's first press happened
  bool m_AbsetisActive = false;  // hit by an obstacle not yet left
  float m_durTime = 0;           // seconds of slow left
  sd::Sequence m_absetType3Sq;   // the fall sequence
  sd::Vector3 m_hitPush;         // the whole push of the hit in play
  float m_hitPushTime = -1;      // seconds into that push; below 0 when none
  PlayerBuffType m_PlayerBuffType = PlayerBuffType::NORMAL;
  float m_Speed = 0;
  sd::Tween m_kJumpFlyTween;  // jump, glide, ride or pickup step
  bool m_bFailDive = false;
  bool m_bWaterAhead = false;  // the dive goes down through water at m_tSplashPoint
  bool m_bSplashed = false;
  sd::Vector3 m_tSplashPoint;
  float m_fDiveCameraY = 0;  // the camera target's height, held through the dive
  bool isFollowTool = false;
  bool IsGliderFly = false;
  float m_ItemDurTime = 0;  // seconds of pickup effect left

  void ResetCharactor(int index);
  void KillDotTeen();
  void ClearAniPara();
  void SetMasicoSprite();
  void ShowJoystickBackground(bool show);
  void PlayPullDownAni();
  void PlayAbserAni(int32_t id, float v);
  void PlayJumpFly();
  void PlayJumpFail();
  void PlayHitCatchAni();
  void PlayGliderFlyAni();
  void PlayGliderFlyEndAni();
  void PlayMoveBlend(int32_t hashIndex, float v);
  // A running runner takes the speed of entering or leaving the slow state at once: a mouse,
  // or a finger held perfectly still, sends no drag to take it with.
  void TakeSlowSpeed(bool slowed);
  // Runs `op` on the current model's animator, then on every other one.
  template <class Op>
  void ForEachAnimator(Op op);
  void SetModelEuler(sd::Vector3 euler);

  // Jump and ride steps, in the order they follow each other.
  void JumpLaunch();
  void JumpLanding();
  void RideEnd();
  void RideTouchdown();
  // The dive that ends a failed jump, and its meeting with water on the way.
  void FailDive();
  void DiveStep();
  void Splash();
  void UnlockAfterJump(float seconds);
  // A finger held off the stick's centre through a lock steers again at once: a stick held
  // still sends no drag, and the runner must not stand until the finger wiggles.
  void ResumeHeldStick();
  // This frame's share of the hit's push, eased as a tween would be, moved with collisions;
  // false when no push is in play.
  bool HitPushStep();
  void ShowWindLine(bool show);
  void CameraMove(int moveType);
  void CameraBackToRun();

  // Pickup effects: one at a time, sharing m_ItemDurTime; each kind's row in
  // player/pickup_kinds.cpp says which of these start, count down and end it.
  void CloseBuffTypeState();
  // The per-frame countdowns of the kinds that have one, in the table's order.
  void CountDownPickup();
  void MaskState();
  void DefineState();
  void GliderFly();
  void OnTriggleShieldDefine(Pickup& triggle);
  void OnTrigglGLIDER(Pickup& triggle);
  void OnTriggleChangeMask(Pickup& triggle);
  void FinishDefine();
  void FinishGlider();
  void FinishMask();
  void ShowAccessory(sd::Ref<sd::GameObject> PlayerRoot::*which, bool show);
  void HidePickupLater(Pickup& triggle);

  std::vector<sd::Ref<sd::Animator>> m_charactorAniList;  // one per model, same order
  sd::Ref<sd::GameObject> m_kCurrentCharactorObj;         // the "Mesh" of the current model
  sd::Vector2 m_TouchDownBasePoint;                       // read by nothing
  bool isNowStopFollowTool = true;                        // read by nothing
  sd::Ref<PlayerRoot> m_kCurrentPlayerRoot;
  sd::Ref<sd::Animator> m_kAnimator;
  sd::Vector3 m_kCameraOffset;   // read by nothing
  sd::Vector3 m_kCameraRoffset;  // read by nothing
  sd::Vector3 dir;               // (drag x, 0, drag y), not normalized
  sd::Ref<sd::GameObject> m_showMasicChild;
  std::vector<sd::Vector3> path;  // the last jump path
  sd::Ref<RideTool> m_kFlyTool;
  // The running jump's values, captured at its start.
  JumpType m_jumpType = JumpType::Normal;
  float m_jumpDistance = 0;
  sd::Vector3 m_jumpEndPoint;
  float m_jumpHeight = 0;
  bool m_bIsChase = false;
  bool isMaskState = false;
  bool isDefine = false;
  float m_TotalDistance = 0;
  int m_dragListener = 0, m_downListener = 0, m_upListener = 0;
  sd::Ref<sd::Joystick> m_boundJoystick;
};
