/*
 * Carries a level from set-up to its end. InitGameData reads the stored progress, picks an art
 * level and swaps the level object in the world; the later set-up steps (camera target, scene
 * reset, run-in) reach that object through m_kLevelData and do nothing where a piece they need is
 * absent. From then on the level status tells what phase the level is in, and setting it to END
 * also releases the steering. GameWin and GameFail handle screens and enemies but leave the status
 * to their callers. Tween handles are kept in the state so that a new start can kill what the last
 * one left running.
 */
#include "flow/game_tack_manager.h"

#include <cmath>
#include <utility>

#include "ads/ads_manager.h"
#include "data/data_center.h"
#include "data/g.h"
#include "data/stored_keys.h"
#include "data/stored_level.h"
#include "flow/art_levels.h"
#include "flow/first_art_level.h"
#include "flow/game_control_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/resources.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"
#include "platform/nav/nav_system.h"
#include "platform/render/light.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "triggers/active.h"
#include "ui/audio_manager.h"
#include "ui/game_texts.h"
#include "ui/toast_manager.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"
#include "ui/vibration.h"

SD_COMPONENT(GameTackManager) { GameTackManager::Reflect(t); }

void GameTackManager::Reflect(sd::TypeBuilder<GameTackManager>& t) {
  using S = GameTackManagerSettings;
  using St = GameTackManagerState;
  // Settings and state are two structs, yet their fields are registered side by side under plain
  // names. State fields that are not registered, such as m_loadedArtLevel, m_replayArtLevel and
  // the tweens, start from their defaults in the header.
  constexpr auto set = &GameTackManager::settings;
  constexpr auto st = &GameTackManager::state_;
  t.Field("m_wildEffect", set, &S::m_wildEffect);
  t.Field("m_kGameStatue", st, &St::m_kGameStatue);
  t.Field("m_iSceneLvCount", set, &S::m_iSceneLvCount);
  t.Field("m_iCanVisiableGroupCount", set, &S::m_iCanVisiableGroupCount);
  t.Field("m_sceneLight", set, &S::m_sceneLight);
  t.Field("m_footEffects", set, &S::m_footEffects);
  t.Field("isChaseState", st, &St::isChaseState);
  t.Field("m_kCLevel", st, &St::m_kCLevel);
  t.Field("m_kCurSceneName", st, &St::m_kCurSceneName);
  t.Field("m_MasicoTypeId", st, &St::m_MasicoTypeId);
  t.Field("m_bShowDebug", st, &St::m_bShowDebug);
  t.Field("m_tCameraTarget", set, &S::m_tCameraTarget);
  t.Field("m_kCharacterController", set, &S::m_kCharacterController);
  t.Field("m_CameraFollow", set, &S::m_CameraFollow);
  t.Field("uIGameWin", set, &S::uIGameWin);
  t.Field("uIFail", set, &S::uIFail);
  t.Field("coinText", set, &S::coinText);
  t.Field("moneyIcon", set, &S::moneyIcon);
  t.Field("flyCoinTemplate", set, &S::flyCoinTemplate);
  t.Method("GameStart", &GameTackManager::GameStart);
  t.Method("GameWin", &GameTackManager::GameWin);
  t.Method("GameFail", &GameTackManager::GameFail);
}

namespace {
// The template of art level `lv` if it can be a level; otherwise null, with why (naming
// the template) in `error`. The errors of parts left out of it are logged when it is read.
struct LevelTemplate {
  // Exactly one of the two is filled: a null proto comes with a non-empty error, a valid one with
  // an empty error.
  std::shared_ptr<const sd::GameObject> proto;
  std::string error;
};
// The reason for a failure is returned, not logged, because the callers word it differently: one
// keeps the level in place, one tries other art levels, one just gives up.
[[nodiscard]] LevelTemplate LevelPrototype(int lv) {
  std::string path = ArtLevelPath(lv);
  auto proto = sd::Resources::LoadPrototype(path);
  for (auto& e : proto.leftOut) sd::Log::Error(e);
  // Messages count art levels from 1 while the code counts from 0, so lv 0 reads "art level 1".
  // The widening keeps the + 1 from overflowing at the largest int.
  const std::string what =
      fmt::format("art level {} not loaded, template \"{}\"", static_cast<long long>(lv) + 1, path);
  if (!proto.ok()) return {nullptr, what + ": " + proto.error};
  // The component must sit on the root, since LoadArtLevel looks for it there on the created
  // object.
  if (!proto.value->GetComponent<SceneLevelData>()) return {nullptr, what + " has no SceneLevelData on its root"};
  return {proto.value, {}};
}

const char* FootprintPath(bool isLeft) { return isLeft ? "Others/footprint_L" : "Others/footprint_R"; }

void Show(const char* screen) {
  if (UIManager* ui = UIManager::Instance()) ui->xianshi(screen, {});
}
void Close(const char* screen) {
  if (UIManager* ui = UIManager::Instance()) ui->guanbi(screen);
}
}  // namespace

