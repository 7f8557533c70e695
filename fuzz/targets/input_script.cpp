// Input scripts, the --input format.
#include "platform/input/input_script.h"

#include "fuzz_target.h"

namespace {
bool Run(const uint8_t* data, size_t size) {
  // Each input gets a script of its own, so nothing parsed from one input can affect the next.
  sd::InputScript script;
  return script.Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.input").ok();
}
[[maybe_unused]] const bool kTarget = sd::fuzz::Register({"input_script", {}, Run});
}  // namespace
