#pragma once
// The walk of a UI tree in drawing order (parent, then children in sibling order), with
// the opacity groups' effect accumulated on the way down. Drawing and hit testing share
// it, so that what is drawn on top is what a pointer hits first.
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_pose.h"

namespace sd {

struct UIGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// `s` after one opacity group (no change while the group is disabled).
inline UIGroupState ApplyGroup(const CanvasGroup& g, UIGroupState s) {
  if (!g.enabled()) return s;
  if (g.ignoreParentGroups) s = {};
  s.alpha *= g.alpha();
  s.interactable = s.interactable && g.interactable;
  s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
  return s;
}

// `s` after the enabled opacity groups on `obj` itself.
inline UIGroupState ApplyGroups(const GameObject& obj, UIGroupState s) {
  for (auto& c : obj.components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) s = ApplyGroup(*g, s);
  return s;
}

// The groups' combined state at `obj` (its own groups included), from its ancestors.
inline UIGroupState GroupStateAt(const GameObject& obj) {
  if (const GameObject* p = obj.parent()) return ApplyGroups(obj, GroupStateAt(*p));
  return ApplyGroups(obj, {});
}

// What the walk knows at a graphic.
struct UIVisit {
  const UIGroupState& groups;
  const UIPose& pose;
  RectTransform* rect;  // nullptr: the object has none
};

enum class UIKind : uint8_t { Other, Rect, Group, Graphic };
// What a component is to the walk; by its type, remembered per type after the first look.
UIKind UIKindOf(const Component& c);

// Calls visit(Graphic&, const UIVisit&) for every active, enabled graphic of the tree
// below and including `obj`, in drawing order; `pose` is obj's. `visit` must not change
// the tree.
template <class F>
void WalkGraphics(const GameObject& obj, UIGroupState s, const UIPose& pose, F& visit) {
  if (!obj.activeInHierarchy()) return;
  RectTransform* rect = nullptr;
  Graphic* graphics[4];
  size_t n = 0, total = 0;
  for (auto& c : obj.components()) {
    switch (UIKindOf(*c)) {
      case UIKind::Rect:
        if (!rect) rect = static_cast<RectTransform*>(c.get());
        break;
      case UIKind::Group:
        s = ApplyGroup(static_cast<const CanvasGroup&>(*c), s);
        break;
      case UIKind::Graphic:
        if (n < 4) graphics[n++] = static_cast<Graphic*>(c.get());
        ++total;
        break;
      case UIKind::Other:
        break;
    }
  }
  UIVisit v{s, pose, rect};
  if (total <= 4) {
    for (size_t i = 0; i < n; ++i)
      if (graphics[i]->isActiveAndEnabled()) visit(*graphics[i], v);
  } else {
    for (auto& c : obj.components())
      if (UIKindOf(*c) == UIKind::Graphic && c->isActiveAndEnabled()) visit(static_cast<Graphic&>(*c), v);
  }
  for (auto& child : obj.children()) WalkGraphics(*child, s, pose.Child(child->transform()), visit);
}

}  // namespace sd
