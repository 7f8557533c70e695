#pragma once
// Routines: C++20 coroutines started on a component that wait on game time or frames.
//   Routine Blink() { for (;;) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>

namespace sd {

enum class WaitKind : uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame };

// The coroutine object a routine function returns; owned by the scheduler once started.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;    // time to resume at, for Seconds / SecondsRealtime
    uint64_t frame = 0;  // frame the wait began in, for NextFrame
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

// Waits `seconds` of scaled game time (frozen while the time scale is 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes after this frame was rendered.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Identifies a started routine; a handle of an ended routine is a no-op to stop.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
};

}  // namespace sd
