#pragma once
// The back-ends installed behind one of the engine's service interfaces (ads, analytics,
// rumble): installs nest, the latest one still installed answers, and removing an older one
// leaves the latest in place. The stack does not own what it holds.
#include <algorithm>
#include <iterator>
#include <vector>

namespace sd {

template <class T>
class InstallStack {
 public:
  // The latest one still installed, or nullptr.
  T* top() const { return items_.empty() ? nullptr : items_.back(); }
  bool empty() const { return items_.empty(); }
  // Null is ignored. The same back-end may be installed twice; each install is removed once.
  void Push(T* item) {
    if (item) items_.push_back(item);
  }
  // Removes the latest install of `item`; nothing when it is not installed.
  void Remove(T* item) {
    auto it = std::find(items_.rbegin(), items_.rend(), item);
    if (it != items_.rend()) items_.erase(std::next(it).base());
  }

 private:
  std::vector<T*> items_;
};

}  // namespace sd
