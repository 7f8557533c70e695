/*
 * Keeps one process-wide atomic tally of failed outputs, which Report raises along with logging an
 * error line and Count raises alone.
 */
#include "platform/core/output_failures.h"

#include <atomic>

#include "platform/core/log.h"

namespace sd {

namespace {
std::atomic<int> failures{0};
}

void OutputFailures::Report(std::string_view what) {
  Count();
  Log::Error(what);
}

void OutputFailures::Count() { failures.fetch_add(1, std::memory_order_relaxed); }
int OutputFailures::count() { return failures.load(std::memory_order_relaxed); }
void OutputFailures::Reset() { failures.store(0); }

}  // namespace sd
