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

SD_COMPONENT(EnemyGroup) {
  t.Field("m_groupType", &EnemyGroup::m_groupType);
  t.Field("m_kEnemyList", &EnemyGroup::m_kEnemyList);
  t.Field("OnChaseEvent", &EnemyGroup::OnChaseEvent);
  t.Field("isTriggle", &EnemyGroup::isTriggle);
  t.Field("m_kEnemyChaseDistance", &EnemyGroup::m_kEnemyChaseDistance);
  t.Field("m_kFlyCatchDistanceParam", &EnemyGroup::m_kFlyCatchDistanceParam);
  t.Field("m_fAttackDistance", &EnemyGroup::m_fAttackDistance);
  t.Field("m_iRoadId", &EnemyGroup::m_iRoadId);
  t.Field("m_bShowCircle", &EnemyGroup::m_bShowCircle);
  t.Field("m_kCirclePoint", &EnemyGroup::m_kCirclePoint);
  t.Field("m_fCircleRadiu", &EnemyGroup::m_fCircleRadiu);
  t.Field("m_zHeigth", &EnemyGroup::m_zHeigth);
  t.Field("m_theta", &EnemyGroup::m_theta);
  t.Field("m_color", &EnemyGroup::m_color);
}

void EnemyGroup::NoticeOtherAi() {
  LevelCalls* level = LevelCalls::Current();
  if (level) {
    if (CharactorController* runner = level->GetMainPlayer()) runner->SetChase(true);
    if (CameraFollow* camera = level->FollowCamera()) camera->SetCameraPosMove(1);
  }
  if (!isTriggle)
    if (AudioManager* audio = AudioManager::Instance()) audio->Chase();
  isTriggle = true;
  if (sd::Trace::enabled()) sd::Trace::Write("group_notice", {{"group", gameObject().name()}});
  // By index: an empty or destroyed slot reads as none and is skipped.
  for (size_t i = 0; i < m_kEnemyList.size(); ++i)
    if (EnemyAi* enemy = m_kEnemyList[i].get()) enemy->SetAiActionState(EnemyActionType::CHASE);
}

void EnemyGroup::ResetGroupState() {
  m_kAttackEnemyQueue.clear();
  isTriggle = false;
}

sd::Vector3 EnemyGroup::GetWanderPoint() const {
  float r = sd::Random::Range(m_fCircleRadiu - 1, m_fCircleRadiu);
  // Whole radians, not degrees: the points still spread over the ring.
  int a = sd::Random::Range(1, 360);
  sd::Vector3 c = m_kCirclePoint ? m_kCirclePoint->transform().position() : sd::Vector3::zero();
  return {c.x + r * std::cos(static_cast<float>(a)), c.y, c.z + r * std::sin(static_cast<float>(a))};
}
