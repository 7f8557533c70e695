#pragma once
// The persistent key-value store of ints and strings. One JSON file in the data folder,
// written atomically: a crash at any moment leaves either the old file or the new one.
// A value that cannot be read falls back to its default alone, and the file as read is
// copied aside under a new name first, so that nothing a person wrote is lost.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace sd {

// What a settings text holds: every value that could be read, and one line per value that
// could not (left out). `whole` is false when the text as a whole is no settings file; the
// maps are then empty.
struct SettingsText {
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  std::vector<std::string> faults;
  bool whole = false;
};

class StoredSettings {
 public:
  // Reads the on-disk form from memory; `file` names it in faults. Touches no store.
  [[nodiscard]] static SettingsText ReadText(const std::string& text, const std::string& file);
  // Opens the store at dir/settings.json (creating dir) and reads it if it exists.
  // A folder or file the program may not enter, read or write (no permission, not a
  // folder, a symlink loop, a path too long) is an error, and the store is then closed:
  // nothing is written over a file that could not be read.
  static Status Open(const std::string& dir);
  // Writes pending changes, waits for any write behind, and forgets the store (the values
  // stay readable until Open).
  static void Close();
  static const std::string& filePath();

  static int GetInt(const std::string& key, int defaultValue = 0);
  // The int at `key` when it is from lo to hi; else, like a value that cannot be read, it
  // is dropped for its default with one error line, the file as read copied aside first.
  static int GetIntInRange(const std::string& key, int defaultValue, int lo, int hi);
  // A value the key already holds changes nothing: no write follows for it.
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes now when anything changed since the last write. False (logged) on I/O failure.
  // A write handed to SaveBehind is finished first, so the newest values are the ones kept.
  static bool Save();
  // As Save, but the write and its syncs run on a writer thread and the caller goes on at
  // once (for a level's end, where a frame would wait for the disk). The values are taken
  // now. A failure is reported, and the values written again, by the next Save, SaveBehind
  // or Close. Where there are no threads (the browser) it is Save.
  static void SaveBehind();
  static bool dirty();

  // The on-disk form, for tests and tools: {"ints":{...},"strings":{...}}, keys sorted.
  static nlohmann::json ToJson();
};

}  // namespace sd
