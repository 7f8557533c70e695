#pragma once
// Which GL context is current, so that GL objects are freed only in the context that made
// them: a texture that outlives its window keeps its pixels and is uploaded again in the
// next context. Engine layer only; main thread.
#include <cstdint>

namespace sd {

class GlContext {
 public:
  // 0 while no context is current; a new number for every context made.
  static uint32_t current() { return current_; }
  static void Made() { current_ = ++counter_; }
  static void Lost() { current_ = 0; }

 private:
  static inline uint32_t current_ = 0, counter_ = 0;
};

}  // namespace sd
