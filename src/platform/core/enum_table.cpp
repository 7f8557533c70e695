/*
 * Turns the text of an enum declaration into name and value pairs and looks them up in both
 * directions. The constructor is the only writer. The lookups scan in declaration order, so when
 * two names share a value NameOf gives the one declared first. An unknown name yields nullopt and
 * an unnamed value an empty view.
 */
#include "platform/core/enum_table.h"

#include <cassert>
#include <cctype>
#include <cstdlib>

namespace sd {

static std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return std::string(s.substr(a, b - a));
}

EnumTable::EnumTable(const char* typeName, const char* declaration) : type_(typeName) {
  std::string_view rest(declaration);
  int64_t next = 0;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    size_t eq = item.find('=');
    std::string name = Trim(item.substr(0, eq));
    // A trailing comma in the declaration leaves an empty item, which adds no entry.
    if (name.empty()) continue;
    if (eq != std::string_view::npos) {
      std::string value = Trim(item.substr(eq + 1));
      char* end = nullptr;
      next = std::strtoll(value.c_str(), &end, 0);
      assert(end && *end == '\0' && "enum values must be integer literals");
    }
    // Counts on as the language does: "A = 5, B, C = 0x10, D" gives 5, 6, 16, 17.
    entries_.emplace_back(std::move(name), next++);
  }
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
  for (auto& [n, v] : entries_)
    if (n == name) return v;
  return std::nullopt;
}

std::string_view EnumTable::NameOf(int64_t value) const {
  for (auto& [n, v] : entries_)
    if (v == value) return n;
  return {};
}

std::string EnumTable::NameList() const {
  std::string out;
  for (auto& [n, v] : entries_) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace sd
