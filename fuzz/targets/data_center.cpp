// The saved items, the stored string "data_center".
#include "data/transform_dictionary.h"
#include "fuzz_target.h"

namespace {
bool Run(const uint8_t* data, size_t size) {
  TransformDictionary saved;
  TransformDictionary::ReadResult read =
      TransformDictionary::Read(std::string(reinterpret_cast<const char*>(data), size), saved);
  if (!read.ok()) return false;
  // A read without errors is not enough: the converted dictionary must have as many entries as
  // there are keys, so 3 keys giving 2 entries is a refusal.
  return saved.ToDictionary().size() == saved.keys.size();
}
[[maybe_unused]] const bool kTarget = sd::fuzz::Register({"data_center", {}, Run});
}  // namespace
