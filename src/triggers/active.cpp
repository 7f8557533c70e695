/*
 * Counts down an object's active time frame by frame, then switches it off or destroys it.
 */
#include "triggers/active.h"

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

SD_COMPONENT(Active) {
  t.Field("isNeedDestory", &Active::isNeedDestory);
  t.Field("m_fDurtionTime", &Active::m_fDurtionTime);
}

// A reused object gets its full time again.
void Active::OnEnable() { m_ativeTime = m_fDurtionTime; }

void Active::Update() {
  m_ativeTime -= sd::Time::deltaTime();
  if (m_ativeTime >= 0) return;
  gameObject().SetActive(false);
  if (isNeedDestory) sd::DestroyImmediate(&gameObject());
}
