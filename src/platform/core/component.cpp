/*
 * Forwards enabling and coroutine calls to the world the component's object lives in. Without an
 * owner or a world, starting a coroutine gives an empty handle and stopping does nothing.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sd {

Component::~Component() = default;

// Needs an owner, unlike the calls below.
Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool on) {
  if (owner_ && owner_->world()) {
    owner_->world()->SetComponentEnabled(*this, on);
  } else {
    // No world to go through, so just the flag changes.
    enabled_ = on;
  }
}

RoutineHandle Component::StartCoroutine(Routine r) {
  World* w = owner_ ? owner_->world() : nullptr;
  return w ? w->StartRoutine(*this, std::move(r)) : RoutineHandle{};
}

void Component::StopCoroutine(RoutineHandle h) {
  if (World* w = owner_ ? owner_->world() : nullptr) w->StopRoutine(h);
}

void Component::StopAllCoroutines() {
  if (World* w = owner_ ? owner_->world() : nullptr) w->StopRoutinesOf(*this);
}

}  // namespace sd
