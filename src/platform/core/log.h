#pragma once
// The debug log: plain lines and error lines, to the console and optionally to a file
// that is flushed at every error line, so that a log ends at the fault after a crash.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace sd {

class Log {
 public:
  static void Info(std::string_view line);
  static void Error(std::string_view line);
  // A plain line marked "warning: ": something was wrong and the game went on without loss.
  static void Warning(std::string_view line);
  // A detail for whoever reads the log file (--log-file) and for listeners; never on the
  // console, which a frame-by-frame detail would flood.
  static void Debug(std::string_view line);
  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) {
    Info(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) {
    Warning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) {
    Error(fmt::format(f, std::forward<A>(a)...));
  }

  // Opens the log file (replacing it).
  static Status OpenFile(const std::string& path);
  static void SetConsole(bool on);
  static void Close();

  using Listener = std::function<void(bool isError, std::string_view line)>;
  // Listeners see every line; tests use them to read what was logged.
  static int AddListener(Listener l);
  static void RemoveListener(int id);
};

// Records every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& lines() const { return lines_; }
  const std::vector<std::string>& errors() const { return errors_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;

 private:
  int id_;
  std::vector<std::string> lines_, errors_;
};

}  // namespace sd
