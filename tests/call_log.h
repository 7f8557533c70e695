#pragma once
// The one log that recording test components and screens write their calls into, for
// tests of call order. A fixture clears it when it is made.
#include <algorithm>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

inline int CountCalls(const std::string& what) {
  return static_cast<int>(std::count(Calls().begin(), Calls().end(), what));
}

}  // namespace test
