#pragma once
// The desktop analytics back-end: one JSON object per line appended to a file, written
// and synced to the disk before the call returns, so a crash loses no event already
// reported. A person can read the file as it is; a tool can read it line by line.
//   {"seq":3,"time":"2026-12-24T01:40:02.125Z","session":"...","build":"0.1.0(1)",
//    "kind":"ad","action":"show","ad_type":"rewarded_video","ad_network":"1","placement":"AdTriple_Reward"}
#include <string>
#include <vector>

#include "platform/services/analytics_service.h"

namespace sd {

class FileAnalytics final : public AnalyticsService {
 public:
  // Past this size the file is kept as `path`.1 (one older file) and a new one begins.
  static constexpr size_t kRotateBytes = 8u << 20;
  // `platforms`: how many platforms the settings are configured for (the length of the
  // build list); the first is the one running. `rotateBytes`: see kRotateBytes.
  explicit FileAnalytics(std::string path, size_t platforms = 2, size_t rotateBytes = kRotateBytes);
  ~FileAnalytics() override;
  FileAnalytics(const FileAnalytics&) = delete;
  FileAnalytics& operator=(const FileAnalytics&) = delete;

  const std::string& path() const { return path_; }
  std::vector<std::string>& buildList() override { return builds_; }
  // Opens the file for appending. A file that cannot be opened is reported once; events
  // are then kept in memory (and lost at exit).
  void Initialize() override;
  bool initialized() const override { return initialized_; }
  void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
  void AdEvent(AdAction action, AdType type, const std::string& adNetwork, const std::string& placement) override;
  void DesignEvent(const std::string& eventId) override;

  // Events waiting for Initialize or for a file that could not be written.
  size_t pendingCount() const { return pending_.size(); }

 private:
  void Report(std::string fieldsJson);
  bool Open();
  void RotateBefore(size_t lineBytes);
  bool WriteLine(const std::string& line);
  void FlushPending();
  std::string path_;
  std::vector<std::string> builds_;
  std::vector<std::string> pending_;  // complete lines not yet on disk
  std::string session_;
  size_t rotateBytes_;
  size_t size_ = 0;     // of the open file
  bool torn_ = false;   // its last line has no end yet
  int fd_ = -1;
  long long seq_ = 0;
  bool initialized_ = false;
  bool reportedFailure_ = false;
};

}  // namespace sd
