/*
 * Turns the collider pairs touching in each step into enter, stay and exit calls by comparing them
 * with the pairs of the step before. AddTouching collects pairs, then Dispatch sorts, merges and
 * sends. Pairs are keyed by creation serials, smaller first, which exposes duplicates and fixes
 * the message order. A callback may end pairs through Remove, which marks entries dead; Dispatch
 * erases them at its end.
 */
#include "platform/physics/trigger_pairs.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace sd {

TriggerPairs::TriggerPairs() {
  touching_.reserve(256);
  entries_.reserve(256);
  next_.reserve(256);
  scratch_.resize(4);
  for (auto& s : scratch_) s.reserve(16);
}

void TriggerPairs::AddTouching(Collider& a, Collider& b) {
  uint64_t ka = a.serial_, kb = b.serial_;
  if (ka < kb)
    touching_.push_back({ka, kb, &a, &b});
  else
    touching_.push_back({kb, ka, &b, &a});
}

void TriggerPairs::Dispatch() {
  auto less = [](const auto& x, const auto& y) { return x.ka != y.ka ? x.ka < y.ka : x.kb < y.kb; };
  std::sort(touching_.begin(), touching_.end(), less);
  touching_.erase(std::unique(touching_.begin(), touching_.end(),
                              [](const Touch& x, const Touch& y) { return x.ka == y.ka && x.kb == y.kb; }),
                  touching_.end());

  // Merge the sorted last step with the sorted touching list.
  next_.clear();
  // With old pairs (1,2), (1,5) and touching pairs (1,5), (3,4), the merge gives exit, stay and
  // enter in that order.
  size_t i = 0, j = 0;
  while (i < entries_.size() || j < touching_.size()) {
    // A pair ended since the last dispatch is skipped, so if it touches again it gets a new enter
    // instead of a stay.
    if (i < entries_.size() && entries_[i].dead) {
      ++i;
      continue;
    }
    bool takeOld = j == touching_.size() || (i < entries_.size() && less(entries_[i], touching_[j]));
    bool same =
        !takeOld && i < entries_.size() && entries_[i].ka == touching_[j].ka && entries_[i].kb == touching_[j].kb;
    if (takeOld) {
      next_.push_back(entries_[i++]);
      next_.back().event = Event::Exit;
    } else if (same) {
      next_.push_back(entries_[i++]);
      next_.back().event = Event::Stay;
      ++j;
    } else {
      const Touch& t = touching_[j++];
      Entry e;
      e.ka = t.ka;
      e.kb = t.kb;
      e.a = t.a;
      e.b = t.b;
      e.event = Event::Enter;
      next_.push_back(e);
    }
  }
  // Swapped before sending, so a Remove from inside a callback works on the current pairs.
  entries_.swap(next_);

  // No entry is added while messages go out, so indices stay valid; removals only mark.
  for (size_t k = 0; k < entries_.size(); ++k) {
    Entry& e = entries_[k];
    if (e.dead) continue;
    switch (e.event) {
      case Event::Enter:
        Send(e, true, Event::Enter);
        Send(e, false, Event::Enter);
        break;
      case Event::Stay:
        Send(e, true, Event::Stay);
        Send(e, false, Event::Stay);
        break;
      case Event::Exit:
        SendExits(e);
        break;
      case Event::None:
        break;
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
  for (auto& e : entries_) e.event = Event::None;
}

void TriggerPairs::Send(Entry& e, bool toA, Event ev) {
  if (ev != Event::Exit && e.dead) return;
  Collider* self = toA ? e.a.get() : e.b.get();
  Ref<Collider> other = toA ? e.b : e.a;
  if (!self || !other) return;
  // A side hears stay and exit only if its enter was sent. When A's enter callback ends the pair,
  // B's flag is still false and B hears nothing.
  bool& sent = toA ? e.sentA : e.sentB;
  if (ev == Event::Enter)
    sent = true;
  else if (!sent)
    return;
  // Each nesting level has its own list, because a callback that disables a collider sends exits
  // while the outer loop is still reading its components.
  if (depth_ == scratch_.size()) scratch_.emplace_back().reserve(16);
  size_t d = depth_++;
  scratch_[d].clear();
  // Copied first because a callback may change the object's components; one that is gone reads as
  // null and is skipped.
  for (auto& c : self->gameObject().components()) scratch_[d].push_back(c.get());
  // Read by index: a nested send may grow the outer list of lists.
  for (size_t k = 0; k < scratch_[d].size(); ++k) {
    Component* c = scratch_[d][k].get();
    Collider* o = other.get();
    if (!o) break;
    if (!c) continue;
    // A pair that ended inside an earlier callback sends nothing more, except its exit.
    if (ev != Event::Exit && e.dead) break;
    switch (ev) {
      case Event::Enter:
        c->OnTriggerEnter(*o);
        break;
      case Event::Stay:
        c->OnTriggerStay(*o);
        break;
      case Event::Exit:
        c->OnTriggerExit(*o);
        break;
      case Event::None:
        break;
    }
  }
  --depth_;
}

void TriggerPairs::SendExits(Entry& e) {
  // Marked before sending, so a Remove from inside an exit callback skips this pair and no exit
  // goes out twice.
  e.dead = true;
  Send(e, true, Event::Exit);
  Send(e, false, Event::Exit);
}

void TriggerPairs::Remove(const Collider& c, bool sendExits) {
  // Copied because an exit callback may destroy `c` while the loop still needs its key.
  uint64_t key = c.serial_;
  for (size_t k = 0; k < entries_.size(); ++k) {
    Entry& e = entries_[k];
    if (e.dead || (e.ka != key && e.kb != key)) continue;
    if (sendExits)
      SendExits(e);
    else
      e.dead = true;
  }
}

// Drops the pairs without sending exits.
void TriggerPairs::Clear() {
  entries_.clear();
  touching_.clear();
}

size_t TriggerPairs::count() const {
  size_t n = 0;
  for (auto& e : entries_) n += !e.dead;
  return n;
}

bool TriggerPairs::Contains(const Collider& a, const Collider& b) const {
  uint64_t ka = a.serial_, kb = b.serial_;
  if (kb < ka) std::swap(ka, kb);
  for (auto& e : entries_)
    if (!e.dead && e.ka == ka && e.kb == kb) return true;
  return false;
}

}  // namespace sd
