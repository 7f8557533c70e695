/*
 * Ends a lost level in one of two ways. When the runner is dead, the guards picked by the level
 * manager are sent to attack and a delay runs before the level ends; otherwise it ends at once.
 * Both ways meet in one step, which opens the fail screen first and then sets the status to END.
 */
#include "flow/game_fail.h"

#include "enemy/enemy_ai.h"
#include "flow/game_tack_manager.h"
#include "platform/core/reflection.h"
#include "platform/core/trace.h"
#include "platform/tween/tweens.h"
#include "player/charactor_controller.h"

SD_COMPONENT(GameFail) { GState::ReflectBase(t); }

void GameFail::Enter(GState*) {
  GameTackManager* manager = GameTackManager::Instance();
  if (!manager) return;
  CharactorController* runner = manager->GetMainPlayer();
  const bool caught = runner && runner->IsDead();
  if (sd::Trace::enabled()) sd::Trace::Write("game_fail", {{"caught", caught}});
  if (!caught) {
    EndLevel();
    return;
  }
  for (const sd::Ref<EnemyAi>& e : manager->GetAttackWaitEnemy())
    if (EnemyAi* enemy = e.get()) enemy->SetAiActionState(EnemyActionType::ATTACK);
  // Captured as a reference, so the callback can tell whether this state still exists.
  sd::Ref<GameFail> self = this;
  m_moveTweener = sd::Tweens::Delay(&gameObject(), kFailScreenDelay, [self] {
    if (GameFail* s = self.get()) s->EndLevel();
  });
}

void GameFail::EndLevel() {
  GameTackManager* manager = GameTackManager::Instance();
  if (!manager) return;
  manager->GameFail();
  manager->SetGameState(GameStatues::END);
}

void GameFail::Exit(GState*) {
  m_moveTweener.Kill();
  m_moveTweener.reset();
}
