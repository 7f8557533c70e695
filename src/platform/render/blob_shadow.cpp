/*
 * Works out the disc's place and darkness from the object's current transform on each call, and
 * joins the live list only between enable and disable.
 */
#include "platform/render/blob_shadow.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/render/live_list.h"

namespace sd {

SD_COMPONENT(BlobShadow) {
  t.Field("radius", &BlobShadow::radius);
  t.Field("opacity", &BlobShadow::opacity);
  t.Field("heightOffset", &BlobShadow::heightOffset);
  t.Field("useGroundHeight", &BlobShadow::useGroundHeight);
  t.Field("groundHeight", &BlobShadow::groundHeight);
  t.Field("fadeHeight", &BlobShadow::fadeHeight);
}

Vector3 BlobShadow::ShadowCenter() const {
  Vector3 p = transform().position();
  p.y = (useGroundHeight ? groundHeight : p.y) + heightOffset;
  return p;
}

float BlobShadow::ShadowOpacity() const {
  float a = mathf::Clamp01(opacity);
  if (useGroundHeight && fadeHeight > 0) {
    const float above = transform().position().y - groundHeight;
    // With the default fields and useGroundHeight on, an object at y 1.5 gives 0.5 * (1 - 1.5 / 3)
    // = 0.25; below the ground the clamp holds full opacity.
    a *= 1.0f - mathf::Clamp01(above / fadeHeight);
  }
  return a;
}

void BlobShadow::OnEnable() { LiveList<BlobShadow>::Add(this); }
void BlobShadow::OnDisable() { LiveList<BlobShadow>::Remove(this); }

}  // namespace sd
