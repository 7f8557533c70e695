#include "platform/services/file_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/json_text.h"
#include "platform/core/log.h"

namespace sd {

namespace {

std::string UtcNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  // The remainder is the part below a second: 1700000000125 ms gives 125, printed as ".125"; 7 is
  // padded to ".007".
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return fmt::format("{}.{:03}Z", buf, ms);
}

std::string NewSessionId() {
  std::random_device rd;
  // Two 32-bit draws, zero-padded, so the id always has 16 hex digits.
  return fmt::format("{:08x}{:08x}", rd(), rd());
}

}  // namespace

FileAnalytics::FileAnalytics(std::string path, size_t platforms, size_t rotateBytes)
    : path_(std::move(path)), builds_(platforms), session_(NewSessionId()), rotateBytes_(rotateBytes) {}

FileAnalytics::~FileAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

void FileAnalytics::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  if (!Open()) return;
  Log::Infof("analytics: started, build {}, events go to {}", builds_.empty() ? "" : builds_[0], path_);
  FlushPending();
}

bool FileAnalytics::Open() {
  // Non-blocking: a FIFO in the file's place would otherwise hold the game until read.
  // Read and write: the last byte tells whether a killed run left a torn line.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
  struct stat st {};
  std::string why = fd_ < 0 ? std::strerror(errno) : "";
  if (fd_ >= 0 && ::fstat(fd_, &st) != 0) why = std::strerror(errno);
  if (fd_ >= 0 && why.empty()) why = NotARegularFile(st.st_mode);
  if (!why.empty()) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    Log::Errorf("analytics: cannot open {}: {}; events are kept in memory", path_, why);
    reportedFailure_ = true;
    return false;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  size_ = static_cast<size_t>(st.st_size);
  // A run killed mid-line left a torn last line: the next event starts on a line of its own.
  char last = '\n';
  torn_ = size_ > 0 && ::pread(fd_, &last, 1, static_cast<off_t>(size_ - 1)) == 1 && last != '\n';
  return true;
}

// The file is kept under rotateBytes_: past it, it becomes the one older file (replacing
// the one before) and a new file starts.
void FileAnalytics::RotateBefore(size_t lineBytes) {
  if (size_ == 0 || size_ + lineBytes <= rotateBytes_) return;
  ::close(fd_);
  fd_ = -1;
  const std::string older = path_ + ".1";
  if (::rename(path_.c_str(), older.c_str()) != 0) {
    if (!reportedFailure_) Log::Errorf("analytics: cannot move {} to {}: {}", path_, older, std::strerror(errno));
    reportedFailure_ = true;
    return;
  }
  Log::Infof("analytics: {} reached {} bytes; kept as {}, a new file started", path_, size_, older);
  Open();
}

void FileAnalytics::FlushPending() {
  // Oldest first, so a file that came back keeps the order of the events.
  size_t written = 0;
  while (written < pending_.size() && WriteLine(pending_[written])) ++written;
  // Drops just the written front. If the third of five lines fails, written is 2 and three stay,
  // the failed one first.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(written));
}

bool FileAnalytics::WriteLine(const std::string& line) {
  if (fd_ < 0) return false;
  RotateBefore(line.size());
  if (fd_ < 0) return false;
  const std::string text = torn_ ? "\n" + line : line;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!reportedFailure_) Log::Errorf("analytics: cannot write {}: {}", path_, std::strerror(errno));
      reportedFailure_ = true;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  size_ += done;
  torn_ = false;
  // The line is only reported once the disk has it.
  if (::fsync(fd_) != 0 && !reportedFailure_) {
    Log::Errorf("analytics: cannot sync {}: {}", path_, std::strerror(errno));
    reportedFailure_ = true;
  }
  return true;
}

void FileAnalytics::Report(std::string fieldsJson) {
  nlohmann::ordered_json head;
  // Counted when reported, not when written, so queued events keep their numbers; the first is 1.
  head["seq"] = ++seq_;
  head["time"] = UtcNow();
  head["session"] = session_;
  // Read anew for each event, so a change made through buildList() shows from the next event on.
  head["build"] = builds_.empty() ? "" : builds_[0];
  // The head and the event's own fields form one object on one line.
  std::string line = head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Joins two objects by text: {"seq":1} loses its last brace, {"kind":"ad"} its first, and a
  // comma links them. fieldsJson must therefore be an object with at least one field.
  line.pop_back();
  line += "," + fieldsJson.substr(1) + "\n";
  pending_.push_back(std::move(line));
  if (!initialized_) return;
  FlushPending();
}

void FileAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
  nlohmann::ordered_json e;
  e["kind"] = "progression";
  e["status"] = ToString(status);
  e["progression"] = progression;
  // With the replace handler, invalid UTF-8 in a name becomes the replacement character instead of
  // making dump throw.
  Report(e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalytics::AdEvent(AdAction action, AdType type, const std::string& adNetwork, const std::string& placement) {
  nlohmann::ordered_json e;
  e["kind"] = "ad";
  e["action"] = ToString(action);
  e["ad_type"] = ToString(type);
  e["ad_network"] = adNetwork;
  e["placement"] = placement;
  Report(e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void FileAnalytics::DesignEvent(const std::string& eventId) {
  nlohmann::ordered_json e;
  e["kind"] = "design";
  e["event_id"] = eventId;
  Report(e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace sd
