#pragma once
// The numeric id of an animation parameter or state name.
#include <cstdint>
#include <string_view>

namespace sd {

// 32-bit FNV-1a of the name's bytes, as a signed int. Stable across runs and platforms,
// so ids may be computed once and kept in static tables.
constexpr int32_t AnimHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

}  // namespace sd