void GameTackManager::Awake() {
  s_Instance = this;
  s_current = this;
  // Just the upper end is corrected here; a count below 1 stays as set.
  if (settings.m_iSceneLvCount > kMaxArtLevels) {
    sd::Log::Errorf("level manager: m_iSceneLvCount is {}; a game has 1 to {} art levels, and {} are counted",
                    settings.m_iSceneLvCount, kMaxArtLevels, kMaxArtLevels);
    settings.m_iSceneLvCount = kMaxArtLevels;
  }
  sd::Time::SetTargetFrameRate(40);
}

void GameTackManager::OnDisable() { sd::NavMesh::RemoveAllData(); }

void GameTackManager::OnDestroy() {
  // Cleared only while they still point here: if another manager has woken in the meantime, its
  // registration must survive the end of this one.
  if (s_Instance == this) s_Instance.reset();
  if (s_current == this) s_current.reset();
}

// Three sources in order of priority: a requested replay, the art level asked for at the first
// level start, then the stored one. Calling this has side effects, as it uses up the replay
// request or the asked-for option, so it must run once per level start.
int GameTackManager::ArtLevelToLoad() {
  if (state_.m_replayArtLevel && state_.m_loadedArtLevel >= 0) {
    state_.m_replayArtLevel = false;
    return state_.m_loadedArtLevel;
  }
  int lv = sd::StoredSettings::GetInt(StoredKeys::GameArtLevel, StoredKeys::GameArtLevelDefault);
  const sd::Engine* e = sd::Engine::Current();
  // Null from the second pass on, because the flag below is set whether or not an option was
  // given.
  const FirstArtLevel* first = e && !state_.m_artLevelOptionUsed ? e->Find<FirstArtLevel>() : nullptr;
  const bool asked = first && first->artLevel >= 0;
  if (asked) lv = first->artLevel;
  state_.m_artLevelOptionUsed = true;
  // An older build may have had more art levels, or the value was edited by hand.
  const int within = ArtLevelWithin(lv, settings.m_iSceneLvCount);
  // Example with 7 art levels: an asked-for index 9 wraps to 2, and the line says that art level
  // 10 does not exist and art level 3 plays. The stored value is printed raw instead, next to its
  // valid range from 0, so that it can be matched with what is in the settings.
  if (within != lv && asked)
    sd::Log::Errorf("level manager: art level {} does not exist (there are {}); playing art level {}",
                    static_cast<long long>(lv) + 1, settings.m_iSceneLvCount, within + 1);
  else if (within != lv)
    sd::Log::Errorf("level manager: the stored \"{}\" {} is outside 0 to {}; playing art level {}",
                    StoredKeys::GameArtLevel, lv, settings.m_iSceneLvCount - 1, within + 1);
  return within;
}

int GameTackManager::ArtLevelOf(int level) const { return ArtLevelWithin(level, settings.m_iSceneLvCount); }

void GameTackManager::ReplayArtLevel() {
  GameControlManager* host = GameControlManager::Instance();
  // Checked before the flag is raised; a request left standing without a restart would hijack a
  // later, ordinary level start.
  if (!host || state_.m_loadedArtLevel < 0) return;
  state_.m_replayArtLevel = true;
  host->BeginGame();
}

