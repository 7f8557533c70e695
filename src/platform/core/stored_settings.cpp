#include "platform/core/stored_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace sd {

namespace fs = std::filesystem;

namespace {
struct Store {
  std::string dir, file;
  nlohmann::ordered_json ints = nlohmann::ordered_json::object();
  nlohmann::ordered_json strings = nlohmann::ordered_json::object();
  bool dirty = false;
};
Store& store() {
  static Store s;
  return s;
}

// Keeps an unreadable file for a human to recover; never overwritten.
void SetAside(const std::string& file, const std::string& reason) {
  auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = file + ".corrupt-" + std::to_string(stamp);
  for (int i = 1; fs::exists(aside); ++i) aside = file + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(i);
  std::error_code ec;
  fs::rename(file, aside, ec);
  Log::Errorf("stored settings {} unreadable ({}); kept as {}, continuing with defaults", file, reason,
              ec ? "(could not move: " + ec.message() + ")" : aside);
}

bool Parse(const std::string& text, Store& s, std::string& why) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return why = "not a JSON object", false;
  auto ints = doc.value("ints", nlohmann::ordered_json::object());
  auto strings = doc.value("strings", nlohmann::ordered_json::object());
  if (!ints.is_object() || !strings.is_object()) return why = "\"ints\" or \"strings\" is not an object", false;
  for (auto& [k, v] : ints.items())
    if (!v.is_number_integer()) return why = "int \"" + k + "\" is not an integer", false;
  for (auto& [k, v] : strings.items())
    if (!v.is_string()) return why = "string \"" + k + "\" is not a string", false;
  s.ints = ints;
  s.strings = strings;
  return true;
}
}  // namespace

void StoredSettings::Open(const std::string& dir) {
  Store& s = store();
  s = Store{};
  s.dir = dir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  s.file = (fs::path(dir) / "settings.json").string();
  if (!fs::exists(s.file)) return;
  std::ifstream in(s.file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  if (!in.good() && !in.eof()) why = "cannot read";
  if (why.empty() && Parse(ss.str(), s, why)) return;
  SetAside(s.file, why);
}

void StoredSettings::Close() {
  Save();
  store().file.clear();
}

const std::string& StoredSettings::filePath() { return store().file; }

int StoredSettings::GetInt(const std::string& key, int defaultValue) {
  auto& i = store().ints;
  auto it = i.find(key);
  return it == i.end() ? defaultValue : it->get<int>();
}

void StoredSettings::SetInt(const std::string& key, int value) {
  Store& s = store();
  s.strings.erase(key);  // a key holds one kind at a time
  s.ints[key] = value;
  s.dirty = true;
  if (Trace::enabled()) Trace::Write("settings_set", {{"key", key}, {"value", value}});
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) {
  auto& m = store().strings;
  auto it = m.find(key);
  return it == m.end() ? defaultValue : it->get<std::string>();
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
  Store& s = store();
  s.ints.erase(key);
  s.strings[key] = value;
  s.dirty = true;
  if (Trace::enabled()) Trace::Write("settings_set", {{"key", key}, {"value", value}});
}

bool StoredSettings::HasKey(const std::string& key) {
  return store().ints.contains(key) || store().strings.contains(key);
}

void StoredSettings::DeleteKey(const std::string& key) {
  Store& s = store();
  if (s.ints.erase(key) + s.strings.erase(key) > 0) s.dirty = true;
}

void StoredSettings::DeleteAll() {
  Store& s = store();
  s.ints = nlohmann::ordered_json::object();
  s.strings = nlohmann::ordered_json::object();
  s.dirty = true;
}

bool StoredSettings::dirty() { return store().dirty; }

nlohmann::ordered_json StoredSettings::ToJson() {
  nlohmann::ordered_json doc;
  doc["ints"] = store().ints;
  doc["strings"] = store().strings;
  return doc;
}

bool StoredSettings::WriteFileAtomically(const std::string& path, const std::string& text, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create " + tmp);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("cannot write " + tmp);
    }
    done += static_cast<size_t>(n);
  }
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!synced || ::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return fail("cannot replace " + path);
  }
  // The rename itself is durable only once the folder is synced.
  std::string dir = fs::path(path).parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool StoredSettings::Save() {
  Store& s = store();
  if (!s.dirty || s.file.empty()) return true;
  std::string why;
  if (!WriteFileAtomically(s.file, ToJson().dump(1) + "\n", &why)) {
    Log::Errorf("stored settings not written: {}", why);
    return false;
  }
  s.dirty = false;
  if (Trace::enabled()) Trace::Write("settings_write", {{"file", s.file}});
  return true;
}

}  // namespace sd
