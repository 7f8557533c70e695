/*
 * Turns each call into one record in the current TweenSystem and returns its handle. The factories
 * choose a kind and a goal; To, Turn, FadeTo and PathTo get their record from Make, which checks
 * the target, and write the goal into it. Nothing moves here: the start values are read and the
 * goal is approached later, in the system's step. An early return leaves the handle as it was
 * constructed, so callers can return it unchecked.
 */
#include "platform/tween/tweens.h"

#include "platform/core/log.h"
#include "platform/tween/tween_system.h"

namespace sd {
namespace {

// The record of a new tween, or nullptr (after an error line when the call was wrong).
TweenRecord* Make(Tween& out, const char* what, TweenKind kind, GameObject* target, float duration) {
  TweenSystem* s = TweenSystem::Current();
  // Tested before the target, so that a null target with no engine running logs nothing.
  if (!s) return nullptr;  // no engine running tweens: quietly nothing, as documented
  if (!target) {
    Log::Errorf("tween {}: no target object; nothing started", what);
    return nullptr;
  }
  out = s->Create(kind, target, CheckedSeconds(duration, "a duration"));
  return s->Get(out);
}

// A single-axis goal travels in to.x whichever axis it is for, and axis says which: MoveYTo(o, 5,
// 1) records to = {5, 0, 0} and axis = 1.
Tween To(const char* what, TweenKind kind, GameObject* target, Vector3 to, float duration, int axis = 0) {
  Tween t;
  if (TweenRecord* r = Make(t, what, kind, target, duration)) {
    r->to = to;
    r->axis = axis;
  }
  return t;
}

// The Euler goal becomes a quaternion here, which keeps the orientation but not whole turns: 370
// degrees about one axis ends like 10.
Tween Turn(const char* what, TweenKind kind, GameObject* target, Vector3 euler, float duration) {
  Tween t;
  if (TweenRecord* r = Make(t, what, kind, target, duration)) r->qTo = Quaternion::Euler(euler);
  return t;
}

}  // namespace

Tween Tweens::MoveTo(GameObject* o, Vector3 p, float d) { return To("MoveTo", TweenKind::Move, o, p, d); }
Tween Tweens::MoveXTo(GameObject* o, float v, float d) {
  return To("MoveXTo", TweenKind::MoveAxis, o, {v, 0, 0}, d, 0);
}
Tween Tweens::MoveYTo(GameObject* o, float v, float d) {
  return To("MoveYTo", TweenKind::MoveAxis, o, {v, 0, 0}, d, 1);
}
Tween Tweens::MoveZTo(GameObject* o, float v, float d) {
  return To("MoveZTo", TweenKind::MoveAxis, o, {v, 0, 0}, d, 2);
}

Tween Tweens::LocalMoveTo(GameObject* o, Vector3 p, float d) {
  return To("LocalMoveTo", TweenKind::LocalMove, o, p, d);
}
Tween Tweens::LocalMoveXTo(GameObject* o, float v, float d) {
  return To("LocalMoveXTo", TweenKind::LocalMoveAxis, o, {v, 0, 0}, d, 0);
}
Tween Tweens::LocalMoveYTo(GameObject* o, float v, float d) {
  return To("LocalMoveYTo", TweenKind::LocalMoveAxis, o, {v, 0, 0}, d, 1);
}
Tween Tweens::LocalMoveZTo(GameObject* o, float v, float d) {
  return To("LocalMoveZTo", TweenKind::LocalMoveAxis, o, {v, 0, 0}, d, 2);
}

Tween Tweens::RotateTo(GameObject* o, Vector3 e, float d) { return Turn("RotateTo", TweenKind::Rotate, o, e, d); }
Tween Tweens::LocalRotateTo(GameObject* o, Vector3 e, float d) {
  return Turn("LocalRotateTo", TweenKind::LocalRotate, o, e, d);
}

Tween Tweens::ScaleTo(GameObject* o, float s, float d) { return To("ScaleTo", TweenKind::Scale, o, {s, s, s}, d); }
Tween Tweens::ScaleTo(GameObject* o, Vector3 s, float d) { return To("ScaleTo", TweenKind::Scale, o, s, d); }
Tween Tweens::ScaleXTo(GameObject* o, float v, float d) {
  return To("ScaleXTo", TweenKind::ScaleAxis, o, {v, 0, 0}, d, 0);
}
Tween Tweens::ScaleYTo(GameObject* o, float v, float d) {
  return To("ScaleYTo", TweenKind::ScaleAxis, o, {v, 0, 0}, d, 1);
}
Tween Tweens::ScaleZTo(GameObject* o, float v, float d) {
  return To("ScaleZTo", TweenKind::ScaleAxis, o, {v, 0, 0}, d, 2);
}

Tween Tweens::FadeTo(AlphaTarget* alpha, const Object* keeper, GameObject* target, float value, float duration) {
  Tween t;
  // Caught here so that a missing element gets its own message instead of Make's one about the
  // target. With no system it falls through, and Make returns nullptr quietly.
  if (!alpha && TweenSystem::Current()) {
    Log::Error("tween FadeTo: no element to fade; nothing started");
    return t;
  }
  if (TweenRecord* r = Make(t, "FadeTo", TweenKind::Alpha, target, duration)) {
    r->alpha = alpha;
    r->keeper = const_cast<Object*>(keeper);  // a Ref only reads
    // Stored as given, with no clamping to 0..1.
    r->to.x = value;
  }
  return t;
}

Tween Tweens::PathTo(GameObject* o, std::span<const Vector3> points, float duration, int resolution) {
  Tween t;
  TweenRecord* r = Make(t, "PathTo", TweenKind::Path, o, duration);
  if (!r) return t;
  // Not a refusal: the tween is still made, so its duration passes and its completion callback
  // runs.
  if (points.empty()) Log::Error("tween PathTo: no points; the target stays where it is");
  if (resolution < 1) {
    Log::Errorf("tween PathTo: resolution {} is below 1; 1 used", resolution);
    resolution = 1;
  }
  // Everything the start needs is allocated now, so that starting allocates nothing.
  r->points.reserve(points.size() + 1);
  // The spare slot is for the target's own position, known only at the start: three points reserve
  // four. The points are copied, so the caller's array need not outlive this call.
  r->points.assign(points.begin(), points.end());
  r->resolution = resolution;
  r->path.Reserve(points.size() + 1, resolution);
  return t;
}

Tween Tweens::Delay(GameObject* owner, float seconds, std::function<void()> step) {
  if (!owner) {
    if (TweenSystem::Current()) Log::Error("tween Delay: no owner object; the step will never run");
    return Tween{};
  }
  // With a duration of 0, the first step that reaches the delay also finishes the tween: for 0.5
  // s, the step that brings elapsed to 0.5 runs the callback.
  return ScaleTo(owner, 1.0f, 0.0f).SetDelay(seconds).OnComplete(std::move(step));
}

Sequence Tweens::NewSequence(GameObject* owner) {
  TweenSystem* s = TweenSystem::Current();
  if (!s) return Sequence{};
  // Made without Make because a null owner is allowed here. The 0 is not the length: the system
  // adds up the items when the sequence starts, so a 1 s part and a 0.5 s interval give 1.5.
  Tween t = s->Create(TweenKind::Sequence, owner, 0);
  return Sequence(t);
}

}  // namespace sd
