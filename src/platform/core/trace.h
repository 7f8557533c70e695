#pragma once
// The --trace stream: one JSON object per line, for checking a run from outside.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace sd {

class Trace {
 public:
  // Opens the trace file (replacing it). A write that fails later ends tracing with one
  // error (OutputFailures).
  static Status Open(const std::string& path);
  static void Close();
  static bool enabled() { return enabled_; }
  // Writes {"frame":N,"t":seconds,"event":event, ...fields}; a no-op when tracing is off.
  static void Write(std::string_view event, const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

 private:
  static void Fail();  // a write failed: close, stop tracing, report once
  static inline bool enabled_ = false;
};

}  // namespace sd
