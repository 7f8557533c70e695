/*
 * Carries calls on tween and sequence handles to the current TweenSystem. Tween's setters find the
 * record through Live and write its fields directly, while killing, queries and appending are left
 * to the system. With no current system, calls change nothing and queries answer false, yet
 * setters still return the handle so a chain goes on.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace sd {
namespace {

// Null covers both no current system and no record for the handle, so callers need one test.
TweenRecord* Live(Tween t) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->Get(t) : nullptr;
}

}  // namespace

float CheckedSeconds(float seconds, const char* what) {
  // isfinite also turns away infinities and not-a-number, which a sign test alone would not.
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  Log::Errorf("tween: {} of {} s is not a time; 0 s used", what, seconds);
  return 0;
}

Tween Tween::SetEase(Ease ease, const EaseShape& shape) const {
  if (TweenRecord* r = Live(*this)) {
    r->ease = ease;
    // Replaced along with the ease, so a call without a shape resets an earlier one to the
    // defaults.
    r->shape = shape;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // The check runs just for a live record; a bad delay on a dead handle logs nothing.
  if (TweenRecord* r = Live(*this)) r->delay = CheckedSeconds(seconds, "a delay");
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  if (TweenRecord* r = Live(*this)) {
    // Any negative count is stored as -1, so -5 also means endless.
    r->loops = count < 0 ? -1 : count;
    r->loopType = type;
  }
  return *this;
}

Tween Tween::OnStart(std::function<void()> fn) const {
  if (TweenRecord* r = Live(*this)) r->onStart = std::move(fn);
  return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
  if (TweenRecord* r = Live(*this)) r->onComplete = std::move(fn);
  return *this;
}

Tween Tween::SetLink(const Object* owner) const {
  if (TweenRecord* r = Live(*this)) r->link = const_cast<Object*>(owner);  // a Ref only reads
  return *this;
}

void Tween::Kill() const {
  if (TweenSystem* s = TweenSystem::Current()) s->Kill(*this);
}

bool Tween::IsActive() const {
  TweenSystem* s = TweenSystem::Current();
  return s && s->IsActive(*this);
}

bool Tween::IsPlaying() const {
  TweenSystem* s = TweenSystem::Current();
  return s && s->IsPlaying(*this);
}

Sequence& Sequence::Append(Tween part) {
  if (TweenSystem* s = TweenSystem::Current()) s->Append(tween_, part);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenSystem* s = TweenSystem::Current()) s->AppendInterval(tween_, CheckedSeconds(seconds, "an interval"));
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  // The returned handle can be dropped: the delay is stored in the record, and tween_ itself does
  // not change.
  tween_.SetDelay(seconds);
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> fn) {
  tween_.OnComplete(std::move(fn));
  return *this;
}

Sequence& Sequence::SetLink(const Object* owner) {
  tween_.SetLink(owner);
  return *this;
}

}  // namespace sd
