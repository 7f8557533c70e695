#include "platform/ui/rect_transform.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"

namespace sd {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 Mul2(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Vector2 RectTransform::anchoredPosition() const {
  if (!laidOut_) return anchoredPosition_;
  Vector3 p = transform().localPosition();
  return Vector2{p.x, p.y} - appliedRef_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  if (!laidOut_) {
    // Only the next layout places it.
    if (!(anchoredPosition_ == p)) ++inputCounter_;
    anchoredPosition_ = p;
    return;
  }
  anchoredPosition_ = p;
  Vector3 local = transform().localPosition();
  transform().SetLocalPosition({appliedRef_.x + p.x, appliedRef_.y + p.y, local.z});
}

void RectTransform::SetSize(Vector2 size) {
  Vector2 span = size_ - sizeDelta_;  // what the anchors contributed at the last layout
  SetSizeDelta(size - span);
  size_ = size;
  NoteRect();
}

void RectTransform::NoteRect() {
  // Compared with the last layout's, not the current rect(): a pivot written between
  // layouts already shows in rect() but not in what was laid out.
  Rect r = rect();
  if (r == laidRect_) return;
  laidRect_ = r;
  ++layoutCounter_;
}

Rect RectTransform::rect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  const Transform& t = transform();
  out[0] = t.TransformPoint({r.x, r.y, 0});
  out[1] = t.TransformPoint({r.x + r.width, r.y, 0});
  out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = t.TransformPoint({r.x, r.y + r.height, 0});
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  // Screen space is the canvas plane z = 0; UI elements lie in planes parallel to it.
  glm::mat4 inv = glm::inverse(transform().localToWorldMatrix());
  glm::vec4 p = inv * glm::vec4(screenPoint.x, screenPoint.y, 0, 1);
  return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  if (size_.x <= 0 || size_.y <= 0) return false;
  return rect().Contains(ScreenToLocal(screenPoint));
}

void RectTransform::ApplyLayout(const Rect& parentRect) {
  Vector2 pmin = parentRect.min(), psize = parentRect.size();
  Vector2 amin = pmin + Mul2(anchorMin_, psize);
  Vector2 amax = pmin + Mul2(anchorMax_, psize);
  Vector2 ref = Lerp2(amin, amax, pivot_);
  size_ = (amax - amin) + sizeDelta_;
  Vector3 local = transform().localPosition();
  if (!laidOut_) {
    local.x = ref.x + anchoredPosition_.x;
    local.y = ref.y + anchoredPosition_.y;
    laidOut_ = true;
  } else {
    // Keep the anchored position: whoever moved the Transform since moved it for good.
    local.x += ref.x - appliedRef_.x;
    local.y += ref.y - appliedRef_.y;
  }
  transform().SetLocalPosition(local);
  appliedRef_ = ref;
  anchoredPosition_ = Vector2{local.x, local.y} - ref;
  NoteRect();
}

void RectTransform::ApplyCanvasSize(Vector2 size) {
  // The canvas's own inputs follow the screen, which its layout key holds already.
  size_ = size;
  sizeDelta_ = size;
  anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
  appliedRef_ = {};
  anchoredPosition_ = {};
  laidOut_ = true;
  NoteRect();
}

void RectTransform::Awake() {
  // An element made at run time is placed at once, so that a Transform write right after
  // creation is not undone by the first layout.
  if (laidOut_) return;
  GameObject* parent = gameObject().parent();
  RectTransform* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (prt && prt->laidOut()) ApplyLayout(prt->rect());
}

// Content writes the fields before the object is attached; attaching it changes the
// tree, which brings the next layout anyway.
struct RectTransformFields {
  static constexpr auto anchorMin = &RectTransform::anchorMin_;
  static constexpr auto anchorMax = &RectTransform::anchorMax_;
  static constexpr auto pivot = &RectTransform::pivot_;
  static constexpr auto anchored = &RectTransform::anchoredPosition_;
  static constexpr auto sizeDelta = &RectTransform::sizeDelta_;
};

SD_COMPONENT(RectTransform) {
  t.Field("anchorMin", RectTransformFields::anchorMin);
  t.Field("anchorMax", RectTransformFields::anchorMax);
  t.Field("pivot", RectTransformFields::pivot);
  t.Field("anchoredPosition", RectTransformFields::anchored);
  t.Field("sizeDelta", RectTransformFields::sizeDelta);
}

}  // namespace sd
