/*
 * Registers the group's settings for reflection; CanvasGroupFields is a friend of the class so
 * that it can name the private alpha_.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/reflection.h"

namespace sd {

struct CanvasGroupFields {
  static constexpr auto alpha = &CanvasGroup::alpha_;
};

SD_COMPONENT(CanvasGroup) {
  t.Field("alpha", CanvasGroupFields::alpha);
  t.Field("interactable", &CanvasGroup::interactable);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace sd
