#pragma once
// The game's own on-screen texts in every language it speaks, from one table in the content
// folder (texts/texts.json):
//   {"languages": ["en", "zh"], "texts": {"win.title": {"en": "Level complete!", "zh": "..."}}}
// The first language listed is the one used until another is chosen. Labels name a key
// (Text::key); code asks by key with the text to show when the table has none.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace sd {

struct TextTableData {
  std::vector<std::string> languages;
  std::map<std::string, std::map<std::string, std::string>> texts;  // key -> language -> text
};

class TextTable {
 public:
  static constexpr const char* kPath = "texts/texts.json";  // below the content folder
  // Reads a table; every fault of the file is one error ("file: /json/place: why"). A key
  // missing in a language is not a fault of the file (the content check reports those).
  static Result<TextTableData> Parse(const std::string& jsonText, const std::string& file);

  // `key`'s text in the current language. The table is read from the content folder at the
  // first call after the folder changes; without a table (or a key in it) `fallback` is
  // shown. A key the table lacks in the current language costs one error line per key.
  static std::string Get(const std::string& key, const std::string& fallback);
  // Get with every "{name}" replaced by its value (values in the order given).
  static std::string Format(const std::string& key, const std::string& fallback,
                            const std::vector<std::pair<std::string, std::string>>& values);

  // The language labels and Get speak; one the table does not list is kept too, so that a
  // table added later still follows the choice. Changing it bumps generation().
  static void SetLanguage(const std::string& language);
  static const std::string& Language();
  // The table's languages in its order (empty without a table).
  static const std::vector<std::string>& Languages();
  // Raised whenever what Get answers may have changed: labels re-read their key then.
  static uint64_t generation();
  // Forgets the table and the language (tests; the next Get reads the folder again).
  static void Reset();
};

}  // namespace sd
