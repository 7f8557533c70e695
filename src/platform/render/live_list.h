#pragma once
// The live (active and enabled) instances of one component kind, in the order they went
// live. Components add themselves in OnEnable and leave in OnDisable, so the renderer sees
// exactly what is switched on. Main thread only.
#include <algorithm>
#include <vector>

namespace sd {

template <class T>
class LiveList {
 public:
  static std::vector<T*>& items() {
    static std::vector<T*> v;
    return v;
  }
  static void Add(T* c) {
    auto& v = items();
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
  }
  static void Remove(T* c) {
    auto& v = items();
    if (auto it = std::find(v.begin(), v.end(), c); it != v.end()) v.erase(it);
  }
};

}  // namespace sd
