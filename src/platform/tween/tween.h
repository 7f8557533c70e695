#pragma once
// Handles to running tweens and sequences. A handle is a generational id: the owner
// keeps it in a field; every call through a handle whose tween has finished, was killed
// or lost its target is a no-op, and queries answer false.
#include <cstdint>
#include <functional>

#include "platform/core/enum_table.h"
#include "platform/tween/ease.h"

namespace sd {

class Object;

// How a tween with several loops plays each one: from the start again, or back and forth.
SD_ENUM(LoopType, int, Restart = 0, Yoyo)

// A tween made by Tweens::...; empty by default. Settings return the handle, for chaining:
//   m_move = Tweens::MoveZTo(runner, 10, 1).SetEase(Ease::Linear).OnComplete([this] { Arrived(); });
class Tween {
 public:
  Tween() = default;
  bool empty() const { return serial_ == 0; }
  void reset() { *this = Tween{}; }
  bool operator==(const Tween&) const = default;

  Tween SetEase(Ease ease, const EaseShape& shape = {}) const;
  // Seconds of game time before it starts; its start values are read when it starts.
  Tween SetDelay(float seconds) const;
  // `count` loops in all (-1: endless; 0 counts as 1). A zero-length tween plays once.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  // Runs once, when the delay is over, after the start values are read.
  Tween OnStart(std::function<void()> fn) const;
  // Runs once, after the last loop has set the end value. Never for endless loops.
  Tween OnComplete(std::function<void()> fn) const;
  // Ties the tween to `owner` as well as to its target: when either is destroyed the
  // tween ends quietly. Link the component whose `this` the callbacks capture.
  Tween SetLink(const Object* owner) const;

  // Stops it where it stands, without completing: none of its callbacks runs again.
  void Kill() const;
  // Neither finished nor killed, and its target (and link) still exist.
  bool IsActive() const;
  // Active and past its delay.
  bool IsPlaying() const;

 private:
  friend class TweenSystem;
  uint32_t index_ = 0, serial_ = 0;
};

// Tweens and intervals played one after the other; made by Tweens::NewSequence().
//   m_fall = Tweens::NewSequence(obj).Append(Tweens::MoveTo(obj, p, 1)).AppendInterval(0.3f)
//                .Append(Tweens::Delay(obj, 0, [this] { StandUp(); }));
class Sequence {
 public:
  Sequence() = default;
  explicit Sequence(Tween t) : tween_(t) {}
  bool empty() const { return tween_.empty(); }
  void reset() { tween_.reset(); }

  // Plays `part` (its own delay and loops included) after everything appended before.
  // The part must not have started nor belong to another sequence, and the sequence
  // must not have started yet; otherwise the call is refused with an error line.
  Sequence& Append(Tween part);
  Sequence& AppendInterval(float seconds);
  Sequence& SetDelay(float seconds);
  // Runs once, after the last part has completed.
  Sequence& OnComplete(std::function<void()> fn);
  Sequence& SetLink(const Object* owner);

  // Kills the sequence and every part of it, without completing any.
  void Kill() const { tween_.Kill(); }
  bool IsActive() const { return tween_.IsActive(); }
  bool IsPlaying() const { return tween_.IsPlaying(); }
  Tween tween() const { return tween_; }

 private:
  Tween tween_;
};

}  // namespace sd
