#include "flow/level_watch.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "flow/art_levels.h"
#include "flow/game_statues.h"
#include "flow/game_tack_manager.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/trace.h"
#include "ui/toast_manager.h"

namespace fs = std::filesystem;

namespace {
// The toast has one short line: the file's name and what is wrong, without the parser's
// detail in brackets (the log keeps the whole line).
std::string ToastText(const std::string& error) {
  std::string text = error;
  if (const size_t json = text.find(".json:"); json != std::string::npos) {
    const size_t slash = text.rfind('/', json);
    if (slash != std::string::npos) text.erase(0, slash + 1);
  }
  if (const size_t detail = text.find(" ("); detail != std::string::npos) text.erase(detail);
  return text;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void LevelWatch::OnFrameEnd() {
  // Once in kPollSeconds: the look itself walks the folder, which no frame should pay for.
  const double now = WallSeconds();
  if (now < nextPoll_) return;
  nextPoll_ = now + kPollSeconds;
  (void)Poll();
}

std::map<std::string, LevelWatch::Stamp> LevelWatch::Snapshot() const {
  std::map<std::string, Stamp> files;
  std::error_code ec;
  const fs::path root = fs::path(sd::Resources::contentRoot()) / "resources";
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
    Stamp s;
    s.size = it->file_size(ec);
    s.mtime = static_cast<int64_t>(it->last_write_time(ec).time_since_epoch().count());
    files[it->path().string()] = s;
  }
  return files;
}

bool LevelWatch::Poll() {
  std::map<std::string, Stamp> now = Snapshot();
  const bool changed = primed_ && now != seen_;
  seen_ = std::move(now);
  primed_ = true;
  if (changed) Reload();
  return changed;
}

void LevelWatch::Reload() {
  GameTackManager* level = GameTackManager::Instance();
  const int lv = level ? level->loadedArtLevel() : -1;
  if (lv < 0) return;  // nothing loaded yet: the first level start reads the files as they are
  sd::PrototypeLoad fresh = sd::Resources::Reload(ArtLevelPath(lv));
  if (!fresh.ok()) {
    const std::string first = fresh.error.substr(0, fresh.error.find('\n'));
    sd::Log::Errorf("watch: art level {} keeps playing as it was: {}", lv + 1, first);
    ToastManager::Show(ToastText(first), kErrorToastSeconds);
    if (sd::Trace::enabled()) sd::Trace::Write("content_reload", {{"artLevel", lv}, {"ok", false}, {"error", first}});
    return;
  }
  for (const std::string& e : fresh.leftOut) sd::Log::Error(e);
  sd::Log::Infof("watch: art level {} read again", lv + 1);
  if (sd::Trace::enabled()) sd::Trace::Write("content_reload", {{"artLevel", lv}, {"ok", true}});
  if (level->GetGameState() != GameStatues::END) level->ReplayArtLevel();
}
