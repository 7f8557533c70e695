// --watch as a level designer uses it: the game runs, a level file is edited under it, and
// the trace shows the level read again; an edit that does not load keeps the last good level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "stardash_run.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(WatchRun, AnEditMidRunIsReadAgainAndABrokenOneKeepsTheLastGoodLevel) {
  const fs::path root = test::CopyOfContent("content");
  const fs::path level = root / "resources/GameLv/NewGameLv_1.json", trace = root / "trace.jsonl";
  // The edits wait for the trace to show what the game did, so that the run's pace (a loaded
  // machine) does not matter; each step gives up after 30 s and the game is stopped.
  const std::string script = "L='" + level.string() + "'; T='" + trace.string() + R"sh(';
    SDL_AUDIODRIVER=dummy )sh" STARDASH_BIN_DIR R"sh(/app/stardash --no-render --mute --watch --content ')sh" +
                             root.string() + "' --data-dir '" + (root / "data").string() + R"sh(' --trace "$T" &
    pid=$!
    upto() { for i in $(seq 300); do [ "$(grep -c "$1" "$T" 2>/dev/null)" -ge "$2" ] && return 0; sleep 0.1; done
             echo "no $2 of $1 in the trace"; kill $pid; wait $pid; exit 3; }
    upto '"level_load"' 1
    cp "$L" "$L.good"
    printf '{"name": "NewGameLv_1", "children": [' > "$L"
    upto '"content_reload"' 1
    sed 's/"children": \[/"children": [{"name": "NewSign"},/' "$L.good" > "$L"
    upto '"content_reload"' 2
    kill -TERM $pid; wait $pid)sh";
  test::ProgramRun r = test::RunCommand("bash -c " + [&] {
    std::string q = "'";
    for (char c : script) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  }());
  EXPECT_EQ(r.code, 0) << r.output;
  std::ifstream in(trace);
  std::stringstream t;
  t << in.rdbuf();
  const std::string lines = t.str();
  const size_t broken = lines.find(R"("event":"content_reload")");
  ASSERT_NE(broken, std::string::npos) << lines.substr(0, 2000);
  const std::string first = lines.substr(broken, lines.find('\n', broken) - broken);
  EXPECT_NE(first.find(R"("ok":false)"), std::string::npos) << first;
  EXPECT_NE(first.find("NewGameLv_1.json"), std::string::npos) << "the error names the file: " << first;
  const size_t good = lines.find(R"("event":"content_reload")", broken + 1);
  ASSERT_NE(good, std::string::npos);
  const std::string second = lines.substr(good, lines.find('\n', good) - good);
  EXPECT_NE(second.find(R"("ok":true)"), std::string::npos) << second;
  EXPECT_EQ(Count(lines.substr(broken, good - broken), R"("event":"level_load")"), 0)
      << "the broken edit loads nothing: the last good level plays on";
  EXPECT_NE(r.output.find("watch: art level 1 keeps playing as it was"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("watch: art level 1 read again"), std::string::npos) << r.output;
  fs::remove_all(root);
}

}  // namespace
