/*
 * Picks the light and fog in force from a shared list, which each component joins when enabled and
 * leaves when disabled.
 */
#include "platform/render/render_settings.h"

#include "platform/core/reflection.h"
#include "platform/render/live_list.h"

namespace sd {

SD_COMPONENT(RenderSettings) {
  t.Field("ambientLight", &RenderSettings::ambientLight);
  t.Field("fog", &RenderSettings::fog);
  t.Field("fogColor", &RenderSettings::fogColor);
  t.Field("fogStartDistance", &RenderSettings::fogStartDistance);
  t.Field("fogEndDistance", &RenderSettings::fogEndDistance);
}

const RenderSettings& RenderSettings::Active() {
  auto& live = LiveList<RenderSettings>::items();
  if (!live.empty()) return *live.back();
  // Built on the first call that finds no live component, then kept, so the returned reference
  // stays valid.
  static const RenderSettings defaults;
  return defaults;
}

void RenderSettings::OnEnable() { LiveList<RenderSettings>::Add(this); }
void RenderSettings::OnDisable() { LiveList<RenderSettings>::Remove(this); }

}  // namespace sd
