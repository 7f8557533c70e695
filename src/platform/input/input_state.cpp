/*
 * Turns a queue of raw touch and mouse events into one steady state per frame. Queue only stores
 * events; BuildFrame first ages the last frame's state, then hands the queue to Apply in order
 * until Apply returns false, and that event and all behind it wait for the next frame. So a quick
 * press and release show up in two frames instead of cancelling out. Between calls, head_ marks
 * the first event not yet applied and fresh_, never before head_, the first one queued since the
 * last BuildFrame.
 */
#include "platform/input/input_state.h"

#include <algorithm>
#include <utility>

namespace sd {

InputState& InputState::Global() {
  static InputState s;
  return s;
}

InputState::InputState() {
  touches_.reserve(kMaxTouches);
  queue_.reserve(kMaxQueued);  // the cap, so that a flood drops old events instead of growing
}

void InputState::Reset() {
  touches_.clear();
  queue_.clear();
  head_ = fresh_ = 0;
  mouse_ = {};
  held_ = down_ = up_ = 0;
  queuedPrimary_ = false;
}

void InputState::Queue(const RawInputEvent& e) {
  if (!accepting_) return;
  // At the cap, moving head_ forward drops the oldest waiting event; fresh_ must not stay behind
  // it, or fresh() would hand out a dropped event.
  if (queuedCount() >= kMaxQueued) fresh_ = std::max(fresh_, ++head_);
  if (head_ > 0 && queue_.size() == queue_.capacity()) {
    // Reclaims the space before head_ so that push_back need not grow the buffer. With capacity
    // 1024, 1024 waiting events and none fresh, head_ becomes 1, one event is erased, fresh_ goes
    // from 1024 to 1023, and the push leaves exactly one fresh event.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
    fresh_ -= std::min(fresh_, head_);
    head_ = 0;
  }
  queue_.push_back(e);
  if (e.id == 0 && e.kind == RawInputEvent::Kind::MouseDown) queuedPrimary_ = true;
  if (e.id == 0 && e.kind == RawInputEvent::Kind::MouseUp) queuedPrimary_ = false;
}

const Touch* InputState::FindTouch(int fingerId) const {
  for (auto& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

Touch* InputState::Find(int fingerId) { return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId)); }

void InputState::BuildFrame() {
  // What ended last frame is gone; the rest holds still until an event says otherwise.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Must come before the loop: Apply refuses a button event because of these bits, so clearing
  // them lets a waiting one through.
  down_ = up_ = 0;

  while (head_ < queue_.size() && Apply(queue_[head_])) ++head_;
  if (head_ == queue_.size()) {
    queue_.clear();
    head_ = 0;
  }
  // Events left waiting are no longer fresh, so a recorder does not see them again next frame.
  fresh_ = queue_.size();

  for (auto& t : touches_)
    if (t.phase == TouchPhase::Stationary && t.deltaPosition.sqrMagnitude() > 0) t.phase = TouchPhase::Moved;
}

bool InputState::Apply(const RawInputEvent& e) {
  using K = RawInputEvent::Kind;
  switch (e.kind) {
    case K::TouchDown: {
      Touch* t = Find(e.id);
      if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) return false;  // next frame
      if (t) {  // a second down without an up: treat it as a move
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        return true;
      }
      // True consumes the event; false would hold up the whole queue behind it.
      if (touches_.size() >= kMaxTouches) return true;  // more fingers than a phone tracks
      touches_.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
      return true;
    }
    case K::TouchMove: {
      Touch* t = Find(e.id);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      return true;
    }
    case K::TouchUp:
    case K::TouchCancel: {
      Touch* t = Find(e.id);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
      if (t->phase == TouchPhase::Began) return false;  // let the Began be seen first
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    case K::MouseMove:
      mouse_ = e.position;
      return true;
    case K::MouseDown: {
      if (e.id < 0 || e.id >= kMaxButtons) return true;
      const uint32_t bit = 1u << e.id;
      // Down, up, down of one button in a single batch takes three frames: each change waits until
      // the opposite edge has been shown.
      if (up_ & bit) return false;
      mouse_ = e.position;
      if (held_ & bit) return true;
      held_ |= bit;
      down_ |= bit;
      if (e.id == 0) primaryPress_ = e.position;
      return true;
    }
    case K::MouseUp: {
      if (e.id < 0 || e.id >= kMaxButtons) return true;
      const uint32_t bit = 1u << e.id;
      if (down_ & bit) return false;
      mouse_ = e.position;
      if (!(held_ & bit)) return true;
      held_ &= ~bit;
      up_ |= bit;
      return true;
    }
  }
  return true;
}

}  // namespace sd
