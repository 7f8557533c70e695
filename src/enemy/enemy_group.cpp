/*
 * Passes one member's sighting of the runner on to the runner, the camera, the audio and the
 * listed enemies, and picks random wander points around the group's circle. The level's values
 * reach the settings through the reflected field names. A flag keeps the chase sound from
 * repeating until ResetGroupState clears it.
 */
#include "enemy/enemy_group.h"

#include <cmath>

#include "enemy/enemy_ai.h"
#include "flow/level_calls.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"
#include "platform/core/trace.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "ui/audio_manager.h"

SD_COMPONENT(EnemyGroup) { EnemyGroup::Reflect(t); }

void EnemyGroup::Reflect(sd::TypeBuilder<EnemyGroup>& t) {
  using S = EnemyGroupSettings;
  t.Field("m_groupType", &EnemyGroup::settings, &S::m_groupType);
  t.Field("m_kEnemyList", &EnemyGroup::settings, &S::m_kEnemyList);
  t.Field("OnChaseEvent", &EnemyGroup::OnChaseEvent);
  // Kept in the state and not the settings, so a value the level gives lasts only until
  // ResetGroupState.
  t.Field("isTriggle", &EnemyGroup::state_, &EnemyGroupState::isTriggle);
  t.Field("m_kEnemyChaseDistance", &EnemyGroup::settings, &S::m_kEnemyChaseDistance);
  t.Field("m_kFlyCatchDistanceParam", &EnemyGroup::settings, &S::m_kFlyCatchDistanceParam);
  t.Field("m_fAttackDistance", &EnemyGroup::settings, &S::m_fAttackDistance);
  t.Field("m_iRoadId", &EnemyGroup::settings, &S::m_iRoadId);
  t.Field("m_bShowCircle", &EnemyGroup::settings, &S::m_bShowCircle);
  t.Field("m_kCirclePoint", &EnemyGroup::settings, &S::m_kCirclePoint);
  t.Field("m_fCircleRadiu", &EnemyGroup::settings, &S::m_fCircleRadiu);
  t.Field("m_zHeigth", &EnemyGroup::settings, &S::m_zHeigth);
  t.Field("m_theta", &EnemyGroup::settings, &S::m_theta);
  t.Field("m_color", &EnemyGroup::settings, &S::m_color);
}

void EnemyGroup::NoticeOtherAi() {
  LevelCalls* level = LevelCalls::Current();
  if (level) {
    if (CharactorController* runner = level->GetMainPlayer()) runner->SetChase(true);
    if (CameraFollow* camera = level->FollowCamera()) camera->SetCameraPosMove(1);
  }
  // Tested before the flag is set below: a repeated notice calls the runner, camera and members
  // again but plays no sound.
  if (!state_.isTriggle)
    if (AudioManager* audio = AudioManager::Instance()) audio->Chase();
  state_.isTriggle = true;
  if (sd::Trace::enabled()) sd::Trace::Write("group_notice", {{"group", gameObject().name()}});
  // By index: an empty or destroyed slot reads as none and is skipped.
  for (size_t i = 0; i < settings.m_kEnemyList.size(); ++i)
    if (EnemyAi* enemy = settings.m_kEnemyList[i].get()) enemy->SetAiActionState(EnemyActionType::CHASE);
}

void EnemyGroup::ResetGroupState() {
  state_.m_kAttackEnemyQueue.clear();
  state_.isTriggle = false;
}

sd::Vector3 EnemyGroup::GetWanderPoint() const {
  // The ring is one unit wide: a radius of 5 gives 4 to 5. With a radius below 1 the distance can
  // be negative, which puts the point on the opposite side of the centre.
  float r = sd::Random::Range(settings.m_fCircleRadiu - 1, settings.m_fCircleRadiu);
  // Whole radians, not degrees: the points still spread over the ring.
  int a = sd::Random::Range(1, 360);
  sd::Vector3 c = settings.m_kCirclePoint ? settings.m_kCirclePoint->transform().position() : sd::Vector3::zero();
  // With the centre at (10, 0, 20), r = 4.5 and a = 3 this gives about (5.55, 0, 20.64).
  return {c.x + r * std::cos(static_cast<float>(a)), c.y, c.z + r * std::sin(static_cast<float>(a))};
}
