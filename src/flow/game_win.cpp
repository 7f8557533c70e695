/*
 * Plays the end of a won level as a chain of tweens. Enter stores the advanced counters, sets the
 * scene and starts the runner's walk; the finished walk calls OnArrive, which starts a short
 * pause, and the finished pause calls OnPose, which poses runner and star and opens the capture
 * screen. The camera runs beside this chain: Tick moves it frame by frame while m_cameraWalks is
 * set, or two tweens move it when the way cannot be built. Exit stops both.
 */
#include "flow/game_win.h"

#include <climits>

#include "data/stored_keys.h"
#include "data/stored_level.h"
#include "enemy/enemy_group.h"
#include "flow/end_camera_way.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "flow/star_ai.h"
#include "platform/core/reflection.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/tween/tweens.h"
#include "player/charactor_controller.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

SD_COMPONENT(GameWin) { GState::ReflectBase(t); }

namespace {
sd::GameObject* PointOf(const sd::Ref<sd::GameObject>& p) { return p.get(); }
}  // namespace

void GameWin::Enter(GState*) {
  // The counters advance before the player sees the photo: a level quit from here is won.
  long long level = StoredLevel();
  // The sum is made in long long and capped, so a stored level of INT_MAX stays there instead of
  // overflowing; a stored 4 becomes 5.
  const int next = static_cast<int>(std::min<long long>(level + 1, INT_MAX));
  sd::StoredSettings::SetInt(StoredKeys::Level, next);
  GameTackManager* manager = GameTackManager::Instance();
  // Asked for the new level, not the one just won, so the two stored counters agree.
  const int art = manager ? manager->ArtLevelOf(next) : 0;
  sd::StoredSettings::SetInt(StoredKeys::GameArtLevel, art);
  sd::StoredSettings::SaveBehind();  // the photo starts without waiting for the disk
  if (!manager) {
    if (sd::Trace::enabled()) sd::Trace::Write("game_win", {{"level", next}, {"artLevel", art}});
    return;
  }

  SceneLevelData* data = manager->state().m_kLevelData.get();
  CharactorController* runner = manager->GetMainPlayer();
  manager->LightSceneOn(false);
  if (data) data->LightEndLightOn(true);
  manager->DisableAllEnemyAI();
  if (sd::Trace::enabled()) {
    int active = 0;
    if (data)
      for (const auto& g : data->m_kEnemeyGroup) active += g && g->gameObject().activeSelf() ? 1 : 0;
    sd::Trace::Write("game_win", {{"level", next}, {"artLevel", art}, {"activeGroups", active}});
  }
  if (sd::GameObject* effect = data ? PointOf(data->m_endEffect) : nullptr) effect->SetActive(true);
  if (runner) runner->PlayeMoveAni(0);
  StarAi* star = data ? data->m_kCaptureAi.get() : nullptr;
  if (star) star->PlayDance();

  sd::GameObject* spot = data ? PointOf(data->m_kPlayerCapturePoint) : nullptr;
  sd::GameObject* endCamera = data ? PointOf(data->m_kEndCameraPoint) : nullptr;
  sd::GameObject* cameraTarget = manager->settings.m_tCameraTarget.get();
  if (runner && spot) runner->transform().LookAt(spot->transform().position());
  // A second win must not go on with the first one's walk, so flag and clock are reset before a
  // way is chosen.
  m_cameraWalks = false;
  m_walked = 0;
  // The way is built from the runner's place and its goal; if either is missing, the camera goes
  // straight to its end pose by tween.
  if (cameraTarget && endCamera && runner && spot) {
    const sd::GameObject* finish = data->m_kEndPoint.get();
    const sd::Vector3 runnerAt = runner->transform().position();
    m_cameraWay.Build(data->gameObject(), finish ? finish->transform().position().z : runnerAt.z,
                      cameraTarget->transform().position(), cameraTarget->transform().rotation(), runnerAt,
                      spot->transform().position(), endCamera->transform().position(),
                      endCamera->transform().rotation());
    m_cameraWalks = true;
  } else if (cameraTarget && endCamera) {
    m_moveTweener = sd::Tweens::MoveTo(cameraTarget, endCamera->transform().position(), kWalkSeconds);
    m_RorateTweener = sd::Tweens::RotateTo(cameraTarget, endCamera->transform().eulerAngles(), kWalkSeconds);
  }
  if (star) m_starAiTweener = sd::Tweens::RotateTo(&star->gameObject(), {0, 0, 0}, kWalkSeconds);
  if (runner && spot) {
    // The callback holds a Ref and not the bare this: if the state is destroyed during the walk,
    // get() returns null and OnArrive is skipped.
    sd::Ref<GameWin> self = this;
    // With a linear ease the runner's progress matches the t that Tick computes: after 1 s of the
    // 2 s both stand at 0.5.
    m_CharaMoveTweener = sd::Tweens::MoveTo(&runner->gameObject(), spot->transform().position(), kWalkSeconds)
                             .SetEase(sd::Ease::Linear)
                             .OnComplete([self] {
                               if (GameWin* s = self.get()) s->OnArrive();
                             });
  }
}

