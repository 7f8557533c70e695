#pragma once
// The layout pass: every RectTransform of a tree, parent before child.
#include "platform/ui/rect_transform.h"

namespace sd {

class GameObject;

class UILayout {
 public:
  // Lays out `obj` and its subtree (active or not) inside `parentRect`, the rectangle of
  // obj's parent in the parent's space. An object without a RectTransform passes the
  // parent's rectangle through to its children and keeps its own Transform.
  static void LayoutTree(GameObject& obj, const Rect& parentRect);
  // Lays out every active root canvas for a w x h screen.
  static void LayoutAll(int w, int h);
};

}  // namespace sd
