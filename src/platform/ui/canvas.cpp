/*
 * Fits each canvas and the tree below it to the screen, and keeps a shared, sorted list of the
 * enabled root canvases. Layout compares a key of the current inputs with the one saved by the
 * last pass and calls LayoutNow only when they differ. LayoutNow needs the RectTransform that
 * Awake makes sure of, and sizes it before the children, which are laid out inside its rect.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"

namespace sd {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> list;
  return list;
}
uint64_t& Serial() {
  static uint64_t s = 0;
  return s;
}
uint64_t& Passes() {
  static uint64_t n = 0;
  return n;
}
}  // namespace

float Canvas::ScaleFactorFor(int w, int h) const {
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (screenMatchMode == CanvasScreenMatch::Expand)
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
  // Blending logarithms makes opposite ratios cancel: at match 0.5, twice the reference width and
  // half its height give 1 and -1, so the factor is 1, where a plain average would give 1.25.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * mathf::Clamp01(matchWidthOrHeight));
}

Canvas::LayoutKey Canvas::CurrentKey(int w, int h) const {
  return {w,
          h,
          referenceResolution,
          matchWidthOrHeight,
          screenMatchMode,
          RectTransform::inputStamp(),
          GameObject::structureStamp(),
          transform().changeStamp()};
}

void Canvas::Layout(int w, int h) {
  // A new canvas holds a key of -1 x -1, which no real screen matches, so its first call lays out.
  if (!(CurrentKey(w, h) == laidKey_)) LayoutNow(w, h);
}

uint64_t Canvas::passCount() { return Passes(); }

void Canvas::LayoutNow(int w, int h) {
  ++Passes();
  scaleFactor_ = ScaleFactorFor(w, h);
  Transform& t = transform();
  t.SetLocalPosition({w * 0.5f, h * 0.5f, 0});
  t.SetLocalRotation(Quaternion::identity());
  t.SetLocalScale({scaleFactor_, scaleFactor_, 1});
  RectTransform* rt = rectTransform();
  rt->ApplyCanvasSize({w / scaleFactor_, h / scaleFactor_});
  for (auto& child : gameObject().children()) UILayout::LayoutTree(*child, rt->rect());
  // Read after the pass: the canvas's own Transform was just written.
  laidKey_ = CurrentKey(w, h);
}

bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject().parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

RectTransform* Canvas::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

const std::vector<Canvas*>& Canvas::ActiveCanvases() { return Registry(); }

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  if (!isRootCanvas()) return;
  // A new number on each enabling puts a canvas that comes back after the others of equal
  // sortingOrder.
  enableSerial_ = ++Serial();
  auto& r = Registry();
  r.push_back(this);
  std::stable_sort(r.begin(), r.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSerial_ < b->enableSerial_;
  });
}

void Canvas::OnDisable() {
  auto& r = Registry();
  // A nested canvas was not listed, and then this removes nothing.
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

SD_COMPONENT(Canvas) {
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("screenMatchMode", &Canvas::screenMatchMode);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace sd
