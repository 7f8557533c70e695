/*
 * On entering its state, writes one int parameter: 4 if the level's main player is of type DEFINE,
 * otherwise a random draw. With no level or no runner it draws as usual.
 */
#include "player/ani_random.h"

#include "flow/level_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "player/charactor_controller.h"

SD_STATE_BEHAVIOUR(AniRandom) {
  t.Field("parameter", &AniRandom::parameter);
  t.Field("count", &AniRandom::count);
  t.Field("m_currentRondomIndex", &AniRandom::m_currentRondomIndex);
}

void AniRandom::OnStateEnter(sd::Animator& animator, int /*layer*/) {
  // The runner's protection decides, whichever controller this behaviour sits on.
  LevelCalls* level = LevelCalls::Current();
  CharactorController* runner = level ? level->GetMainPlayer() : nullptr;
  if (runner && runner->playerType() == PlayerType::DEFINE) {
    // Returns before the draw, so m_currentRondomIndex keeps the last drawn value, not 4.
    animator.SetInteger(parameter, 4);
    return;
  }
  // A count of 4 draws 1, 2 or 3; the default of 2 leaves only 1.
  m_currentRondomIndex = sd::Random::Range(1, count);  // upper bound excluded
  animator.SetInteger(parameter, m_currentRondomIndex);
}
