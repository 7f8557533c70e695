#pragma once
// Outputs that could not be written (trace, screenshots, stored settings, the log file).
// A run whose output failed must not end as if it had worked: each failure is one error
// line, and the program's exit code says so at the end.
#include <string_view>

namespace sd {

class OutputFailures {
 public:
  // Logs `what` as an error line and counts it.
  static void Report(std::string_view what);
  // Counts a failure whose error line was already written some other way.
  static void Count();
  static int count();
  static void Reset();  // for tests
};

}  // namespace sd
