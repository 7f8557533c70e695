/*
 * Exposes the box and its walkable flag to reflection under their names.
 */
#include "platform/nav/nav_walkable.h"

#include "platform/core/reflection.h"

namespace sd {

SD_COMPONENT(NavWalkable) {
  t.Field("center", &NavWalkable::center);
  t.Field("size", &NavWalkable::size);
  t.Field("walkable", &NavWalkable::walkable);
}

}  // namespace sd
