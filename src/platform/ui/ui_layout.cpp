#include "platform/ui/ui_layout.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

namespace sd {

void UILayout::LayoutTree(GameObject& obj, const Rect& parentRect) {
  Rect own = parentRect;
  if (auto* rt = obj.GetComponent<RectTransform>()) {
    rt->ApplyLayout(parentRect);
    own = rt->rect();
  }
  for (auto& child : obj.children()) LayoutTree(*child, own);
}

void UILayout::LayoutAll(int w, int h) {
  for (Canvas* c : Canvas::ActiveCanvases()) c->Layout(w, h);
}

}  // namespace sd