void GameTackManager::InitGameData() {
  state_.isChaseState = false;
  state_.m_bShowDebug = false;
  SetGameState(GameStatues::START);
  static bool toldOfNegativeLevel = false;  // once a run, not at every retry
  // The exchange is reached just for a negative value, so the flag flips at the moment the line is
  // written and not before.
  if (const int stored = sd::StoredSettings::GetInt(StoredKeys::Level, StoredKeys::LevelDefault);
      stored < 0 && !std::exchange(toldOfNegativeLevel, true))
    sd::Log::Errorf("stored \"{}\" is {}, below 0: played as {}", StoredKeys::Level, stored, StoredKeys::LevelDefault);
  // Set ahead of the loading below, whose trace line reports it.
  state_.m_kCLevel = StoredLevel();
  G::dc().Load();
  UpdateUI(state_.m_kCLevel);
  Show(UIConfig::UIMasicoName);

  int lv = ArtLevelToLoad();
  // Checked before the old level goes, so that a bad template leaves a playable level.
  LevelTemplate chosen = LevelPrototype(lv);
  if (!chosen.proto && state_.m_kLevelData) {
    // Returning here leaves the old level object, the light and m_loadedArtLevel untouched, so the
    // remaining set-up steps work on the level that already stands.
    sd::Log::Errorf("level manager: {}; the level in place plays again", chosen.error);
    return;
  }
  if (!chosen.proto) {
    // Nothing stands yet: the next art level that loads plays instead of an empty scene.
    const std::string why = chosen.error;
    // The failed index stays fixed while lv moves, so the other art levels are tried once each,
    // wrapping round: with 5 levels and 3 bad, the order is 4, 0, 1, 2. With a single art level
    // the loop does not run.
    const int bad = lv;
    for (int i = 1; i < settings.m_iSceneLvCount && !chosen.proto; ++i) {
      lv = ArtLevelWithin(bad + i, settings.m_iSceneLvCount);
      chosen = LevelPrototype(lv);
    }
    if (!chosen.proto) {
      sd::Log::Errorf("level manager: {}, and no other art level loads: there is nothing to play", why);
      // Nothing is loaded and m_kLevelData is still empty, so the rest of the level start finds no
      // level to place or reset.
      if (sd::Engine* e = sd::Engine::Current()) e->RequestQuit(1);
      return;
    }
    sd::Log::Errorf("level manager: {}; art level {} plays instead", why, lv + 1);
  }
  if (SceneLevelData* old = state_.m_kLevelData.get()) {
    // Destroyed at once, not at the end of the frame, so that the old level is out of the world
    // before unused resources are dropped and the new level is created. The template just checked
    // is still held by `chosen` during the unloading.
    sd::DestroyImmediate(&old->gameObject());
    state_.m_kLevelData.reset();
    sd::Resources::UnloadUnused();
  }
  LightSceneOn(false);
  LoadArtLevel(lv);
  // Called at each level start that gets this far, but it reads just the templates it does not
  // have yet.
  LoadFootprints();
}

// Does not remove a level already standing: the caller has to do that first, as InitGameData does,
// or two levels share the world. The template is checked again here because this can be called
// directly.
bool GameTackManager::LoadArtLevel(int _lv) {
  LevelTemplate t = LevelPrototype(_lv);
  if (!t.proto) {
    sd::Log::Errorf("level manager: {}", t.error);
    return false;
  }
  sd::GameObject* level = sd::Instantiate(*t.proto);
  SceneLevelData* data = level ? level->GetComponent<SceneLevelData>() : nullptr;
  if (!data) return false;  // no world to create it in
  // Both are recorded before OnInit runs, so whatever it asks of the manager is answered for the
  // new level and not for the old one.
  state_.m_kLevelData = data;
  state_.m_loadedArtLevel = _lv;
  data->OnInit();
  if (sd::Trace::enabled())
    sd::Trace::Write("level_load", {{"artLevel", _lv}, {"template", ArtLevelPath(_lv)}, {"level", state_.m_kCLevel}});
  return true;
}

// m_loadedArtLevel is left alone, so a later ReplayArtLevel goes back to the last level made from
// a template, not to this one.
void GameTackManager::UseLevelData(SceneLevelData* data) { state_.m_kLevelData = data; }

void GameTackManager::LightSceneOn(bool on) {
  if (sd::Light* light = settings.m_sceneLight.get()) light->gameObject().SetActive(on);
}

void GameTackManager::SetCameraTagetPandR() {
  sd::GameObject* target = settings.m_tCameraTarget.get();
  SceneLevelData* level = state_.m_kLevelData.get();
  sd::GameObject* point = level ? level->m_kCameraStartPoint.get() : nullptr;
  // The start point belongs to the level, so this has an effect only after a level is in place;
  // otherwise the target stays where it was.
  if (!target || !point) return;
  target->transform().SetPosition(point->transform().position());
  target->transform().SetRotation(point->transform().rotation());
}

