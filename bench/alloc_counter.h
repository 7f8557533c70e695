#pragma once
// Counts heap allocations made while an AllocCounter lives: operator new and every C
// allocator (malloc, calloc, realloc, the aligned ones), on the threads that made a counter.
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
