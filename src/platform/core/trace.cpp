/*
 * Writes one JSON line per event to a single open file, each stamped with the frame and game time.
 * Open starts tracing, Write appends and flushes, and the first failed write goes to Fail, which
 * closes the file and turns tracing off, so later events are dropped.
 */
#include "platform/core/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/output_failures.h"
#include "platform/core/time.h"

namespace sd {

namespace {
FILE*& file() {
  static FILE* f = nullptr;
  return f;
}
std::string& tracePath() {
  static std::string p;
  return p;
}
}  // namespace

Status Trace::Open(const std::string& path) {
  // Closed first, so a failed open leaves tracing off.
  Close();
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return Status::Fail("cannot open " + path + " for writing");
  file() = f;
  tracePath() = path;
  enabled_ = true;
  return {};
}

void Trace::Close() {
  if (file() && std::fclose(file()) != 0) {
    file() = nullptr;
    OutputFailures::Report("trace " + tracePath() + " not written: " + std::strerror(errno));
  }
  file() = nullptr;
  enabled_ = false;
}

void Trace::Write(std::string_view event, const nlohmann::ordered_json& fields) {
  if (!enabled_) return;
  nlohmann::ordered_json line;
  line["frame"] = Time::frameCount();
  line["t"] = Time::timeAsDouble();
  line["event"] = event;
  // A field named frame, t or event replaces the stamp of that name.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  std::string text = line.dump();
  text.push_back('\n');
  // Flushed at once: a run that crashes keeps every event up to the fault.
  if (std::fwrite(text.data(), 1, text.size(), file()) != text.size() || std::fflush(file()) != 0) Fail();
}

void Trace::Fail() {
  // Saved first, because fclose may change errno.
  const int err = errno;
  std::fclose(file());
  file() = nullptr;
  enabled_ = false;  // one error, not one per event
  OutputFailures::Report("trace " + tracePath() + " not written: " + std::strerror(err));
}

}  // namespace sd
