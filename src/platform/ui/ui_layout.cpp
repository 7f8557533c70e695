#include "platform/ui/ui_layout.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_walk.h"

namespace sd {

void UILayout::LayoutTree(GameObject& obj, const Rect& parentRect) {
  Rect own = parentRect;
  // The walk's cached kinds, not a dynamic_cast per component of every object per frame.
  for (auto& c : obj.components())
    if (UIKindOf(*c) == UIKind::Rect) {
      auto* rt = static_cast<RectTransform*>(c.get());
      rt->ApplyLayout(parentRect);
      own = rt->rect();
      break;
    }
  for (auto& child : obj.children()) LayoutTree(*child, own);
}

void UILayout::LayoutAll(int w, int h) {
  for (Canvas* c : Canvas::ActiveCanvases()) c->Layout(w, h);
}

}  // namespace sd
