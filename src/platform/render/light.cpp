/*
 * Gives content access to a light's settings and keeps the light in the live list, in enable
 * order, until it is disabled.
 */
#include "platform/render/light.h"

#include "platform/core/reflection.h"
#include "platform/render/live_list.h"

namespace sd {

SD_COMPONENT(Light) {
  t.Field("lightType", &Light::type);  // "type" names the component in content
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
  t.Field("range", &Light::range);
}

void Light::OnEnable() { LiveList<Light>::Add(this); }
void Light::OnDisable() { LiveList<Light>::Remove(this); }

}  // namespace sd