void GameWin::Tick() {
  if (!m_cameraWalks) return;
  GameTackManager* manager = GameTackManager::Instance();
  sd::GameObject* cameraTarget = manager ? manager->settings.m_tCameraTarget.get() : nullptr;
  if (!cameraTarget) return;
  m_walked += sd::Time::deltaTime();
  // The cap puts the last step exactly on the end pose: 2.03 s walked gives 1, not 1.015.
  const float t = std::min(1.0f, m_walked / kWalkSeconds);
  cameraTarget->transform().SetPosition(m_cameraWay.PositionAt(t));
  cameraTarget->transform().SetRotation(m_cameraWay.RotationAt(t));
  if (t >= 1) m_cameraWalks = false;
}

void GameWin::OnArrive() {
  GameTackManager* manager = GameTackManager::Instance();
  // Looked up again rather than carried over from Enter, as the level may be gone after the walk.
  SceneLevelData* data = manager ? manager->state().m_kLevelData.get() : nullptr;
  if (sd::GameObject* effect = data ? PointOf(data->m_endEffect) : nullptr) effect->SetActive(false);
  if (UIManager* ui = UIManager::Instance()) ui->guanbi(UIConfig::TopViewUIName);
  sd::Ref<GameWin> self = this;
  // The pause takes over the walk's handle, so Exit stops whichever of the two is running.
  m_CharaMoveTweener = sd::Tweens::Delay(&gameObject(), kPoseDelay, [self] {
    if (GameWin* s = self.get()) s->OnPose();
  });
}

void GameWin::OnPose() {
  GameTackManager* manager = GameTackManager::Instance();
  if (!manager) return;
  SceneLevelData* data = manager->state().m_kLevelData.get();
  CharactorController* runner = manager->GetMainPlayer();
  if (runner) runner->transform().SetEulerAngles({0, -1.64f, 0});
  if (StarAi* star = data ? data->m_kCaptureAi.get() : nullptr) star->PlayCapture();
  if (runner) {
    runner->PlayCaptureAni();
    if (sd::GameObject* prop = runner->m_Strengthtable.get()) prop->SetActive(true);
  }
  if (sd::Trace::enabled()) sd::Trace::Write("win_pose");
  if (UIManager* ui = UIManager::Instance()) {
    ui->guanbi(UIConfig::UIMasicoName);
    ui->xianshi(UIConfig::UICaptureName, {});
  }
}

void GameWin::Exit(GState*) {
  m_cameraWalks = false;
  // Pointers to the members, so that reset empties the state's own handles and not copies.
  for (sd::Tween* t : {&m_moveTweener, &m_RorateTweener, &m_CharaMoveTweener, &m_starAiTweener}) {
    t->Kill();
    t->reset();
  }
}
