#pragma once
// Live content for level designers: when a template file of the content folder changes on
// disk, the art level in play is read again with every template it uses and restarts from
// its start; the stored progress stays. An edit that does not load is shown as a toast and
// logged, and the last good level keeps playing (and is the one a restart plays).
// The app adds it to the engine it is meant for; it goes with that engine.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/engine.h"

class LevelWatch final : public sd::EngineSystem {
 public:
  // Wall-clock seconds between two looks at the files.
  static constexpr double kPollSeconds = 0.5;
  // How long an edit's error shows.
  static constexpr float kErrorToastSeconds = 4;

  // Looks at the files once kPollSeconds have passed since the last look.
  void OnFrameEnd() override;
  // Looks now: true when a template changed, appeared or went since the last look (the
  // first look only learns what is there). A change reloads as described above; while a
  // level is over (its end screens), the next level start takes the new templates.
  bool Poll();

 private:
  struct Stamp {
    int64_t mtime = 0;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::map<std::string, Stamp> Snapshot() const;
  void Reload();

  std::map<std::string, Stamp> seen_;
  bool primed_ = false;
  double nextPoll_ = 0;
};
