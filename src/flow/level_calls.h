#pragma once
// What the folders below the level manager (the runner, the guards, the triggers, the
// screens, the ads) may ask of the level being played. They include this header, never
// flow/game_tack_manager.h: the level manager sits above them and implements it, so none of
// them depends on the whole of it.
//
// Current() is the live level manager, nullptr without one (or once it was destroyed):
// every caller checks it, and a call without a level does nothing.
#include <functional>
#include <string>

#include "flow/game_statues.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class CameraFollow;
class CharactorController;
namespace sd {
class GameObject;
}

class LevelCalls : public sd::Component {
 public:
  static LevelCalls* Current() { return s_current.get(); }

  // The level status; END also ends the steering (see GameTackManager::SetGameState).
  virtual GameStatues GetGameState() const = 0;
  virtual void SetGameState(GameStatues s) = 0;
  // First touch: status PLAY, joystick and heads-up display shown.
  virtual void GameStart() = 0;
  // The runner reached its photo: the level ends won.
  virtual void GameWin() = 0;
  // Switches the state host to the named state (GStateConfig's names); nothing without one.
  virtual void SwitchState(const std::string& name) = 0;
  // Starts (or restarts) a level through the state host; nothing without one.
  virtual void BeginGame() = 0;

  // True when the position is off the course sideways; side is 1 for the right, else 0.
  virtual bool IsOutBound(sd::Vector3 pos, int& side) const = 0;
  // The runner, the follow camera and the camera target; nullptr when absent.
  virtual CharactorController* GetMainPlayer() const = 0;
  virtual CameraFollow* FollowCamera() const = 0;
  virtual sd::GameObject* CameraTarget() const = 0;
  // Tweens the camera target to `pos` and Euler `angle`.
  virtual void ResetCameraParent(sd::Vector3 pos, sd::Vector3 angle) = 0;
  // Stops the runner's run-in.
  virtual void CloseTweenrMove() = 0;
  // The z of the course's start and end points; false when the art level has none.
  virtual bool CourseEnds(float& startZ, float& endZ) const = 0;
  // Where the straight way `from` -> `to` first goes down through the art level's water:
  // true and `at` on the surface, or false (also without an art level). Not per frame.
  virtual bool WaterCrossing(sd::Vector3 from, sd::Vector3 to, sd::Vector3& at) const = 0;

  // Effects the level owns: the wind lines, the jump start's wind, the footprints.
  virtual void PlayWindLine(bool show) = 0;
  virtual sd::GameObject* WindEffect() const = 0;
  virtual void OnShowFootEffect(bool isLeft) = 0;
  // Shows (or hides) the grab volume of every guard on the runner's road.
  virtual void OpenCatchBodyBox(bool open) = 0;

  // The debug screen may open (a long press on the runner allows it).
  virtual bool DebugAllowed() const = 0;
  virtual void AllowDebug() = 0;

  // Ads: the placement's interstitial, the no-ad toast; whether the win or fail screen shows.
  virtual void ShowInterstitialVideo(const std::string& placement) = 0;
  virtual void ShowNoAdTip() = 0;
  virtual bool EndScreenShowing() const = 0;

  // The stored level read at the level start; the art levels available (>= 1) and the art
  // level a level number plays on.
  virtual int LevelAtStart() const = 0;
  virtual int ArtLevelCount() const = 0;
  virtual int ArtLevelOf(int level) const = 0;

  // Runs `action` once after `time` seconds of game time, on the level manager.
  virtual void DelayAction(float time, std::function<void()> action) = 0;
  // The reward's coins fly from `startPos` (canvas pixels) to the counter, then add `amount`.
  virtual void FlyCoins(int amount, int count, sd::Vector3 startPos) = 0;

  // Where the runner's marker hovers; nullptr without a runner or a marker point.
  virtual sd::GameObject* RunnerMarkerPoint() const = 0;
  // Whether the runner was caught (three grabs), rather than fell; true without a runner.
  virtual bool RunnerCaught() const = 0;
  // Starts the runner's win photo as a routine on `host`; nothing without a runner.
  virtual void TakeWinPhoto(sd::Component& host) = 0;

 protected:
  static inline sd::Ref<LevelCalls> s_current;
};
