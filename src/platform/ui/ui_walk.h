#pragma once
// The walk of a UI tree in drawing order (parent, then children in sibling order), with
// the opacity groups' effect accumulated on the way down. Drawing and hit testing share
// it, so that what is drawn on top is what a pointer hits first.
#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace sd {

struct UIGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// `s` after the enabled opacity groups on `obj` itself.
inline UIGroupState ApplyGroups(const GameObject& obj, UIGroupState s) {
  for (auto& c : obj.components()) {
    auto* g = dynamic_cast<CanvasGroup*>(c.get());
    if (!g || !g->enabled()) continue;
    if (g->ignoreParentGroups) s = {};
    s.alpha *= g->alpha();
    s.interactable = s.interactable && g->interactable;
    s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
  }
  return s;
}

// The groups' combined state at `obj` (its own groups included), from its ancestors.
inline UIGroupState GroupStateAt(const GameObject& obj) {
  if (const GameObject* p = obj.parent()) return ApplyGroups(obj, GroupStateAt(*p));
  return ApplyGroups(obj, {});
}

// Calls visit(Graphic&, const UIGroupState&) for every active, enabled graphic of the
// tree below and including `obj`, in drawing order. `visit` must not change the tree.
template <class F>
void WalkGraphics(const GameObject& obj, UIGroupState s, F& visit) {
  if (!obj.activeInHierarchy()) return;
  s = ApplyGroups(obj, s);
  for (auto& c : obj.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) visit(*g, s);
  for (auto& child : obj.children()) WalkGraphics(*child, s, visit);
}

}  // namespace sd
