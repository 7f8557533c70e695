#pragma once
// One line of the run's trace: what happened to the runner, and where.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/core/trace.h"
#include "platform/core/transform.h"

// One field of a runner line. Plain values, so that a call with tracing off builds nothing
// on the heap (the runner's events happen in steady play).
struct RunnerTraceField {
  RunnerTraceField(const char* k, int v) : key(k), kind(Kind::Int), i(v) {}
  RunnerTraceField(const char* k, float v) : key(k), kind(Kind::Float), f(v) {}
  RunnerTraceField(const char* k, std::string_view v) : key(k), kind(Kind::Text), text(v) {}
  const char* key;
  enum class Kind { Int, Float, Text } kind;
  int64_t i = 0;
  float f = 0;
  std::string_view text;
};

inline void TraceRunner(const char* event, const sd::Transform& t,
                        std::initializer_list<RunnerTraceField> fields = {}) {
  if (!sd::Trace::enabled()) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  for (const RunnerTraceField& f : fields) {
    switch (f.kind) {
      case RunnerTraceField::Kind::Int:
        line[f.key] = f.i;
        break;
      case RunnerTraceField::Kind::Float:
        line[f.key] = f.f;
        break;
      case RunnerTraceField::Kind::Text:
        line[f.key] = std::string(f.text);
        break;
    }
  }
  sd::Vector3 p = t.position();
  line["x"] = p.x;
  line["y"] = p.y;
  line["z"] = p.z;
  sd::Trace::Write(event, line);
}
