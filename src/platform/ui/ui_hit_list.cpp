#include "platform/ui/ui_hit_list.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace sd {

namespace {
// Bounds are only a first cut before the exact test: a little slack keeps rounding in the
// forward corners from dropping a point the inverse test would take.
constexpr float kBoundsSlack = 0.01f;
}  // namespace

bool UIHitList::Current() {
  if (!built_ || structure_ != GameObject::structureStamp() || layout_ != RectTransform::layoutStamp()) return false;
  const uint64_t now = Transform::latestStamp();
  if (now == transforms_) return true;
  // Something moved somewhere; the list holds only if none of it was under a canvas.
  for (const Transform* t : watched_)
    if (t->changeStamp() > transforms_) return false;
  transforms_ = now;
  return true;
}

void UIHitList::Build() {
  bounds_.clear();
  entries_.clear();
  groups_.clear();
  watched_.clear();
  structure_ = GameObject::structureStamp();
  layout_ = RectTransform::layoutStamp();
  transforms_ = Transform::latestStamp();
  for (Canvas* c : Canvas::ActiveCanvases()) {
    // A canvas's world pose hangs on whatever it sits under as well.
    for (const Transform* t = c->transform().parent(); t; t = t->parent()) watched_.push_back(t);
    Add(c->gameObject(), -1, UIPose::Of(c->transform()));
  }
  built_ = true;
}

// Mirrors WalkGraphics, keeping the opacity groups as a chain instead of a folded state
// because their flags are plain fields that may change without notice.
void UIHitList::Add(const GameObject& obj, int group, const UIPose& pose) {
  if (!obj.activeInHierarchy()) return;
  watched_.push_back(&obj.transform());
  const RectTransform* rect = nullptr;
  for (auto& c : obj.components()) {
    UIKind kind = UIKindOf(*c);
    if (kind == UIKind::Rect && !rect) rect = static_cast<const RectTransform*>(c.get());
    if (kind == UIKind::Group) {
      groups_.push_back({static_cast<const CanvasGroup*>(c.get()), group});
      group = int(groups_.size()) - 1;
    }
  }
  if (rect)
    for (auto& c : obj.components()) {
      if (UIKindOf(*c) != UIKind::Graphic || !c->isActiveAndEnabled()) continue;
      Rect r = rect->rect();
      Vector3 corners[4] = {pose.Apply({r.x, r.y, 0}), pose.Apply({r.x + r.width, r.y, 0}),
                            pose.Apply({r.x + r.width, r.y + r.height, 0}), pose.Apply({r.x, r.y + r.height, 0})};
      float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
      for (const Vector3& v : corners) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
      }
      bounds_.push_back({x0 - kBoundsSlack, y0 - kBoundsSlack, x1 - x0 + 2 * kBoundsSlack, y1 - y0 + 2 * kBoundsSlack});
      entries_.push_back({static_cast<Graphic*>(c.get()), pose, r, group});
    }
  for (auto& child : obj.children()) Add(*child, group, pose.Child(child->transform()));
}

bool UIHitList::Blocks(int group) const {
  // The same fold as ApplyGroup, read from the innermost group outwards.
  for (; group >= 0; group = groups_[size_t(group)].parent) {
    const CanvasGroup& g = *groups_[size_t(group)].group;
    if (!g.enabled()) continue;
    if (!g.blocksRaycasts) return false;
    if (g.ignoreParentGroups) break;
  }
  return true;
}

Graphic* UIHitList::Topmost(Vector2 p) {
  if (!Current()) Build();
  // Later in drawing order is on top: the first hit from the end wins.
  for (size_t i = bounds_.size(); i-- > 0;) {
    if (!bounds_[i].Contains(p)) continue;
    const Entry& e = entries_[i];
    if (e.graphic->raycastTarget && Blocks(e.group) && e.graphic->Raycast(p, e.pose, e.rect)) return e.graphic;
  }
  return nullptr;
}

}  // namespace sd
