/*
 * Tests screen points in a graphic's own space and computes its drawing colour.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sd {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::Raycast(Vector2 screenPoint, const UIPose& pose, const Rect& r) const {
  return r.width > 0 && r.height > 0 && r.Contains(pose.InverseApply(screenPoint));
}

Color Graphic::FinalColor(const UIDrawContext& ctx) const {
  // Only alpha is clamped: colour 0.5, tint 0.5 and group 0.8 give 0.2.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, mathf::Clamp01(color.a * tint_.a * ctx.groupAlpha)};
}

}  // namespace sd
