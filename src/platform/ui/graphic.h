#pragma once
// Base of what a UI element draws (images, text labels): a colour, whether it catches
// pointers, and the state tint a button puts on it. Its opacity is tweenable.
#include "platform/core/alpha_target.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/ui/ui_draw_list.h"

namespace sd {

class RectTransform;
struct Rect;

// Owned by its object; draws while active and enabled, inside an active canvas.
class Graphic : public Component, public AlphaTarget {
 public:
  Color color = Color::white();
  bool raycastTarget = true;  // takes part in pointer hit tests

  float alpha() const override { return color.a; }
  void SetAlpha(float a) override { color.a = a; }
  // The colour a button's state multiplies in (white when no button drives it).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  // Appends this graphic's quads to `list`.
  virtual void Populate(UIDrawList& list, const UIDrawContext& ctx) = 0;
  // Whether a screen point falls on this graphic, placed at `pose` with rectangle `rect`
  // (its RectTransform's rect() in its own space).
  virtual bool Raycast(Vector2 screenPoint, const UIPose& pose, const Rect& rect) const;

 protected:
  // color x tint, with the alpha of the opacity groups above.
  Color FinalColor(const UIDrawContext& ctx) const;

 private:
  Color tint_ = Color::white();
};

// Registers the fields every graphic shares; call from the SD_COMPONENT of a graphic.
template <class G>
void ReflectGraphic(TypeBuilder<G>& t) {
  t.Field("color", static_cast<Color G::*>(&G::color));
  t.Field("raycastTarget", static_cast<bool G::*>(&G::raycastTarget));
}

}  // namespace sd
