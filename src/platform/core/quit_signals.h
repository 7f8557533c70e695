#pragma once
// SIGINT and SIGTERM as a quit request: while a guard lives, either signal only raises a
// flag that the frame loop reads between frames, so the frame in progress ends and the
// stored settings are written before the process exits. Guards nest; the handlers that
// were there before the outermost one come back when it goes.
namespace sd {

class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The signal received since the last Clear (SIGINT or SIGTERM), or 0.
  static int raised();
  static void Clear();
};

}  // namespace sd
