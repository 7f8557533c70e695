/*
 * Turns raw input events into one JSON line each and appends them to an open file, in the form
 * InputScript::Parse reads back. Open starts the file, Capture and AppAway add lines, and Close
 * ends it, with Line doing the writing for all of them. The first failed write sets failed_, which
 * silences Line until the next Open, so a full disk gives one report rather than one per event.
 */
#include "platform/input/input_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/core/output_failures.h"

namespace sd {

Status InputRecorder::Open(const std::string& path, const std::string& header, int64_t clockStart) {
  // Ends a recording still in progress, without a quit line, before file_ is overwritten. A failed
  // open therefore leaves the recorder closed.
  Close(-1);
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return {"cannot open " + path + " for writing: " + std::strerror(errno)};
  file_ = f;
  path_ = path;
  // Left set by an earlier recording, this would make Line drop everything written to the new
  // file.
  failed_ = false;
  if (!header.empty()) {
    const std::string line = "// " + header + "\n";
    Line(line.data(), static_cast<int>(line.size()));
  }
  if (clockStart >= 0) {
    char line[64];
    const int len = std::snprintf(line, sizeof line, "{\"type\": \"clock\", \"start\": %lld}\n",
                                  static_cast<long long>(clockStart));
    Line(line, len);
  }
  return {};
}

void InputRecorder::Line(const char* text, int length) {
  if (!file_ || failed_ || length <= 0) return;
  if (std::fwrite(text, 1, static_cast<size_t>(length), file_) != static_cast<size_t>(length)) {
    failed_ = true;
    OutputFailures::Report("recording " + path_ + " not written: " + std::strerror(errno));
  }
}

void InputRecorder::Capture(int64_t frame, const InputState& state) {
  using K = RawInputEvent::Kind;
  const size_t n = state.freshCount();
  // Returning here also keeps a null file_ away from fflush, which would then flush every open
  // output stream, and spares frames without events a flush.
  if (!file_ || n == 0) return;
  for (size_t i = 0; i < n; ++i) {
    const RawInputEvent& e = state.fresh(i);
    char line[192];
    int len = 0;
    // %.9g gives a float back bit for bit.
    const double x = e.position.x, y = e.position.y;
    switch (e.kind) {
      case K::TouchDown:
      case K::TouchMove:
      case K::TouchUp:
      case K::TouchCancel: {
        const char* phase = e.kind == K::TouchDown   ? "began"
                            : e.kind == K::TouchMove ? "moved"
                            : e.kind == K::TouchUp   ? "ended"
                                                     : "canceled";
        len = std::snprintf(line, sizeof line,
                            "{\"frame\": %lld, \"type\": \"touch\", \"finger\": %d, \"phase\": \"%s\", \"x\": %.9g, "
                            "\"y\": %.9g}\n",
                            static_cast<long long>(frame), e.id, phase, x, y);
        break;
      }
      // A move is written without "down", because ParseLine takes the absence of that key as a
      // plain move.
      case K::MouseMove:
        len = std::snprintf(line, sizeof line, "{\"frame\": %lld, \"type\": \"mouse\", \"x\": %.9g, \"y\": %.9g}\n",
                            static_cast<long long>(frame), x, y);
        break;
      case K::MouseDown:
      case K::MouseUp:
        len = std::snprintf(line, sizeof line,
                            "{\"frame\": %lld, \"type\": \"mouse\", \"button\": %d, \"x\": %.9g, \"y\": %.9g, "
                            "\"down\": %s}\n",
                            static_cast<long long>(frame), e.id, x, y, e.kind == K::MouseDown ? "true" : "false");
        break;
    }
    Line(line, len);
  }
  // A run that crashes keeps its input up to the fault.
  if (!failed_ && std::fflush(file_) != 0) {
    failed_ = true;
    OutputFailures::Report("recording " + path_ + " not written: " + std::strerror(errno));
  }
}

void InputRecorder::AppAway(int64_t frame, double seconds) {
  constexpr double kShortest = 0.001, kLongest = 600;  // what a script accepts
  // The lower bound matches the %.3f below: 0.0002 would print as 0.000, which ParseApp refuses,
  // so it becomes 0.001. A stay of 900 seconds is written as 600.000.
  seconds = seconds < kShortest ? kShortest : seconds > kLongest ? kLongest : seconds;
  char line[128];
  const int len = std::snprintf(line, sizeof line,
                                "{\"frame\": %lld, \"type\": \"app\", \"event\": \"background\", \"for\": %.3f}\n",
                                static_cast<long long>(frame < 1 ? 1 : frame), seconds);
  Line(line, len);
}

void InputRecorder::Close(int64_t lastFrame) {
  if (!file_) return;
  if (lastFrame >= 1) {
    char line[96];
    const int len = std::snprintf(line, sizeof line, "{\"frame\": %lld, \"type\": \"app\", \"event\": \"quit\"}\n",
                                  static_cast<long long>(lastFrame));
    Line(line, len);
  }
  // fclose writes out what is still buffered, such as the quit line, so it can be the first call
  // to see a failure. A recording already reported as failed is not reported again.
  if (std::fclose(file_) != 0 && !failed_)
    OutputFailures::Report("recording " + path_ + " not written: " + std::strerror(errno));
  file_ = nullptr;
}

}  // namespace sd
