// The level manager's side of the enemies: reset at level start, the shield's grab
// volumes, the attack selection for the fail state and the stop at the level's end.
#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/nav/nav_mesh_agent.h"
#include "player/charactor_controller.h"

namespace {
// Every enemy of every listed group, skipping empty slots.
template <class Fn>
void ForEachEnemy(const SceneLevelData* level, Fn fn) {
  // Groups and enemies whose objects are switched off are visited too; a caller that cares must
  // check for itself.
  if (!level) return;
  for (const auto& g : level->m_kEnemeyGroup) {
    EnemyGroup* group = g.get();
    if (!group) continue;
    for (const auto& e : group->settings.m_kEnemyList)
      if (EnemyAi* enemy = e.get()) fn(*group, *enemy);
  }
}
}  // namespace

void GameTackManager::ResetAiGroupeState() {
  SceneLevelData* level = state_.m_kLevelData.get();
  if (!level) return;
  const auto& groups = level->m_kEnemeyGroup;
  for (size_t i = 0; i < groups.size(); ++i) {
    EnemyGroup* group = groups[i].get();
    if (!group) continue;
    group->ResetGroupState();
    for (size_t k = 0; k < group->settings.m_kEnemyList.size(); ++k)
      if (EnemyAi* enemy = group->settings.m_kEnemyList[k].get()) enemy->OnReset();
    // Slots are counted, empty ones included: with a limit of 2, indices 0 and 1 stay as they are
    // and index 2 goes off (3 > 2). The sum is made in long long so that it is compared as a
    // signed number against the int limit, whose default is the largest int.
    if (static_cast<long long>(i) + 1 > settings.m_iCanVisiableGroupCount) group->gameObject().SetActive(false);
  }
}

void GameTackManager::OpenCatchBodyBox(bool open) {
  const CharactorController* runner = settings.m_kCharacterController.get();
  if (!runner) return;
  ForEachEnemy(state_.m_kLevelData.get(), [&](EnemyGroup& group, EnemyAi& enemy) {
    // Enemies on other roads keep their grab volume as it is, for opening and closing alike, so a
    // close reaches just the road the runner is on at that moment.
    if (group.settings.m_iRoadId != runner->roadId()) return;
    if (sd::GameObject* grab = enemy.settings.m_kFlyTriggle.get()) grab->SetActive(open);
  });
}

// An enemy already in ATTACK_WAIT counts at whatever distance it stands. A chaser has to be nearer
// than its group's limit: with m_fAttackDistance 2, one at 1.9 is taken and one at exactly 2 is
// not. Without a runner the list is empty.
std::vector<sd::Ref<EnemyAi>> GameTackManager::GetAttackWaitEnemy() const {
  std::vector<sd::Ref<EnemyAi>> ready;
  const CharactorController* runner = settings.m_kCharacterController.get();
  if (!runner) return ready;
  const sd::Vector3 p = runner->transform().position();
  ForEachEnemy(state_.m_kLevelData.get(), [&](EnemyGroup& group, EnemyAi& enemy) {
    if (group.settings.m_iRoadId != runner->roadId()) return;
    // Strictly closer than the distance at which a chaser stops on its own.
    if (enemy.state().m_kCurrentAction == EnemyActionType::ATTACK_WAIT ||
        (enemy.state().m_kCurrentAction == EnemyActionType::CHASE &&
         sd::Vector3::Distance(enemy.transform().position(), p) < group.settings.m_fAttackDistance))
      ready.push_back(&enemy);
  });
  return ready;
}

void GameTackManager::DisableAllEnemyAI() {
  SceneLevelData* level = state_.m_kLevelData.get();
  if (!level) return;
  for (const auto& g : level->m_kEnemeyGroup)
    if (EnemyGroup* group = g.get()) group->gameObject().SetActive(false);
}

void GameTackManager::CloseNavemeshAgent() {
  ForEachEnemy(state_.m_kLevelData.get(), [](EnemyGroup&, EnemyAi& enemy) {
    if (sd::NavMeshAgent* agent = enemy.m_kAgent.get()) agent->SetEnabled(true);
    // An enemy waiting to attack is left with the animation it has; idling it here would overwrite
    // that.
    if (enemy.state().m_kCurrentAction != EnemyActionType::ATTACK_WAIT) enemy.ExcuteAnimation(EnemyAnimationType::IDLE);
  });
}
