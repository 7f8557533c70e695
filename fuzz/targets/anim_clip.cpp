// Animation clips, the files controllers name.
#include "fuzz_target.h"
#include "platform/anim/anim_assets.h"
#include "platform/core/content_loader.h"

namespace {
bool Run(const uint8_t* data, size_t size) {
  const std::string file = "fuzz.clip.json";
  auto parsed = sd::ContentLoader::ParseJson(std::string(reinterpret_cast<const char*>(data), size), file);
  if (!parsed.ok()) return false;
  // Well-formed JSON is only the first step: the input counts as accepted when a clip can also be
  // built from it, and the clip itself is dropped.
  return sd::AnimAssets::ClipFromJson(parsed.value, file).ok();
}
[[maybe_unused]] const bool kTarget = sd::fuzz::Register({"anim_clip", {{"anim", ".clip.json"}}, Run});
}  // namespace
