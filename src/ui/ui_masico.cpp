/*
 * Each switch runs in one order: the shown variant goes off, the stored one is looked up and goes
 * on, and its rect is handed to the follower, which is then enabled.
 */
#include "ui/ui_masico.h"

#include "data/stored_keys.h"
#include "platform/core/stored_settings.h"
#include "platform/ui/rect_transform.h"
#include "ui/masico_follow.h"
#include "ui/ui_config.h"

SD_COMPONENT(UIMasico) {
  UIBase::ReflectBase(t);
  t.Field("m_MasicoType", &UIMasico::m_MasicoType);
  t.Field("m_masicoFollow", &UIMasico::m_masicoFollow);
}

std::string UIMasico::GetName() { return UIConfig::UIMasicoName; }

void UIMasico::ShowStoredVariant() {
  // An empty list takes -1, since 0 to size - 1 would then be 0 to -1, a range with no value in
  // it.
  const int idx = m_MasicoType.empty() ? -1
                                       : sd::StoredSettings::GetIntInRange(StoredKeys::MasicoType,
                                                                           StoredKeys::MasicoTypeDefault, 0,
                                                                           static_cast<int>(m_MasicoType.size()) - 1);
  // Off before the lookup: an unchanged index puts the same object off and on again in this call.
  if (sd::GameObject* shown = m_currentMasico.get()) shown->SetActive(false);
  if (idx >= 0 && static_cast<size_t>(idx) < m_MasicoType.size()) m_currentMasico = m_MasicoType[idx];
  sd::GameObject* current = m_currentMasico.get();
  if (!current) return;  // nothing to show yet: nothing to follow either
  current->SetActive(true);
  if (MasicoFollow* follow = m_masicoFollow.get()) {
    follow->m_masico = current->GetComponent<sd::RectTransform>();
    follow->SetEnabled(true);
  }
}
