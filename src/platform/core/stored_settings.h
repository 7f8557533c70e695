#pragma once
// The persistent key-value store of ints and strings. One JSON file in the data folder,
// written atomically: a crash at any moment leaves either the old file or the new one.
// A corrupt file is kept aside under a new name and the game goes on with defaults.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sd {

class StoredSettings {
 public:
  // Opens the store at dir/settings.json (creating dir); reads it if it exists.
  static void Open(const std::string& dir);
  // Writes pending changes and forgets the store (the values stay readable until Open).
  static void Close();
  static const std::string& filePath();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes now when anything changed since the last write. False (logged) on I/O failure.
  static bool Save();
  static bool dirty();

  // The on-disk form, for tests and tools: {"ints":{...},"strings":{...}}.
  static nlohmann::ordered_json ToJson();
  // Replaces the file atomically with `text`; false with a reason on failure.
  static bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* why);
};

}  // namespace sd
