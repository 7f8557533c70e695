#pragma once
// Counts heap allocations made while an AllocCounter lives (global operator new hook).
#include <cstddef>

namespace bench {
class AllocCounter {
 public:
  AllocCounter();
  ~AllocCounter();
  size_t count() const;

 private:
  size_t start_;
};
}  // namespace bench
