#include "check_play.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <regex>
#include <thread>

#include "flow/art_levels.h"
#include "platform/core/child_process.h"

namespace {

// A level of 25 to 45 s plays in well under a second; the bot gives up by itself after
// 150 s of play. Beyond this the run hangs, and that is the answer.
constexpr double kLevelWallSeconds = 120;
// One won run proves a level winnable; a practised player loses now and then too, so a
// loss is tried again with the next seeds before it counts.
constexpr int kTries = 3;

std::string LevelFile(const std::string& contentDir, int lv) {
  return contentDir + "/resources/" + ArtLevelPath(lv) + ".json";
}

// The last line of `output` holding `what`, without its log prefix.
std::string LineWith(const std::string& output, const std::string& what) {
  const size_t at = output.rfind(what);
  if (at == std::string::npos) return {};
  const size_t end = output.find('\n', at);
  return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// What went wrong in a run that left no result: its last error line, else its last line.
std::string LastWords(const std::string& output) {
  std::string line = LineWith(output, "[error]");
  if (line.empty()) {
    const size_t end = output.find_last_not_of('\n');
    const size_t start = end == std::string::npos ? 0 : output.rfind('\n', end);
    line = end == std::string::npos ? "" : output.substr(start == std::string::npos ? 0 : start + 1, end - start);
  }
  return line.empty() ? "no output" : line;
}

std::string PlayOnce(const std::string& self, const std::string& contentDir, int lv, int seed) {
  const std::string file = LevelFile(contentDir, lv);
  std::string dataTemplate = (std::filesystem::temp_directory_path() / "stardash-check-XXXXXX").string();
  if (!::mkdtemp(dataTemplate.data()))
    return fmt::format("{}: art level {} not played: no scratch folder for its data", file, lv + 1);
  const std::string dataDir = dataTemplate;
  const std::vector<std::string> argv = {self,          "--no-render",
                                         "--mute",      "--fixed-dt",
                                         "0.025",       "--ad-fill",
                                         "0",           "--autoplay",
                                         "--levels",    "1",
                                         "--bot-skill", "good",
                                         "--seed",      std::to_string(seed),
                                         "--art-level", std::to_string(lv + 1),
                                         "--content",   contentDir,
                                         "--data-dir",  dataDir};
  const sd::ChildRun run =
      sd::RunChild(argv, kLevelWallSeconds, {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=offscreen"});
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);

  const std::string head =
      fmt::format("{}: art level {} cannot be won: the good bot (seeds 1 to {}; seed {})", file, lv + 1, kTries, seed);
  if (run.timedOut)
    return fmt::format("{}: art level {} could not be played: the good bot's run (seed {}) did not end within {:.0f} s",
                       file, lv + 1, seed, kLevelWallSeconds);
  static const std::regex result(R"(autoplay: level \d+ \(art level (\d+)\): (won|lost) in ([\d.]+) s)");
  std::smatch m;
  if (std::regex_search(run.output, m, result)) {
    if (m[1] != std::to_string(lv + 1))
      return fmt::format("{}: art level {} not played: the game played art level {} instead", file, lv + 1, m[1].str());
    if (m[2] == "won") return {};
    // "autoplay: level 1 (art level 3) lost at z 45.6, nearest object "..."": keep from "at z".
    std::string where = LineWith(run.output, ") lost at z ");
    where = where.empty() ? "" : ", " + where.substr(where.find("at z "));
    return fmt::format("{} lost after {} s{}", head, m[3].str(), where);
  }
  if (std::string stuck = LineWith(run.output, "autoplay: stuck on level "); !stuck.empty()) {
    // "... at z 12.3, nearest object "...", after 150 s; giving up"
    const size_t at = stuck.find("at z ");
    const size_t after = stuck.find(", after ");
    return fmt::format("{} got stuck {} (gave up after 150 s of play)", head,
                       stuck.substr(at, after == std::string::npos ? std::string::npos : after - at));
  }
  const std::string why = !run.error.empty() ? run.error : fmt::format("exit code {}", run.code);
  return fmt::format("{}: art level {} could not be played ({}): {}", file, lv + 1, why, LastWords(run.output));
}

// The first try's answer when none wins; a level that could not be played at all is not tried again.
std::string PlayOne(const std::string& self, const std::string& contentDir, int lv) {
  std::string first;
  for (int seed = 1; seed <= kTries; ++seed) {
    std::string answer = PlayOnce(self, contentDir, lv, seed);
    if (answer.empty()) return answer;
    if (answer.find(" cannot be won: ") == std::string::npos) return answer;
    if (first.empty()) first = std::move(answer);
  }
  return first;
}

}  // namespace

LevelPlayCheck PlayEveryArtLevel(const std::string& contentDir, const std::vector<std::string>& earlier) {
  LevelPlayCheck out;
  const int count = CountedArtLevels(contentDir);
  const std::string self = sd::SelfExecutable();
  if (count < 1 || self.empty()) return out;  // the scene's own errors tell why
  std::vector<int> levels;
  for (int lv = 0; lv < count; ++lv) {
    const std::string named = ArtLevelPath(lv).substr(ArtLevelPath(lv).rfind('/') + 1) + ".json";
    const bool told = std::any_of(earlier.begin(), earlier.end(),
                                  [&](const std::string& e) { return e.find("/" + named) != std::string::npos; });
    if (!told) levels.push_back(lv);
  }
  std::vector<std::string> answers(levels.size());
  std::atomic<size_t> next{0};
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < std::min<size_t>(cores, levels.size()); ++i)
    workers.emplace_back([&] {
      for (size_t k; (k = next++) < levels.size();) answers[k] = PlayOne(self, contentDir, levels[k]);
    });
  for (std::thread& w : workers) w.join();
  for (std::string& a : answers)
    if (a.empty())
      ++out.won;
    else
      out.errors.push_back(std::move(a));
  return out;
}
