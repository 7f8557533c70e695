// Scene files: parsed, then built into detached objects (templates they name load from content).
#include "fuzz_target.h"
#include "platform/core/content_loader.h"

namespace {
bool Run(const uint8_t* data, size_t size) {
  auto parsed = sd::ContentLoader::ParseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!parsed.ok()) return false;
  return sd::ContentLoader::BuildScene(parsed.value, "fuzz.json").ok();
}
[[maybe_unused]] const bool kTarget = sd::fuzz::Register({"scene", {{"scenes", ".json"}}, Run});
}  // namespace
