// The routine scheduler of World: routines resume on time, on the next frame or at the
// end of the frame; an entry is never destroyed while its coroutine frame executes.
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace sd {

RoutineHandle World::StartRoutine(Component& owner, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return {};
  if (!owner.owner_ || !owner.owner_->activeInHierarchy_) {
    h.destroy();  // an inactive object runs no routines
    return {};
  }
  uint32_t index;
  if (!freeRoutines_.empty()) {
    index = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    index = static_cast<uint32_t>(routines_.size());
    routines_.push_back({});
  }
  RoutineEntry& e = routines_[index];
  e.handle = h;
  e.owner = &owner;
  e.active = true;
  e.stopRequested = false;
  RoutineHandle out{index, e.generation};
  ResumeEntry(index);  // runs up to its first wait, as a plain call would
  return out;
}

void World::ResumeEntry(size_t index) {
  Routine::Handle h = routines_[index].handle;
  h.promise().wait = WaitKind::None;
  routines_[index].running = true;
  h.resume();
  RoutineEntry& e = routines_[index];  // the list may have grown meanwhile
  e.running = false;
  if (e.stopRequested || h.done()) EndEntry(index);
}

void World::EndEntry(size_t index) {
  RoutineEntry& e = routines_[index];
  if (!e.active) return;
  Routine::Handle h = e.handle;
  e.active = false;
  e.handle = {};
  e.owner.reset();
  e.stopRequested = false;
  if (++e.generation == 0) e.generation = 1;
  freeRoutines_.push_back(static_cast<uint32_t>(index));
  h.destroy();
}

void World::StopRoutine(RoutineHandle rh) {
  if (!rh || rh.index >= routines_.size()) return;
  RoutineEntry& e = routines_[rh.index];
  if (!e.active || e.generation != rh.generation) return;
  if (e.running) {
    e.stopRequested = true;  // its frame is executing; end it once it suspends
  } else {
    EndEntry(rh.index);
  }
}

void World::StopRoutinesOf(const Component& owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.active || e.owner.get() != &owner) continue;
    if (e.running)
      e.stopRequested = true;
    else
      EndEntry(i);
  }
}

size_t World::routineCount() const { return routines_.size() - freeRoutines_.size(); }

void World::ResumeRoutines() {
  const double now = Time::timeAsDouble() + 1e-6;
  const double realNow = Time::unscaledTimeAsDouble() + 1e-6;
  const uint64_t frame = Time::frameCount();
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.active) continue;
    if (!e.owner) {
      EndEntry(i);
      continue;
    }
    const auto& p = e.handle.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::Seconds:
        ready = p.frame < frame && now >= p.until;
        break;
      case WaitKind::SecondsRealtime:
        ready = p.frame < frame && realNow >= p.until;
        break;
      case WaitKind::NextFrame:
        ready = p.frame < frame;
        break;
      case WaitKind::None:
        ready = true;
        break;
      case WaitKind::EndOfFrame:
        break;
    }
    if (ready) ResumeEntry(i);
  }
}

void World::ResumeEndOfFrameRoutines() {
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (!e.active || e.handle.promise().wait != WaitKind::EndOfFrame) continue;
    if (!e.owner)
      EndEntry(i);
    else
      ResumeEntry(i);
  }
}

}  // namespace sd
