/*
 * Registers PlayerRoot's four references under the names by which the scene sets them.
 */
#include "player/player_root.h"

#include "platform/core/reflection.h"

SD_COMPONENT(PlayerRoot) {
  t.Field("animator", &PlayerRoot::animator);
  t.Field("m_shield", &PlayerRoot::m_shield);
  t.Field("m_glider", &PlayerRoot::m_glider);
  t.Field("m_masico", &PlayerRoot::m_masico);
}