void GameTackManager::InitGameScene() {
  if (SceneLevelData* level = state_.m_kLevelData.get()) level->gameObject().SetActive(true);
  // Comes after the level object is switched on and decides which groups go off again because they
  // are past the visible count.
  ResetAiGroupeState();
  if (CharactorController* runner = settings.m_kCharacterController.get()) runner->OnReset();
  if (CameraFollow* camera = settings.m_CameraFollow.get()) camera->ResetCameraState();
}

void GameTackManager::GameReady() {
  CharactorController* runner = settings.m_kCharacterController.get();
  SceneLevelData* level = state_.m_kLevelData.get();
  sd::GameObject* start = level ? level->m_kStartTra.get() : nullptr;
  // Without a runner or a start point there is no run-in, and PlayStartGame is not called from
  // here either.
  if (!runner || !start) return;
  runner->PlayeMoveAni(0);
  // The callback runs a second later, when the runner may be gone; a Ref can be tested then, while
  // a plain pointer would dangle.
  sd::Ref<CharactorController> ref = runner;
  // Just z is moved; x and y stay as the start state placed them. The time is fixed, so the speed
  // follows from the distance: 5 units away means 5 units per second. The handle is kept so that
  // CloseTweener and CloseTweenrMove can stop the run.
  state_.m_TweenerMove = sd::Tweens::MoveZTo(&runner->gameObject(), start->transform().position().z, 1.0f)
                             .SetEase(sd::Ease::Linear)
                             .OnComplete([ref] {
                               if (CharactorController* r = ref.get()) {
                                 r->transform().SetEulerAngles(sd::Vector3::zero());
                                 r->PlayStartGame();
                               }
                             });
}

void GameTackManager::GameStart() {
  if (CharactorController* runner = settings.m_kCharacterController.get()) runner->MarkFirstTouch();
  if (CameraFollow* camera = settings.m_CameraFollow.get()) camera->SetCameraPosMove(0);
  // The status changes before the two screens open, so code that runs on their opening already
  // finds PLAY.
  SetGameState(GameStatues::PLAY);
  Show(UIConfig::JoyTickUIName);
  Show(UIConfig::TopViewUIName);
}

bool GameTackManager::IsOutBound(sd::Vector3 pos, int& side) const {
  // Filled in even when the answer is false: x = 3 gives side 1 and false, x = -7 gives side 0 and
  // true. The limit itself is still inside, so x = 6.5 is not out.
  side = pos.x > 0 ? 1 : 0;
  return std::fabs(pos.x) > 6.5f;
}

void GameTackManager::ResetCameraParent(sd::Vector3 pos, sd::Vector3 angle) {
  sd::GameObject* target = settings.m_tCameraTarget.get();
  state_.m_CamerParentPosMove = sd::Tweens::MoveTo(target, pos, 1.0f);
  state_.m_CamerParentRorateMove = sd::Tweens::RotateTo(target, angle, 1.0f);
}

void GameTackManager::SetGameState(GameStatues s) {
  state_.m_kGameStatue = s;
  if (sd::Trace::enabled()) sd::Trace::Write("level_status", {{"status", std::string(sd::EnumName(s))}});
  // Comes after the status is stored, so the runner and the joystick screen find END if they ask
  // while being released.
  if (s == GameStatues::END) EndSteering();
}

void GameTackManager::EndSteering() {
  // A finger still down across the finish (or a catch) must neither keep the joystick drawn
  // behind the end screens nor work it. The closed joystick drops the finger without a
  // release, so the runner is told here what the release would have told it.
  Close(UIConfig::JoyTickUIName);
  if (CharactorController* runner = settings.m_kCharacterController.get()) runner->ClearState();
}

CharactorController* GameTackManager::GetMainPlayer() const { return settings.m_kCharacterController.get(); }

void GameTackManager::OnShowFootEffect(bool isLeft) {
  CharactorController* runner = settings.m_kCharacterController.get();
  if (!runner) return;
  sd::GameObject* print = TakeFootprint(isLeft);
  if (!print) return;
  print->SetActive(true);
  print->transform().SetRotation(runner->transform().rotation());
  // The offset is along the world axes and does not turn with the runner: at (2, 0, 30) a left
  // print lies at (1.9, 0.23, 30) and a right one at (2.1, 0.23, 30).
  print->transform().SetPosition(runner->transform().position() + sd::Vector3{isLeft ? -0.1f : 0.1f, 0.23f, 0});
  // A print from the pool may carry an effect that has already played out. Restarting it after the
  // move makes it play at the new spot.
  if (auto* effect = print->GetComponentInChildren<sd::ParticleEffect>()) effect->Restart();
}

