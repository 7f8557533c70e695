#pragma once
// The level manager: owns the level being played. It keeps the level status, reads the
// stored level numbers, loads an art level from its template, places the camera target,
// opens and closes the in-game screens around a level, and holds the tweens that move
// things outside of normal play.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/game_statues.h"
#include "flow/level_calls.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "platform/tween/tween.h"

class SceneLevelData;
class UIBase;
class CharactorController;
class EnemyAi;
class CameraFollow;
namespace sd {
class Image;
class Light;
class Text;
}  // namespace sd

namespace sd {
template <class C>
class TypeBuilder;
}
namespace test {
class LevelStage;
}

// What the play scene sets on the level manager: the objects it works with and the level
// counts. The manager reads it; Awake alone corrects a count beyond what a game can hold.
struct GameTackManagerSettings {
  sd::Ref<sd::GameObject> m_wildEffect;                // the wind-line effect
  int m_iSceneLvCount = 1;                             // art-level templates available (>= 1)
  int m_iCanVisiableGroupCount = 2147483647;           // enemy groups kept active at level start
  sd::Ref<sd::Light> m_sceneLight;                     // the main light; may be absent
  std::vector<sd::Ref<sd::GameObject>> m_footEffects;  // kept for footprint effects
  sd::Ref<CharactorController> m_kCharacterController;  // the runner
  sd::Ref<sd::GameObject> m_tCameraTarget;              // parent of the game camera
  sd::Ref<CameraFollow> m_CameraFollow;                 // the follow camera
  // The win and fail screens; while either shows, no timed interstitial is tried.
  sd::Ref<UIBase> uIGameWin;
  sd::Ref<UIBase> uIFail;
  sd::Ref<sd::Text> coinText;    // the coin counter's text
  sd::Ref<sd::Image> moneyIcon;  // the coin counter's icon; coins fly to it
  sd::Prefab flyCoinTemplate;    // one flying coin, with a FlyCoin
};

// What the level manager writes as levels start, play and end. The scene may give the
// reflected ones a starting value; level start sets them again.
struct GameTackManagerState {
  GameStatues m_kGameStatue = GameStatues::START;
  bool isChaseState = false;
  sd::Ref<SceneLevelData> m_kLevelData;  // the loaded art level; none before the first
  int m_kCLevel = 0;                     // stored "Level" read at level start
  std::string m_kCurSceneName;           // compared with the art name when loading navigation
  int m_MasicoTypeId = 0;
  bool m_bShowDebug = false;  // allows the debug screen
  sd::Tween m_CamerParentPosMove;
  sd::Tween m_CamerParentRorateMove;
  sd::Tween m_TweenerMove;            // the runner's run-in
  bool m_artLevelOptionUsed = false;  // an asked-for art level applies to the first level start only
  int m_loadedArtLevel = -1;
  bool m_replayArtLevel = false;  // the next level start plays m_loadedArtLevel
};

class GameTackManager : public LevelCalls {
 public:
  // The single level manager, or nullptr when there is none (or it was destroyed).
  static GameTackManager* Instance() { return s_Instance.get(); }

  GameTackManagerSettings settings;

  // The scene's fields: the settings, and the state's starting values.
  static void Reflect(sd::TypeBuilder<GameTackManager>& t);
  const GameTackManagerState& state() const { return state_; }

  // Level start, in the order the start state calls them.
  void CloseTweener();
  // Status START, reads "Level", loads the saved data and the configuration, shows the
  // marker screen, replaces the art level by the one of "GameArtLevel" (or --art-level
  // at the run's first level start). A missing or unfit template: an error line, and
  // the current level stays.
  void InitGameData();
  // Switches the main light's object; nothing without a main light.
  void LightSceneOn(bool on);
  void SetCameraTagetPandR();
  // The level object on, every enemy group and enemy reset (groups past
  // m_iCanVisiableGroupCount switched off), the runner and the follow camera reset.
  void InitGameScene();
  // Each group of the level reset, then its enemies; the groups beyond the visible count off.
  void ResetAiGroupeState();
  // The runner's 1 s run-in along z to the start point; at its end the runner turns to the
  // course and plays its level start.
  void GameReady();
  // Creates the art level `_lv` (0-based) from "GameLv/NewGameLv_<_lv + 1>"; false, with an
  // error line naming the path, when the template is missing or has no SceneLevelData.
  bool LoadArtLevel(int _lv);
  // Makes `data` the level in play without a template (nullptr: none), for a level built in
  // code; the manager does not own it, the world does.
  void UseLevelData(SceneLevelData* data);

