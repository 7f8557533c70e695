/*
 * Finds outputs that would overwrite something the run needs. The named outputs are gathered
 * first, then each is compared with the script and the game's own files, with the outputs before
 * it, with the screenshot series and with the content folder; the first clash found becomes the
 * message. Paths are compared by the file they lead to, not by spelling.
 */
#include "output_paths.h"

#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "ads/ad_account.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;

namespace {

struct Named {
  std::string flag;  // what the player typed, or what the file is
  std::string path;
};

// The same file: the same inode when both exist, else the same path once . , .. and
// symbolic links of the existing part are resolved.
bool SameFile(const std::string& a, const std::string& b) {
  // stat follows symbolic links, so a link and its target match, as do two hard links to one file.
  struct stat sa {}, sb {};
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ea, eb;
  const fs::path ca = fs::weakly_canonical(fs::absolute(a), ea), cb = fs::weakly_canonical(fs::absolute(b), eb);
  // A path that cannot be resolved counts as a different file.
  return !ea && !eb && ca == cb;
}

// A device or FIFO is a sink many outputs may share (/dev/null, /dev/stdout).
bool IsSink(const std::string& p) {
  // A path that does not exist yet is no sink, so it stays among the outputs to compare.
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

bool InsideFolder(const std::string& file, const std::string& folder) {
  std::error_code ef, ed;
  const fs::path f = fs::weakly_canonical(fs::absolute(file), ef), d = fs::weakly_canonical(fs::absolute(folder), ed);
  if (ef || ed) return false;
  // Compares whole path components: "/a/content2/x" is not inside "/a/content". The folder itself
  // is not inside itself either.
  auto [end, at] = std::mismatch(d.begin(), d.end(), f.begin(), f.end());
  return end == d.end() && at != f.end();
}

}  // namespace

std::string EffectiveDataDir(const AppOptions& o) {
  return o.engine.dataDir.empty() ? sd::DefaultDataDir("StarDashStudio", "StarDash", "stardash-data")
                                  : o.engine.dataDir;
}

std::string OutputClash(const AppOptions& o) {
  const sd::EngineOptions& e = o.engine;
  std::vector<Named> outputs;
  for (const Named& n : {Named{"--record", e.inputRecord}, Named{"--trace", e.traceFile},
                         Named{"--log-file", e.logFile}, Named{"--screenshot", e.screenshotFile}})
    if (!n.path.empty() && !IsSink(n.path)) outputs.push_back(n);
  // With only sinks or no outputs, nothing can be overwritten.
  if (outputs.empty()) return "";

  const std::string data = EffectiveDataDir(o);
  std::vector<Named> taken;
  if (!e.inputScript.empty()) taken.push_back({"the --input script", e.inputScript});
  for (const char* kept : {sd::kSettingsFileName, sd::kAnalyticsFileName, sd::kConsentFileName, AdAccount::kFileName})
    taken.push_back({"the game's " + std::string(kept), (fs::path(data) / kept).string()});

  // At least six digits: "frame_000012.png" matches, "frame_12.png" does not.
  static const std::regex kFrame(R"(frame_[0-9]{6,}\.png)");
  for (size_t i = 0; i < outputs.size(); ++i) {
    const Named& out = outputs[i];
    auto refuse = [&](const std::string& what) { return out.flag + ": " + out.path + " is " + what + "; name another file"; };
    for (const Named& t : taken)
      if (SameFile(out.path, t.path)) return refuse(t.flag);
    // Looking only at earlier outputs tests each pair once and blames the later one: "--trace: a
    // is also given to --record; name another file".
    for (size_t j = 0; j < i; ++j)
      if (SameFile(out.path, outputs[j].path)) return refuse("also given to " + outputs[j].flag);
    if (e.screenshotEvery > 0 && !e.screenshotDir.empty() &&
        std::regex_match(fs::path(out.path).filename().string(), kFrame) &&
        SameFile(fs::path(out.path).parent_path().string(), e.screenshotDir))
      return refuse("a screenshot of --screenshot-dir");
    std::error_code ec;
    // Only an existing file is refused; a new one in the content folder replaces nothing.
    if (fs::exists(out.path, ec) && InsideFolder(out.path, e.contentDir)) return refuse("a file of the content folder");
  }
  return "";
}
