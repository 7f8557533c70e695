// Object templates, as Resources loads them.
#include "fuzz_target.h"
#include "platform/core/content_loader.h"

namespace {
bool Run(const uint8_t* data, size_t size) {
  auto parsed = sd::ContentLoader::ParseJson(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (!parsed.ok()) return false;
  return sd::ContentLoader::BuildTemplate(parsed.value, "fuzz.json").ok();
}
// game_data is a text resource beside the templates, not one of them.
[[maybe_unused]] const bool kTarget =
    sd::fuzz::Register({"template", {{"resources", ".json", false, {"game_data.json"}}}, Run});
}  // namespace