  // First touch: status PLAY, joystick and heads-up display shown.
  void GameStart() override;
  // True when |pos.x| > 6.5; side is 1 for pos.x > 0, else 0.
  bool IsOutBound(sd::Vector3 pos, int& side) const override;
  // Tweens the camera target to `pos` and Euler `angle` over 1 s (default ease); remembers
  // only the latest pair.
  void ResetCameraParent(sd::Vector3 pos, sd::Vector3 angle) override;
  void SetCameraTargetPos(sd::Vector3 p);
  void CloseTweenrMove() override;
  // Shows (or hides) the grab volume of every enemy on the runner's road: the shield knocks
  // away whoever it touches.
  void OpenCatchBodyBox(bool open) override;
  // The enemies on the runner's road about to attack: waiting to, or chasing closer than
  // their group's attack distance. Group order, then member order; a new list.
  std::vector<sd::Ref<EnemyAi>> GetAttackWaitEnemy() const;
  // Switches every enemy group of the level off.
  void DisableAllEnemyAI();
  // Every enemy's agent on, and the idle animation for all but those waiting to attack.
  void CloseNavemeshAgent();
  // The art level a level number plays on: level modulo m_iSceneLvCount, never negative
  // (0 when the count is below 1). For the writers of "GameArtLevel".
  int ArtLevelOf(int level) const override;
  // The art level in play (from 0): the last one a level start loaded; -1 before any.
  int loadedArtLevel() const { return state_.m_loadedArtLevel; }
  // Starts the level in play again from its start, on the art level in play (its template as
  // the cache holds it now), whatever is stored; the stored progress is not touched.
  void ReplayArtLevel();
  // Sets the level status (traced as "level_status"). END also ends the steering: the
  // joystick screen closes and the runner lets go of the joystick, finger held or not.
  void SetGameState(GameStatues s) override;
  GameStatues GetGameState() const override { return state_.m_kGameStatue; }
  CharactorController* GetMainPlayer() const override;
  // A footprint from "Others/footprint_L" or "_R" at the runner's foot.
  void OnShowFootEffect(bool isLeft) override;
  void PlayWindLine(bool show) override;

  // Level end: close the heads-up display and the joystick, the enemies idle (the fail one
  // also shows the fail screen).
  void GameWin() override;
  void GameFail();

  // Ads: forwards to the ad manager (nothing without one); the no-ad toast for 1 s.
  void ShowInterstitialVideo(const std::string& placement) override;
  void ShowNoAdTip() override;
  // The reward's coins: `count` coins burst out around `startPos` (a position on the
  // canvas), sweep to the money icon in G::FLY_COINS_DURATION along curved paths, rest
  // 0.1 s, then `amount` is added to the money and saved, and the coins go. Runs on this
  // component; every fly-in has its own coins.
  void FlyCoins(int amount, int count, sd::Vector3 startPos) override;
  sd::Routine FLyCoins_(int amount, int count, sd::Vector3 startPos);
  // Adds to the saved money, writes it at once and refreshes the counter.
  void AddMoney(int amount);
  // The counter shows the saved money in short form (1500 reads 1.5K); the level number is
  // not used.
  void UpdateUI(int level);
  // The money icon's world position (screen pixels on the canvas); the origin without one.
  sd::Vector3 CollectMoneyPosition() const;

  // Runs `action` once after `time` seconds of game time, on this component.
  void DelayAction(float time, std::function<void()> action) override;
  sd::Routine DelayAction_(float time, std::function<void()> action);

  // The rest of what the folders below ask of the level (see LevelCalls).
  void SwitchState(const std::string& name) override;
  void BeginGame() override;
  CameraFollow* FollowCamera() const override;
  sd::GameObject* CameraTarget() const override;
  bool CourseEnds(float& startZ, float& endZ) const override;
  bool WaterCrossing(sd::Vector3 from, sd::Vector3 to, sd::Vector3& at) const override;
  sd::GameObject* WindEffect() const override;
  bool DebugAllowed() const override { return state_.m_bShowDebug; }
  void AllowDebug() override { state_.m_bShowDebug = true; }
  bool EndScreenShowing() const override;
  int LevelAtStart() const override { return state_.m_kCLevel; }
  int ArtLevelCount() const override { return settings.m_iSceneLvCount; }
  sd::GameObject* RunnerMarkerPoint() const override;
  bool RunnerCaught() const override;
  void TakeWinPhoto(sd::Component& host) override;

  void Awake() override;
  // Removes every navigation mesh: the level it belongs to is no longer managed.
  void OnDisable() override;
  void OnDestroy() override;

  // Reads the footprint templates once (InitGameData calls it), so that the first step in
  // oil reads and parses no file in the middle of a run.
  void LoadFootprints();

 private:
  // Tests put the manager straight into a state; nothing in the game writes it from outside.
  friend class test::LevelStage;

  static inline sd::Ref<GameTackManager> s_Instance;
  GameTackManagerState state_;
  int ArtLevelToLoad();
  void EndSteering();
  // Footprints hide when their time is up and the next step shows a hidden one again, so
  // walking through oil instantiates nothing once as many as live at once exist.
  std::vector<sd::Ref<sd::GameObject>> m_footPool[2];  // left, right
  std::shared_ptr<const sd::GameObject> m_footPrototype[2];  // left, right; see LoadFootprints
  sd::GameObject* TakeFootprint(bool isLeft);
};
