// The dive that ends a failed jump: ahead and down off the course, with a splash where it
// meets water, then the level is lost.
#include "flow/g_state_config.h"
#include "flow/level_calls.h"
#include "platform/render/particle_effect.h"
#include "platform/tween/tweens.h"
#include "player/charactor_controller.h"
#include "player/runner_trace.h"
#include "ui/audio_manager.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"
#include "ui/vibration.h"

namespace {
constexpr float kFailDiveDistance = 10;
constexpr float kFailDiveSeconds = 1;
// How far below the surface a dive into water ends: the whole runner goes under.
constexpr float kSinkBelowSurface = 3;
}  // namespace

void CharactorController::FailDive() {
  const sd::Vector3 from = transform().position();
  const sd::Vector3 dive = (transform().forward() + sd::Vector3{0, -3, 0}).normalized();
  sd::Vector3 target = from + dive * kFailDiveDistance;
  LevelCalls* level = LevelCalls::Current();
  m_bFailDive = true;
  m_bSplashed = false;
  m_fDiveCameraY = from.y + m_FixedOffetPostion.y;
  m_bWaterAhead = level && level->WaterCrossing(from, target, m_tSplashPoint);
  // Shallow water under the start: the dive goes on until the runner is under.
  if (m_bWaterAhead && target.y > m_tSplashPoint.y - kSinkBelowSurface)
    target = from + dive * ((from.y - (m_tSplashPoint.y - kSinkBelowSurface)) / -dive.y);
  TraceRunner("runner_jump_fail", transform());
  Vibrate(VibrationMoment::Fall);
  m_kJumpFlyTween = sd::Tweens::MoveTo(&gameObject(), target, kFailDiveSeconds).SetLink(this).OnComplete([this] {
    DiveStep();  // the last step may be the one that reaches the surface
    PlayJumpFail();
    if (LevelCalls* level = LevelCalls::Current()) level->SwitchState(GStateConfig::GameFailName);
  });
}

void CharactorController::DiveStep() {
  if (!m_bWaterAhead || m_bSplashed || transform().position().y > m_tSplashPoint.y) return;
  Splash();
}

void CharactorController::Splash() {
  m_bSplashed = true;
  const sd::Vector3 p = transform().position();
  const sd::Vector3 at{p.x, m_tSplashPoint.y, p.z};
  if (sd::ParticleEffect* splash = m_kSplashEffect.get()) {
    splash->transform().SetPosition(at);
    splash->gameObject().SetActive(true);
    splash->Restart();
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->Splash();
  // The marker over the runner has nothing left to point at.
  if (UIManager* ui = UIManager::Instance()) ui->guanbi(UIConfig::UIMasicoName);
  TraceRunner("runner_splash", transform());
}
