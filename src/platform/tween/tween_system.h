#pragma once
// Owns every tween and advances them once per frame (the tween step) on scaled game time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_record.h"

namespace sd {

// Created by the engine (or a test) and owned by it; main thread only. Records are pooled:
// after the first frames of a level, advancing allocates nothing; only making tweens does.
class TweenSystem final : public EngineSystem {
 public:
  TweenSystem();
  // The current engine's tween system, or nullptr (then tweens are not made).
  static TweenSystem* Current();

  // Tweens made before the step (in Update) take part at no time; tweens made by a
  // callback of the step, or after it, start in the next frame's step.
  void OnTweens(float dt) override;

  // A new tween of `kind` on `target`, to be filled in through Get(); default settings.
  Tween Create(TweenKind kind, GameObject* target, float duration);
  // The record of a live tween (not finished, not killed), or nullptr. The pointer is
  // valid until the next Create.
  TweenRecord* Get(Tween t);
  void Kill(Tween t);
  bool IsActive(Tween t) const;
  bool IsPlaying(Tween t) const;
  // Sequence building; false, with an error line, when the call is refused.
  bool Append(Tween sequence, Tween part);
  bool AppendInterval(Tween sequence, float seconds);

  // Tweens and sequences that are neither finished nor killed (parts count too).
  size_t liveCount() const;
  // Makes room for `n` tweens so that the first frames allocate nothing either.
  void Reserve(size_t n);

 private:
  const TweenRecord* Find(Tween t) const;
  void Advance(uint32_t index, double elapsed);
  void AdvanceSequence(uint32_t index, double time);
  void Fire(uint32_t index, std::function<void()> TweenRecord::*callback);
  void KillIndex(uint32_t index);
  void EndQuietly(uint32_t index);
  bool LostOwner(const TweenRecord& r) const;
  double Span(const TweenRecord& r) const;
  void Release(uint32_t index);
  void MergePending();
  void Compact();

  std::vector<TweenRecord> records_;
  std::vector<uint32_t> free_;    // released slots; room for every record is kept
  std::vector<uint32_t> active_;  // top-level tweens in the order they were made
  std::vector<Tween> pending_;    // made since the last step
};

}  // namespace sd
