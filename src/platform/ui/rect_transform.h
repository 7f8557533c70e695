#pragma once
// The layout rectangle of a UI element: anchors in the parent's rectangle, a pivot, an
// offset of the pivot from the anchors and a size beyond the anchors. The element's
// Transform carries the result, so that its world position is in screen pixels.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sd {

// An axis-aligned rectangle: origin at its bottom-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

// Owned by its object. Layout runs parent first (UILayout); between passes the Transform
// is the truth of the position, so moving the Transform moves the element.
// The layout inputs are behind setters so that a frame in which none changed needs no
// layout pass (inputStamp()).
class RectTransform final : public Component {
 public:
  // Fractions of the parent's rectangle.
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 v) { SetInput(anchorMin_, v); }
  void SetAnchorMax(Vector2 v) { SetInput(anchorMax_, v); }
  // Fraction of this rectangle that sits on the position.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { SetInput(pivot_, v); }
  // Size beyond the anchors' span, in canvas units.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { SetInput(sizeDelta_, v); }

  // The pivot's offset from the anchor reference point, in the parent's units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // Sets sizeDelta so that the size is `size` with the current anchors.
  void SetSize(Vector2 size);

  // This element's rectangle in its own space (pivot at the origin), as of the last layout.
  Rect rect() const;
  // The four corners in world space (screen pixels for a canvas), bottom-left first,
  // counter-clockwise.
  void GetWorldCorners(Vector3 out[4]) const;
  // Whether a screen point lies inside the rectangle, whatever the element's rotation or scale.
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // The screen point in this element's own space (pivot at the origin).
  Vector2 ScreenToLocal(Vector2 screenPoint) const;

  // Layout: places the element in `parentRect` (the parent's rect() in the parent's space).
  void ApplyLayout(const Rect& parentRect);
  // Layout of a root canvas: a fixed size, the Transform is the canvas's to set.
  void ApplyCanvasSize(Vector2 size);
  bool laidOut() const { return laidOut_; }
  // Grows whenever a layout (or SetSize) gives any element a rect() other than the one it
  // had, so that hit testing can keep the rectangles of the last layout.
  static uint64_t layoutStamp() { return layoutCounter_; }
  // Grows whenever any element's anchors, pivot or size delta change (a setter given the
  // value it already holds is no change), or an element not yet laid out is moved: with
  // the same stamp, the same tree and the same screen, a layout would change nothing.
  static uint64_t inputStamp() { return inputCounter_; }

  void Awake() override;

 private:
  friend struct RectTransformFields;
  void SetInput(Vector2& field, Vector2 v) {
    if (field == v) return;
    field = v;
    ++inputCounter_;
  }
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_;  // the truth until the first layout, a copy afterwards
  Vector2 appliedRef_;        // anchor reference point of the last layout
  Vector2 size_;
  bool laidOut_ = false;
  Rect laidRect_;  // rect() at the last layout
  void NoteRect();
  static inline uint64_t layoutCounter_ = 0;
  static inline uint64_t inputCounter_ = 0;
};

}  // namespace sd
