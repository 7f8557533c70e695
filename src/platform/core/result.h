#pragma once
// The form a fallible engine call reports in: the value on success, else one message that
// names what failed and why. Ignoring it is a compile warning.
#include <string>
#include <utility>

namespace sd {

// A failure without a message would read as success: Fail never hands back an empty error.
inline std::string FailureText(std::string why) { return why.empty() ? "failed (no reason given)" : std::move(why); }

// A call with nothing to hand back.
struct [[nodiscard]] Status {
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
  static Status Fail(std::string why) { return {FailureText(std::move(why))}; }
};

// A call that hands back a `T`; `value` is default-made whenever `error` is set.
template <class T>
struct [[nodiscard]] Result {
  T value{};
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
  static Result Fail(std::string why) { return {T{}, FailureText(std::move(why))}; }
};

}  // namespace sd
