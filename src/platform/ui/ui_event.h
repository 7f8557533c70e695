#pragma once
// Events of UI elements (a click, a changed selection, a joystick drag): calls that
// content binds by name, plus listeners that C++ code adds. Content writes
//   "onClick": [{"target": "#/Screens/Win:UIGameWin", "method": "NoThank"}]
// with an optional fixed "argument" (an int, a float or a string); without it a bound
// method receives the event's own value when that is an int, a float or a string.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/reflection.h"

namespace sd {

// A method of a component, called through the type registry.
struct BoundCall {
  Ref<Component> target;
  std::string method;
  MethodArg argument;
  bool hasArgument = false;

  static BoundCall To(Component* target, std::string method);
  // Calls the method; false when the target is gone or has no such method.
  bool Invoke(const MethodArg& eventValue) const;
};

template <class T>
MethodArg ToMethodArg(const T& v) {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>)
    return v;
  else
    return {};
}

// Owned by the element that fires it. Listeners may add or remove listeners and destroy
// the element while it fires: firing stops at once when `keeper` is gone.
template <class... A>
class UIEvent {
 public:
  using Listener = std::function<void(A...)>;
  std::vector<BoundCall> calls;  // content's bindings, called first, in order

  // Returns an id for RemoveListener.
  int AddListener(Listener l) {
    listeners_.push_back({nextId_, std::make_shared<Listener>(std::move(l))});
    return nextId_++;
  }
  void RemoveListener(int id) {
    for (auto& e : listeners_)
      if (e.id == id) e.fn.reset();
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : listeners_) e.fn.reset();
    Compact();
  }
  size_t listenerCount() const {
    size_t n = 0;
    for (auto& e : listeners_) n += e.fn != nullptr;
    return n;
  }

  // Fires the event on behalf of `keeper` (the element that owns this event).
  void Invoke(const Object* keeper, A... args) {
    Ref<Object> alive(const_cast<Object*>(keeper));
    MethodArg value;
    if constexpr (sizeof...(A) == 1) value = ToMethodArg(args...);
    for (size_t i = 0; i < calls.size(); ++i) {
      calls[i].Invoke(value);
      if (!alive) return;
    }
    ++firing_;
    for (size_t i = 0; i < listeners_.size(); ++i) {
      std::shared_ptr<Listener> fn = listeners_[i].fn;  // survives its own removal
      if (!fn) continue;
      (*fn)(args...);
      if (!alive) return;  // `this` died with its element
    }
    --firing_;
    Compact();
  }

 private:
  void Compact() {
    if (firing_ > 0) return;
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
  }
  struct Entry {
    int id;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  int firing_ = 0;
};

template <>
struct FieldCodec<BoundCall> {
  static bool Read(BoundCall& out, const Json& v, ReadContext& ctx);
  static void Copy(BoundCall& d, const BoundCall& s, const CloneMap& m);
};

template <class... A>
struct FieldCodec<UIEvent<A...>> {
  static bool Read(UIEvent<A...>& out, const Json& v, ReadContext& ctx) {
    return FieldCodec<std::vector<BoundCall>>::Read(out.calls, v, ctx);
  }
  // Only the content's bindings are copied; C++ listeners belong to their adder.
  static void Copy(UIEvent<A...>& d, const UIEvent<A...>& s, const CloneMap& m) {
    FieldCodec<std::vector<BoundCall>>::Copy(d.calls, s.calls, m);
  }
};

}  // namespace sd
