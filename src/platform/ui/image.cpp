/*
 * Draws an image as a single quad, first fitting the rectangle to the sprite if asked, then
 * cutting it to the fill, then placing its corners with the pose.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_field.h"

namespace sd {

void Image::Populate(UIDrawList& list, const UIDrawContext& ctx) {
  RectTransform* rt = ctx.rect;
  if (!rt) return;
  float fill = mathf::Clamp01(fillAmount);
  if (fill <= 0) return;
  Rect r = rt->rect();
  Texture* tex = sprite.texture.get();
  Vector2 uv0{0, 0}, uv1{1, 1};
  if (tex && tex->width() > 0 && tex->height() > 0) {
    uv0 = {sprite.x / tex->width(), sprite.y / tex->height()};
    uv1 = {(sprite.x + sprite.w) / tex->width(), (sprite.y + sprite.h) / tex->height()};
    if (preserveAspect && sprite.w > 0 && sprite.h > 0 && r.width > 0 && r.height > 0) {
      // The smaller ratio wins: a 200x100 sprite in a 100x100 rectangle gets s = 0.5 and becomes
      // 100x50, centred.
      float s = std::min(r.width / sprite.w, r.height / sprite.h);
      Vector2 c = r.center();
      r = {c.x - sprite.w * s * 0.5f, c.y - sprite.h * s * 0.5f, sprite.w * s, sprite.h * s};
    }
  }
  r.width *= fill;
  // The texture range shrinks by the same share as the width, so a partial fill crops the sprite
  // instead of squeezing it.
  uv1.x = uv0.x + (uv1.x - uv0.x) * fill;
  const UIPose& t = ctx.pose;
  Vector3 c[4] = {t.Apply({r.x, r.y, 0}), t.Apply({r.x + r.width, r.y, 0}), t.Apply({r.x + r.width, r.y + r.height, 0}),
                  t.Apply({r.x, r.y + r.height, 0})};
  list.AddQuad(c, uv0, uv1, FinalColor(ctx), tex, this);
}

SD_COMPONENT(Image) {
  ReflectGraphic(t);
  t.Field("sprite", &Image::sprite);
  t.Field("fillAmount", &Image::fillAmount);
  t.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace sd
