#pragma once
// The trigger overlaps of the last fixed step, and the sending of enter, stay and exit.
// Callbacks may enable, disable, create or destroy anything while messages go out: every
// target is held as a safe reference and checked again before each call.
#include <cstdint>
#include <vector>

#include "platform/core/object.h"

namespace sd {

class Collider;
class Component;
class GameObject;

// Owned by the physics system; main thread only.
class TriggerPairs {
 public:
  TriggerPairs();

  // Collects the pairs touching in this step, in any order.
  void BeginStep() { touching_.clear(); }
  void AddTouching(Collider& a, Collider& b);
  // Compares with the last step and sends enter (first step of an overlap), stay (every
  // later step) and exit (the first step without it) to the components of both objects.
  void Dispatch();
  // Ends every pair of `c` at once; with `sendExits` both objects hear the exit.
  void Remove(const Collider& c, bool sendExits);
  // Forgets every pair without a message.
  void Clear();

  size_t count() const;
  bool Contains(const Collider& a, const Collider& b) const;

 private:
  enum class Event : uint8_t { None, Enter, Stay, Exit };
  struct Touch {
    uint64_t ka, kb;
    Collider* a;
    Collider* b;
  };
  struct Entry {
    uint64_t ka, kb;
    Ref<Collider> a, b;
    Event event = Event::None;
    bool sentA = false, sentB = false;  // which side has heard the enter
    bool dead = false;
  };
  void Send(Entry& e, bool toA, Event ev);
  void SendExits(Entry& e);

  std::vector<Touch> touching_;
  std::vector<Entry> entries_, next_;
  // One component list per nesting depth: an exit sent from inside a callback gets its own.
  std::vector<std::vector<Ref<Component>>> scratch_;
  size_t depth_ = 0;
};

}  // namespace sd
