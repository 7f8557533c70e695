#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/system_registry.h"
#include "platform/core/time.h"

namespace sd {
namespace {

// Times this close count as reached, so that a 1 s delay at 40 steps of 0.025 s fires
// on the 40th step whatever the float rounding of the steps.
constexpr double kTimeEpsilon = 1e-5;
constexpr double kEndless = std::numeric_limits<double>::infinity();

// Serials are unique across systems, so a handle from an earlier engine never matches.
uint32_t NextSerial() {
  static uint32_t serial = 0;
  if (++serial == 0) ++serial;
  return serial;
}

// Geometric growth: reserve(size + 1) on every call would copy the whole list each time.
template <class V>
void Grow(V& v, size_t extra) {
  if (v.size() + extra > v.capacity()) v.reserve(std::max(v.capacity() * 2, v.size() + extra + 16));
}

}  // namespace

SD_ENGINE_SYSTEM(TweenSystem, Tweens) { return std::make_unique<TweenSystem>(); }

TweenSystem::TweenSystem() { Reserve(256); }

TweenSystem* TweenSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->Find<TweenSystem>() : nullptr;
}

void TweenSystem::Reserve(size_t n) {
  records_.reserve(n);
  free_.reserve(n);
  active_.reserve(n);
  pending_.reserve(n);
}

Tween TweenSystem::Create(TweenKind kind, GameObject* target, float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
    if (free_.capacity() < records_.capacity()) free_.reserve(records_.capacity());
  }
  TweenRecord& r = records_[index];
  r.serial = NextSerial();
  r.state = TweenRecord::State::Alive;
  r.kind = kind;
  r.target = target;
  r.duration = duration;
  r.bornFrame = Time::frameCount();
  Tween t;
  t.index_ = index;
  t.serial_ = r.serial;
  Grow(pending_, 1);
  pending_.push_back(t);
  Grow(active_, pending_.size());  // the merge then moves them without allocating
  return t;
}

const TweenRecord* TweenSystem::Find(Tween t) const {
  if (t.serial_ == 0 || t.index_ >= records_.size()) return nullptr;
  const TweenRecord& r = records_[t.index_];
  return r.serial == t.serial_ && r.state == TweenRecord::State::Alive ? &r : nullptr;
}

TweenRecord* TweenSystem::Get(Tween t) { return const_cast<TweenRecord*>(Find(t)); }

void TweenSystem::Kill(Tween t) {
  if (Find(t)) KillIndex(t.index_);
}

bool TweenSystem::IsActive(Tween t) const {
  const TweenRecord* r = Find(t);
  return r && !LostOwner(*r);
}

bool TweenSystem::IsPlaying(Tween t) const { return IsActive(t) && records_[t.index_].started; }

size_t TweenSystem::liveCount() const {
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                           [](const TweenRecord& r) { return r.state == TweenRecord::State::Alive; }));
}

bool TweenSystem::Append(Tween sequence, Tween part) {
  TweenRecord* s = Get(sequence);
  TweenRecord* p = Get(part);
  if (!s || !p) return false;  // a stale handle on either side: nothing to do
  const char* why = nullptr;
  if (s->kind != TweenKind::Sequence)
    why = "the handle appended to is not a sequence";
  else if (s->stepped)
    why = "the sequence has already started";
  else if (p->sequence != kNoTween)
    why = "the tween is already part of a sequence";
  else if (p->stepped)
    why = "the tween is already playing on its own";
  for (uint32_t up = sequence.index_; !why && up != kNoTween; up = records_[up].sequence)
    if (up == part.index_) why = "a sequence cannot contain itself";
  if (why) {
    Log::Errorf("tween sequence: append refused: {}", why);
    return false;
  }
  s->items.push_back({part.index_, 0, 0});
  p->sequence = sequence.index_;
  return true;
}

bool TweenSystem::AppendInterval(Tween sequence, float seconds) {
  TweenRecord* s = Get(sequence);
  if (!s) return false;
  if (s->kind != TweenKind::Sequence || s->stepped) {
    Log::Error("tween sequence: interval refused: not a sequence that is still being built");
    return false;
  }
  s->items.push_back({kNoTween, seconds, 0});
  return true;
}

void TweenSystem::OnTweens(float dt) {
  MergePending();
  // A time scale of 0 freezes everything: no starts, no completions.
  if (dt > 0) {
    const uint64_t frame = Time::frameCount();
    const size_t n = active_.size();  // tweens made by callbacks wait in pending_
    for (size_t i = 0; i < n; ++i) {
      const uint32_t index = active_[i];
      const TweenRecord& r = records_[index];
      if (r.state != TweenRecord::State::Alive || r.sequence != kNoTween) continue;
      Advance(index, r.elapsed + (r.bornFrame == frame ? 0.0 : static_cast<double>(dt)));
    }
  }
  Compact();
}

