#pragma once
// The reflected fields every collider type shares (the base itself is not registered).
#include "platform/core/reflection.h"
#include "platform/physics/collider.h"

namespace sd {

template <class C>
void ReflectColliderFields(TypeBuilder<C>& t) {
  t.Field("center", static_cast<Vector3 C::*>(&C::center));
  t.Field("isTrigger", static_cast<bool C::*>(&C::isTrigger));
}

}  // namespace sd
