#include "platform/core/quit_signals.h"

#include <atomic>
#include <csignal>

namespace sd {

namespace {

volatile std::sig_atomic_t g_raised = 0;
int g_guards = 0;  // main thread only
struct sigaction g_oldInt {
}, g_oldTerm{};

extern "C" void OnQuitSignal(int sig) { g_raised = sig; }

}  // namespace

QuitSignals::QuitSignals() {
  if (g_guards++ > 0) return;
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  // No SA_RESTART: a wait the signal interrupts comes back early and the loop sees the flag.
  sa.sa_flags = 0;
  sigaction(SIGINT, &sa, &g_oldInt);
  sigaction(SIGTERM, &sa, &g_oldTerm);
}

QuitSignals::~QuitSignals() {
  if (--g_guards > 0) return;
  sigaction(SIGINT, &g_oldInt, nullptr);
  sigaction(SIGTERM, &g_oldTerm, nullptr);
}

int QuitSignals::raised() { return g_raised; }
void QuitSignals::Clear() { g_raised = 0; }

}  // namespace sd