void TweenSystem::Advance(uint32_t index, double elapsed) {
  using State = TweenRecord::State;
  TweenRecord* r = &records_[index];
  r->stepped = true;
  r->elapsed = elapsed;
  if (LostOwner(*r)) return EndQuietly(index);
  const double time = elapsed - r->delay;
  if (time + kTimeEpsilon < 0) return;
  if (!r->started) {
    r->started = true;
    if (r->kind == TweenKind::Sequence) {
      double cursor = 0;
      for (auto& item : r->items) {
        item.offset = cursor;
        cursor += item.part == kNoTween ? item.interval : Span(records_[item.part]);
      }
      r->total = cursor;
    } else {
      CaptureStart(*r, *r->target.get());
    }
    if (r->onStart) {
      Fire(index, &TweenRecord::onStart);
      r = &records_[index];  // the callback may have made tweens and moved the records
      if (r->state != State::Alive) return;
      if (LostOwner(*r)) return EndQuietly(index);
    }
  }
  if (r->kind == TweenKind::Sequence) return AdvanceSequence(index, std::max(time, 0.0));

  const double duration = r->duration, t = std::max(time, 0.0);
  const int loops = r->loops == 0 ? 1 : r->loops;
  const bool yoyo = r->loopType == LoopType::Yoyo;
  double u = 1;
  bool finished = true;
  if (duration > 0) {
    const double total = loops < 0 ? kEndless : loops * duration;
    if (t + kTimeEpsilon >= total) {
      u = yoyo && (loops - 1) % 2 == 1 ? 0 : 1;  // a yoyo with an even count ends where it began
    } else {
      finished = false;
      const double k = std::floor(t / duration);
      u = (t - k * duration) / duration;
      if (yoyo && (static_cast<int64_t>(k) & 1)) u = 1 - u;
    }
  }
  ApplyTween(*r, *r->target.get(), Evaluate(r->ease, static_cast<float>(u), r->shape));
  if (finished) {
    r->state = State::Done;
    Fire(index, &TweenRecord::onComplete);
  }
}

void TweenSystem::AdvanceSequence(uint32_t index, double time) {
  const size_t n = records_[index].items.size();
  for (size_t i = 0; i < n; ++i) {
    const TweenRecord::Item item = records_[index].items[i];  // a copy: callbacks may move the records
    if (time + kTimeEpsilon < item.offset) break;
    if (item.part == kNoTween) continue;
    // The part is given the same leeway the sequence took, so that a part due now is never
    // left for the next frame while the sequence completes without it.
    if (records_[item.part].state == TweenRecord::State::Alive) Advance(item.part, time - item.offset + kTimeEpsilon);
    if (records_[index].state != TweenRecord::State::Alive) return;
  }
  TweenRecord& r = records_[index];
  if (time + kTimeEpsilon >= r.total) {
    r.state = TweenRecord::State::Done;
    Fire(index, &TweenRecord::onComplete);
  }
}

void TweenSystem::Fire(uint32_t index, std::function<void()> TweenRecord::*callback) {
  // Moved out first: the callback may make tweens, which can move the record it lives in.
  std::function<void()> fn = std::move(records_[index].*callback);
  records_[index].*callback = nullptr;
  if (fn) fn();
}

void TweenSystem::KillIndex(uint32_t index) {
  TweenRecord& r = records_[index];
  r.state = TweenRecord::State::Done;
  for (const auto& item : r.items)
    if (item.part != kNoTween) KillIndex(item.part);
}

void TweenSystem::EndQuietly(uint32_t index) {
  // A part's steps belong to its whole sequence: without the part they make no sense.
  uint32_t top = index;
  while (records_[top].sequence != kNoTween) top = records_[top].sequence;
  KillIndex(top);
}

bool TweenSystem::LostOwner(const TweenRecord& r) const {
  if (r.LostOwner()) return true;
  if (r.kind != TweenKind::Sequence) return false;
  for (const auto& item : r.items)
    if (item.part != kNoTween && records_[item.part].state == TweenRecord::State::Alive &&
        LostOwner(records_[item.part]))
      return true;
  return false;
}

double TweenSystem::Span(const TweenRecord& r) const {
  if (r.kind == TweenKind::Sequence) {
    double s = 0;
    for (const auto& item : r.items) s += item.part == kNoTween ? item.interval : Span(records_[item.part]);
    return r.delay + s;
  }
  if (r.duration <= 0) return r.delay;
  return r.loops < 0 ? kEndless : r.delay + r.duration * std::max(1, r.loops);
}

void TweenSystem::Release(uint32_t index) {
  for (const auto& item : records_[index].items)
    if (item.part != kNoTween) Release(item.part);
  records_[index] = TweenRecord{};
  free_.push_back(index);  // room was reserved when the record was made
}

void TweenSystem::MergePending() {
  for (Tween t : pending_) {
    const TweenRecord& r = records_[t.index_];
    // Parts are driven by their sequence; an entry whose slot was reused is stale.
    if (r.serial == t.serial_ && r.sequence == kNoTween) active_.push_back(t.index_);
  }
  pending_.clear();
}

void TweenSystem::Compact() {
  size_t kept = 0;
  for (uint32_t index : active_) {
    const TweenRecord& r = records_[index];
    // Joined a sequence since it was listed, or already released with its sequence.
    if (r.sequence != kNoTween || r.state == TweenRecord::State::Free) continue;
    if (r.state == TweenRecord::State::Alive)
      active_[kept++] = index;
    else
      Release(index);
  }
  active_.resize(kept);
}

}  // namespace sd
