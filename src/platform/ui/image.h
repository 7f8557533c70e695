#pragma once
// An image: a sprite (or a plain colour when it has none) stretched over the element's
// rectangle, optionally filled only part of the way from the left.
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"

namespace sd {

// Owned by its object. The sprite's texture is shared with whoever else shows it.
class Image : public Graphic {
 public:
  Sprite sprite;                // no texture: a plain colour quad
  float fillAmount = 1;         // horizontal fill from the left; <= 0 draws nothing, >= 1 all
  bool preserveAspect = false;  // fit the sprite inside the rectangle, centred

  void SetSprite(Sprite s) { sprite = std::move(s); }
  void Populate(UIDrawList& list, const UIDrawContext& ctx) override;
};

}  // namespace sd
