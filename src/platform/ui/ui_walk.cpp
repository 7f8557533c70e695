#include "platform/ui/ui_walk.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace sd {

UIKind UIKindOf(const Component& c) {
  // A handful of component types meet the walk; a dynamic_cast per component per frame
  // would be most of its cost. One program has one type_info object per type.
  static std::vector<std::pair<const std::type_info*, UIKind>> known;
  const std::type_info* t = &typeid(c);
  for (auto& [type, kind] : known)
    if (type == t) return kind;
  UIKind kind = dynamic_cast<const RectTransform*>(&c) ? UIKind::Rect
                : dynamic_cast<const CanvasGroup*>(&c) ? UIKind::Group
                : dynamic_cast<const Graphic*>(&c)     ? UIKind::Graphic
                                                       : UIKind::Other;
  known.emplace_back(t, kind);
  return kind;
}

}  // namespace sd
