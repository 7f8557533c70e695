/*
 * Manages ownership of coroutine frames and records in the promise what a suspended routine waits
 * for. Each await_suspend only stores the wait; resuming is up to whoever holds the handle.
 */
#include "platform/core/routine.h"

#include "platform/core/time.h"

namespace sd {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The frame held so far is destroyed first, and the source is then emptied so that two
    // Routines never destroy one frame.
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::Seconds;
  h.promise().until = Time::timeAsDouble() + (seconds > 0 ? seconds : 0);  // NaN waits one frame
  h.promise().frame = Time::frameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::SecondsRealtime;
  h.promise().until = Time::unscaledTimeAsDouble() + (seconds > 0 ? seconds : 0);
  h.promise().frame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::NextFrame;
  h.promise().frame = Time::frameCount();
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }

}  // namespace sd
