#pragma once
// Names of enum values, so that content can write enums by name.
//   SD_ENUM(GameStatues, int, START = 0, PLAY, END)
// declares `enum class GameStatues : int { START = 0, PLAY, END }` and its name table.
// Inside a class body use SD_NESTED_ENUM. Values may be plain integer literals only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class EnumTable {
 public:
  EnumTable(const char* typeName, const char* declaration);
  const std::string& typeName() const { return type_; }
  std::optional<int64_t> ValueOf(std::string_view name) const;
  std::string_view NameOf(int64_t value) const;  // "" when the value has no name
  std::string NameList() const;                  // "A, B, C" for error messages

 private:
  std::string type_;
  std::vector<std::pair<std::string, int64_t>> entries_;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
  { sd_enum_table(e) } -> std::same_as<const EnumTable&>;
};

template <NamedEnum E>
const EnumTable& EnumTableOf() {
  return sd_enum_table(static_cast<E*>(nullptr));
}

template <NamedEnum E>
std::string_view EnumName(E v) {
  return EnumTableOf<E>().NameOf(static_cast<int64_t>(v));
}

}  // namespace sd

#define SD_ENUM(Name, Underlying, ...)                       \
  enum class Name : Underlying { __VA_ARGS__ };              \
  inline const ::sd::EnumTable& sd_enum_table(Name*) {       \
    static const ::sd::EnumTable table(#Name, #__VA_ARGS__); \
    return table;                                            \
  }

#define SD_NESTED_ENUM(Name, Underlying, ...)                \
  enum class Name : Underlying { __VA_ARGS__ };              \
  friend const ::sd::EnumTable& sd_enum_table(Name*) {       \
    static const ::sd::EnumTable table(#Name, #__VA_ARGS__); \
    return table;                                            \
  }
