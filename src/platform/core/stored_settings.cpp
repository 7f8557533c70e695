/*
 * Keeps the settings in memory as two maps, one for ints and one for strings, and moves them to
 * and from one JSON file. Open fills the maps, the setters mark the store dirty when something
 * changes, and Save or SaveBehind writes the whole store if it is dirty and has a file path.
 * SaveBehind gives finished text to a writer thread, which never touches the maps; its failures
 * are collected later on the calling side. The maps have no lock, so calls into the store must not
 * overlap.
 */
#include "platform/core/stored_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/browser.h"
#include "platform/core/file_write.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/output_failures.h"
#include "platform/core/trace.h"

namespace sd {

namespace fs = std::filesystem;

namespace {
// A settings file is small; these bound what a hand-made or damaged one can cost.
constexpr JsonLimits kSettingsLimits{.depth = 8, .values = 200'000, .bytes = 16u << 20};

struct Store {
  std::string dir, file;  // file empty: closed, or not ours to write
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  // True while memory holds changes not yet written or handed to the writer; a failed write behind
  // sets it again.
  bool dirty = false;
};
Store& store() {
  static Store s;
  return s;
}

#ifndef __EMSCRIPTEN__
// One thread that writes whole snapshots of the store in the order they were handed over.
// A snapshot not yet begun is replaced by a newer one: only the newest needs to reach disk.
class BehindWriter {
 public:
  ~BehindWriter() { Stop(); }

  // Never waits for the disk. The thread starts with the first snapshot, and starts anew if one
  // arrives after Stop.
  void Hand(std::string file, std::string text) {
    std::unique_lock lock(m_);
    pending_ = Snapshot{std::move(file), std::move(text)};
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    wake_.notify_one();
  }

  // The failures since the last call; with `wait`, once every snapshot handed over is written.
  std::vector<std::string> Failures(bool wait) {
    std::unique_lock lock(m_);
    // Both conditions are needed: while a file is being written `pending_` is already empty, and
    // only `busy_` shows the work is unfinished.
    if (wait) idle_.wait(lock, [this] { return !pending_ && !busy_; });
    return std::exchange(failures_, {});
  }

  void Stop() {
    {
      std::unique_lock lock(m_);
      // Waits for the work to drain before asking the thread to end, so a snapshot already handed
      // over still reaches the disk.
      idle_.wait(lock, [this] { return !pending_ && !busy_; });
      stop_ = true;
      wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
    // Reset after the join, when no thread reads it; otherwise the next thread would find it set
    // and could end before its work.
    stop_ = false;
  }

 private:
  struct Snapshot {
    std::string file, text;
  };
  void Loop() {
    std::unique_lock lock(m_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_ || stop_; });
      // Pending work comes before the stop request: the loop ends only when there is nothing left
      // to write.
      if (!pending_) return;
      Snapshot next = std::move(*pending_);
      pending_.reset();
      busy_ = true;
      // The lock is released during the write, so Hand can leave a newer snapshot without waiting
      // for the disk.
      lock.unlock();
      Status written = WriteFileAtomically(next.file, next.text);
      lock.lock();
      busy_ = false;
      if (!written.ok()) failures_.push_back(written.error);
      idle_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable wake_, idle_;
  std::optional<Snapshot> pending_;
  bool busy_ = false, stop_ = false;
  std::vector<std::string> failures_;
  std::thread thread_;
};

BehindWriter& behind() {
  static BehindWriter w;
  return w;
}
#endif

// Reports the writes behind that failed, whose values are then due again; with `wait`, once
// all of them are done. False when one failed.
bool ReportWritesBehind(bool wait) {
#ifdef __EMSCRIPTEN__
  (void)wait;
  return true;
#else
  std::vector<std::string> failures = behind().Failures(wait);
  for (const std::string& f : failures) OutputFailures::Report("stored settings not written: " + f);
  // The dirty flag was cleared at hand-over, so a failure has to set it again or the values would
  // not be retried.
  if (!failures.empty()) store().dirty = true;
  return failures.empty();
#endif
}

std::string Shown(const nlohmann::json& v) {
  std::string t = v.dump();
  return t.size() > 40 ? t.substr(0, 40) + "..." : t;
}

// Keeps the file as read for a human to recover, before anything can overwrite it.
// Empty when no copy could be made.
std::string CopyAside(const std::string& file) {
  auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = file + ".corrupt-" + std::to_string(stamp);
  std::error_code ec;
  // The stamp counts whole seconds, so two copies in one second would collide. With stamp 100 the
  // names run ".corrupt-100", ".corrupt-100-1", ".corrupt-100-2".
  for (int i = 1; fs::exists(aside, ec); ++i)
    aside = file + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(i);
  if (!fs::copy_file(file, aside, ec) || ec) return {};
  return aside;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (auto& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}
}  // namespace

SettingsText StoredSettings::ReadText(const std::string& text, const std::string& file) {
  SettingsText out;
  JsonParse p = ParseJsonText(text, file, kSettingsLimits);
  if (!p.ok()) {
    std::vector<std::string> huge;
    // One number out of range would fail the whole parse, so such numbers become null and the text
    // is parsed again. An affected int then yields two faults: one for the number, and one for its
    // key being null.
    const std::string tamed = WithHugeNumbersAsNull(text, huge);
    if (!huge.empty()) p = ParseJsonText(tamed, file, kSettingsLimits);
    // Cuts the file name and the two characters after it, because callers name the file
    // themselves. This relies on the parse error starting with that prefix.
    if (!p.ok()) return out.faults.push_back(p.error.substr(file.size() + 2)), out;
    for (const std::string& h : huge) out.faults.push_back("number " + h + " is beyond the range of a number");
  }
  if (!p.value.is_object()) return out.faults.push_back("not a JSON object"), out;
  // From here on faults concern single members, and whatever else is readable is kept.
  out.whole = true;
  for (auto& [group, members] : p.value.items()) {
    const bool isInts = group == "ints";
    if (!isInts && group != "strings") {
      out.faults.push_back("unknown member \"" + group + "\"");
      continue;
    }
    if (!members.is_object()) {
      out.faults.push_back("\"" + group + "\" is not an object");
      continue;
    }
    for (auto& [k, v] : members.items()) {
      if (isInts) {
        // Unsigned values are compared as uint64_t before any narrowing: 4294967297 is refused
        // here, where a plain cast to int would usually give 1. A value written as 1.0 is a float
        // and is refused too.
        const bool fits = v.is_number_integer() &&
                          (v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX
                                                  : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX);
        if (fits)
          out.ints[k] = static_cast<int>(v.get<int64_t>());
        else
          out.faults.push_back("int \"" + k + "\" is " + Shown(v) + ", not a 32-bit integer");
      } else if (v.is_string()) {
        out.strings[k] = v.get<std::string>();
      } else {
        out.faults.push_back("string \"" + k + "\" is " + Shown(v) + ", not a string");
      }
    }
  }
  return out;
}

Status StoredSettings::Open(const std::string& dir) {
  (void)ReportWritesBehind(true);  // into the store being left, not the one opened
  Store& s = store();
  // The new store starts with an empty `file`, so each early return below leaves it closed:
  // setters still work in memory, but saves write nothing. Changes not saved before Open are
  // dropped.
  s = Store{};
  s.dir = dir;
  std::error_code ec;
  if (dir.empty()) return {"stored settings: no data folder given"};
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    std::error_code ec2;
    if (fs::exists(dir, ec2)) return {"data folder " + dir + " is not a folder"};
    return {"data folder " + dir + " cannot be made (" + (ec ? ec.message() : "unknown reason") + ")"};
  }
  if (::access(dir.c_str(), R_OK | W_OK | X_OK) != 0)
    return {"data folder " + dir + ": no permission to read and write in it (" + std::strerror(errno) + ")"};
  const std::string file = (fs::path(dir) / kSettingsFileName).string();
  TextFile f = ReadTextFile(file, kSettingsLimits.bytes);
  if (f.missing) {
    // Setting the path does not create the file; the first save with changes does.
    s.file = file;
    return {};
  }
  // A file we may not read is the player's all the same: never set it aside or replace it.
  if (!f.ok() && !f.tooLarge) return {"stored settings " + f.error};
  SettingsText read;
  if (f.ok())
    read = ReadText(f.text, file);
  else
    read.faults.push_back("larger than " + std::to_string(kSettingsLimits.bytes) + " bytes");
  // Values that could be read are kept even when others were faulty; the faulty keys are absent,
  // so getters give their defaults.
  s.ints = std::move(read.ints);
  s.strings = std::move(read.strings);
  const std::vector<std::string>& faults = read.faults;
  const bool whole = read.whole;
  if (faults.empty()) {
    s.file = file;
    return {};
  }
  // The copy comes before `s.file` is set, since a non-empty path is what allows writing over the
  // original.
  const std::string aside = CopyAside(file);
  if (aside.empty()) {
    // Without a copy the next write would be the only loss: keep the file and write nothing.
    Log::Errorf("stored settings {} unreadable ({}) and no copy could be kept; nothing will be written over it", file,
                Joined(faults));
    return {};
  }
  s.file = file;
  Browser::PersistData();  // the copy set aside
  if (!whole)
    Log::Errorf("stored settings {} unreadable ({}); kept as {}, continuing with defaults", file, Joined(faults),
                aside);
  else
    Log::Errorf("stored settings {}: {} (default used); everything else was read, and the file as read is kept as {}",
                file, Joined(faults), aside);
  return {};
}

// The order matters: Save needs the path and settles earlier writes, then the thread is joined,
// and only then is the path cleared.
void StoredSettings::Close() {
  Save();
#ifndef __EMSCRIPTEN__
  behind().Stop();
#endif
  store().file.clear();
}

const std::string& StoredSettings::filePath() { return store().file; }

int StoredSettings::GetInt(const std::string& key, int defaultValue) {
  auto& i = store().ints;
  auto it = i.find(key);
  return it == i.end() ? defaultValue : it->second;
}

int StoredSettings::GetIntInRange(const std::string& key, int defaultValue, int lo, int hi) {
  Store& s = store();
  auto it = s.ints.find(key);
  if (it == s.ints.end()) return defaultValue;
  // Copied out because erasing the entry invalidates `it`, and the log line still needs the value.
  const int value = it->second;
  if (value >= lo && value <= hi) return value;
  // With a range of 0 to 10 and 42 stored, this call logs and returns the default; the next finds
  // no key and returns the default silently.
  s.ints.erase(it);
  s.dirty = true;
  std::error_code ec;
  const std::string aside = !s.file.empty() && fs::exists(s.file, ec) ? CopyAside(s.file) : "";
  Log::Errorf("stored settings {}: int \"{}\" is {}, not from {} to {} (default used){}", s.file, key, value, lo, hi,
              aside.empty() ? "" : "; the file as read is kept as " + aside);
  return defaultValue;
}

void StoredSettings::SetInt(const std::string& key, int value) {
  Store& s = store();
  // A key holds one kind at a time: found among the ints, it is not among the strings.
  if (auto it = s.ints.find(key); it == s.ints.end() || it->second != value) {
    s.strings.erase(key);
    s.ints[key] = value;
    s.dirty = true;
  }
  if (Trace::enabled()) Trace::Write("settings_set", {{"key", key}, {"value", value}});
}

std::string StoredSettings::GetString(const std::string& key, const std::string& defaultValue) {
  auto& m = store().strings;
  auto it = m.find(key);
  return it == m.end() ? defaultValue : it->second;
}

void StoredSettings::SetString(const std::string& key, const std::string& value) {
  Store& s = store();
  if (auto it = s.strings.find(key); it == s.strings.end() || it->second != value) {
    s.ints.erase(key);
    s.strings[key] = value;
    s.dirty = true;
  }
  if (Trace::enabled()) Trace::Write("settings_set", {{"key", key}, {"value", value}});
}

bool StoredSettings::HasKey(const std::string& key) { return store().ints.count(key) || store().strings.count(key); }

void StoredSettings::DeleteKey(const std::string& key) {
  Store& s = store();
  // The sum makes both erasures run; a short-circuiting "or" would skip the second map whenever
  // the first held the key.
  if (s.ints.erase(key) + s.strings.erase(key) > 0) s.dirty = true;
}

void StoredSettings::DeleteAll() {
  Store& s = store();
  if (s.ints.empty() && s.strings.empty()) return;
  s.ints.clear();
  s.strings.clear();
  s.dirty = true;
}

bool StoredSettings::dirty() { return store().dirty; }

nlohmann::json StoredSettings::ToJson() {
  nlohmann::json doc = nlohmann::json::object();
  // These references stay valid while the other member is added, because the object type is a
  // node-based map. Both groups are written even when empty.
  auto& ints = doc["ints"] = nlohmann::json::object();
  auto& strings = doc["strings"] = nlohmann::json::object();
  for (auto& [k, v] : store().ints) ints[k] = v;
  for (auto& [k, v] : store().strings) strings[k] = v;
  return doc;
}

bool StoredSettings::Save() {
  // Waiting first keeps an older snapshot from landing on top of the file written below. If that
  // older write failed, the store is dirty again and this call retries with the current values.
  const bool behindOk = ReportWritesBehind(true);
  Store& s = store();
  // With nothing to write here, the result still tells whether an earlier write behind failed.
  if (!s.dirty || s.file.empty()) return behindOk;
  if (Status written = sd::WriteFileAtomically(s.file, ToJson().dump(1) + "\n"); !written.ok()) {
    OutputFailures::Report("stored settings not written: " + written.error);
    return false;
  }
  // Reached only after a successful write; on failure the flag stays set, so a later save tries
  // again.
  s.dirty = false;
  Browser::PersistData();
  if (Trace::enabled()) Trace::Write("settings_write", {{"file", s.file}});
  return true;
}

void StoredSettings::SaveBehind() {
#ifdef __EMSCRIPTEN__
  (void)Save();
#else
  (void)ReportWritesBehind(false);
  Store& s = store();
  if (!s.dirty || s.file.empty()) return;
  // The text is built on the calling thread, so later setters cannot change what this snapshot
  // holds.
  behind().Hand(s.file, ToJson().dump(1) + "\n");
  // Cleared at hand-over, before the outcome is known, so changes made from now on are told apart
  // from those in the snapshot.
  s.dirty = false;
  if (Trace::enabled()) Trace::Write("settings_write", {{"file", s.file}});
#endif
}

}  // namespace sd
