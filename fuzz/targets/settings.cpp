// The stored settings file, as read when the store opens.
#include "fuzz_target.h"
#include "platform/core/stored_settings.h"

namespace {
bool Run(const uint8_t* data, size_t size) {
  sd::SettingsText read =
      sd::StoredSettings::ReadText(std::string(reinterpret_cast<const char*>(data), size), "settings.json");
  return read.whole && read.faults.empty();
}
[[maybe_unused]] const bool kTarget = sd::fuzz::Register({"settings", {}, Run});
}  // namespace
