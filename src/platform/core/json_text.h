#pragma once
// Reading JSON text that may be hostile: every file the game reads (content, stored
// settings, input scripts) goes through here, so that no text can abort the program,
// exhaust the stack or memory, or take longer than a pass over its bytes.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace sd {

// Limits of one JSON text. Nesting is what the loaders recurse on; the value count and
// the size bound memory and time.
struct JsonLimits {
  int depth = 64;             // arrays and objects inside each other
  size_t values = 2'000'000;  // every value, member and element counted once
  size_t bytes = 64u << 20;   // the text itself
};

// The parsed document, or one error "file: line L, column C: message" (the value is then null).
using JsonParse = Result<nlohmann::json>;
using OrderedJsonParse = Result<nlohmann::ordered_json>;

// Parses `text` (a leading UTF-8 byte-order mark is skipped). `file` names the text in
// the error. Numbers beyond the range of a double are errors, not infinities.
[[nodiscard]] JsonParse ParseJsonText(std::string_view text, const std::string& file, const JsonLimits& limits = {});
[[nodiscard]] OrderedJsonParse ParseOrderedJsonText(std::string_view text, const std::string& file,
                                                    const JsonLimits& limits = {});

// `text` with every number beyond the range of a double written as null in its place (padded,
// so later columns stay where they were; such a number has at least five characters), each one
// as written appended to `replaced`. Lets a reader that takes values one by one keep the rest.
std::string WithHugeNumbersAsNull(std::string_view text, std::vector<std::string>& replaced);

// The bytes of a regular file, or one error naming the path and why it cannot be read
// (missing, a folder, no permission, a symlink loop, a path too long, larger than
// maxBytes). `missing` is set when the file simply does not exist.
struct TextFile {
  std::string text;
  std::string error;
  bool missing = false;   // the file does not exist
  bool tooLarge = false;  // it exists but is larger than maxBytes
  bool ok() const { return error.empty(); }
};
// A FIFO, a device or a socket is refused without waiting for a writer.
[[nodiscard]] TextFile ReadTextFile(const std::string& path, size_t maxBytes = JsonLimits{}.bytes);

// Why a path of this stat mode (st_mode) is not a file to read or append to, as the end
// of a message ("is a FIFO, not a file"); empty for a regular file.
std::string NotARegularFile(unsigned mode);

}  // namespace sd