void GameTackManager::LoadFootprints() {
  for (bool isLeft : {true, false}) {
    std::shared_ptr<const sd::GameObject>& proto = m_footPrototype[isLeft ? 0 : 1];
    // A template that failed stays null and is therefore tried again at the next level start.
    if (proto) continue;
    // A template that does not load is told of at the first print, as before.
    auto loaded = sd::Resources::LoadPrototype(FootprintPath(isLeft));
    for (auto& e : loaded.leftOut) sd::Log::Error(e);
    if (loaded.ok()) proto = loaded.value;
  }
}

sd::GameObject* GameTackManager::TakeFootprint(bool isLeft) {
  std::vector<sd::Ref<sd::GameObject>>& pool = m_footPool[isLeft ? 0 : 1];
  // This must come before the search, which uses the pointer from each Ref without testing it.
  std::erase_if(pool, [](const sd::Ref<sd::GameObject>& r) { return !r; });  // gone with a scene
  for (const sd::Ref<sd::GameObject>& r : pool)
    if (sd::GameObject* o = r.get(); !o->activeSelf()) return o;
  const std::shared_ptr<const sd::GameObject>& proto = m_footPrototype[isLeft ? 0 : 1];
  // The template is missing if it did not load or LoadFootprints has not run; the print is then
  // made straight from its path.
  sd::GameObject* print = proto ? sd::Instantiate(*proto) : sd::Resources::Instantiate(FootprintPath(isLeft));
  if (!print) return nullptr;
  // With the flag off the print hides when its time is up instead of being destroyed, and a hidden
  // print is what the search above looks for.
  if (Active* timer = print->GetComponent<Active>()) timer->isNeedDestory = false;
  // The pool grows just when its prints are all showing: with three left prints visible, a fourth
  // is created, and later steps reuse whichever has hidden.
  pool.push_back(print);
  return print;
}

void GameTackManager::PlayWindLine(bool show) {
  if (sd::GameObject* wind = settings.m_wildEffect.get()) wind->SetActive(show);
}

void GameTackManager::SetCameraTargetPos(sd::Vector3 p) {
  if (sd::GameObject* target = settings.m_tCameraTarget.get()) target->transform().SetPosition(p);
}

// Stops the run-in alone; camera-target tweens keep going, unlike with CloseTweener.
void GameTackManager::CloseTweenrMove() {
  state_.m_TweenerMove.Kill();
  state_.m_TweenerMove.reset();
}

void GameTackManager::CloseTweener() {
  // Pointers, not copies, so that the reset empties the handles in the state itself.
  for (sd::Tween* t : {&state_.m_TweenerMove, &state_.m_CamerParentPosMove, &state_.m_CamerParentRorateMove}) {
    t->Kill();
    t->reset();
  }
}

// No win screen is opened here, whereas GameFail opens its own screen as its last step, once the
// play screens are closed.
void GameTackManager::GameWin() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Win();
  Vibrate(VibrationMoment::Win);
  Close(UIConfig::TopViewUIName);
  Close(UIConfig::JoyTickUIName);
  CloseNavemeshAgent();
}

void GameTackManager::GameFail() {
  Close(UIConfig::TopViewUIName);
  Close(UIConfig::JoyTickUIName);
  CloseNavemeshAgent();
  Show(UIConfig::GameFailUIName);
}

void GameTackManager::DelayAction(float time, std::function<void()> action) {
  StartCoroutine(DelayAction_(time, std::move(action)));
}

// The parameters are taken by value so that the routine owns them across the wait; a reference to
// the action would dangle once DelayAction has returned.
sd::Routine GameTackManager::DelayAction_(float time, std::function<void()> action) {
  co_await sd::WaitForSeconds{time};
  // Calling an empty std::function throws, so an empty action just lets the time pass.
  if (action) action();
}

void GameTackManager::ShowInterstitialVideo(const std::string& placement) {
  if (AdsManager* ads = AdsManager::Instance()) ads->showInterstitialVideo(placement);
}

void GameTackManager::ShowNoAdTip() { ToastManager::Show(sd::TextTable::Get(GameTexts::NoAds.key, Messages::NO_ADS), 1); }
