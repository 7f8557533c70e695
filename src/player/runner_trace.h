#pragma once
// One line of the run's trace: what happened to the runner, and where.
#include <string>

#include "platform/core/trace.h"
#include "platform/core/transform.h"

inline void TraceRunner(const char* event, const sd::Transform& t, nlohmann::ordered_json fields = {}) {
  if (!sd::Trace::enabled()) return;
  sd::Vector3 p = t.position();
  if (!fields.is_object()) fields = nlohmann::ordered_json::object();
  fields["x"] = p.x;
  fields["y"] = p.y;
  fields["z"] = p.z;
  sd::Trace::Write(event, fields);
}
