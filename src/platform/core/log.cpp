/*
 * Sends each log line to the console, an optional file and the registered listeners. The level
 * calls all funnel into one emitter, which works on a single process-wide state built on first
 * use. A capture object is just another listener that stores what it hears. Failures of the log
 * file are held in the shared state until the log is closed, then reported on the console.
 */
#include "platform/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/output_failures.h"

namespace sd {

namespace {
struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
  std::string filePath, fileError;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
};
LogState& state() {
  static LogState s;
  if (!s.console) {
    s.console = std::make_shared<spdlog::logger>("console", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    s.console->set_pattern("%v");
    s.console->set_level(spdlog::level::info);
  }
  return s;
}
void Emit(bool err, std::string_view line, bool console = true) {
  LogState& s = state();
  auto lvl = err ? spdlog::level::err : spdlog::level::info;
  std::string_view prefix = err ? "[error] " : "";
  if (s.consoleOn && console) s.console->log(lvl, "{}{}", prefix, line);
  if (s.file) s.file->log(lvl, "{}{}", prefix, line);
  // Listeners get the line without the "[error] " prefix, whatever the console setting. One must
  // not remove itself during the call: that would erase the map entry this loop stands on.
  for (auto& [id, l] : s.listeners) l(err, line);
}
}  // namespace

void Log::Info(std::string_view line) { Emit(false, line); }
void Log::Error(std::string_view line) { Emit(true, line); }
void Log::Debug(std::string_view line) { Emit(false, line, false); }
void Log::Warning(std::string_view line) { Emit(false, "warning: " + std::string(line)); }

Status Log::OpenFile(const std::string& path) {
  try {
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    auto f = std::make_shared<spdlog::logger>("file", sink);
    f->set_pattern("[%H:%M:%S.%e] %v");
    f->flush_on(spdlog::level::err);
    // The file's own failure cannot be logged to it: keep the first, say it at Close.
    f->set_error_handler([](const std::string& msg) {
      if (state().fileError.empty()) state().fileError = msg;
    });
    // Reached only once the sink exists, so a path that cannot be opened leaves the previous log
    // file in use.
    state().file = f;
    state().filePath = path;
    state().fileError.clear();
    return {};
  } catch (const std::exception& e) {
    return Status::Fail(e.what());
  }
}

void Log::SetConsole(bool on) { state().consoleOn = on; }

void Log::Close() {
  LogState& s = state();
  // Flushing can still raise a write error, so it comes before fileError is read below.
  if (s.file) s.file->flush();
  s.file.reset();
  if (!s.fileError.empty()) {
    OutputFailures::Count();
    // Goes straight to the console logger, so it appears even when SetConsole(false) has muted
    // ordinary lines.
    s.console->log(spdlog::level::err, "[error] log file {} not written: {}", s.filePath, s.fileError);
    s.fileError.clear();
  }
}

int Log::AddListener(Listener l) {
  // Ids count up from 1, so a stale id does not hit a later listener.
  int id = state().nextId++;
  state().listeners[id] = std::move(l);
  return id;
}

void Log::RemoveListener(int id) { state().listeners.erase(id); }

LogCapture::LogCapture() {
  // The callback holds this object's address, hence the removal in the destructor. Error lines
  // land in both lists.
  id_ = Log::AddListener([this](bool err, std::string_view line) {
    lines_.emplace_back(line);
    if (err) errors_.emplace_back(line);
  });
}
LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: "a a" adds one for "a".
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace sd
