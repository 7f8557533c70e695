// The program as a player or a script runs it: outputs that cannot be written, data
// folders it cannot use and bad option values end with one message and a telling exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "stardash_run.h"

namespace {

namespace fs = std::filesystem;

// DIR in args and message stands for the case's temporary folder, whose path is not known when the
// table is built.
struct RunCase {
  const char* name;
  std::string args;     // after the common ones
  // In the table, 1 goes with an output or data folder that fails, 2 with an option value that is
  // refused.
  int code;             // exit code
  const char* message;  // part of the output
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class BadRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(BadRuns, EndWithOneMessageAndTheirExitCode) {
  const fs::path dir = test::UniqueTempPath("run");
  fs::remove_all(dir);
  fs::create_directories(dir / "settings_folder/settings.json");
  std::ofstream(dir / "plain_file") << "not a folder";
  const std::string script = R"({"frame": 1, "type": "touch", "finger": 0, "phase": "began", "x": 360, "y": 300})";
  std::ofstream(dir / "play.jsonl") << script << "\n";
  // Each data folder with one stored file made a FIFO, which nobody writes into.
  for (const char* stored : {"settings.json", "ad_account.json", "analytics.jsonl"}) {
    fs::create_directories(dir / ("fifo_" + std::string(stored)));
    ASSERT_EQ(::mkfifo((dir / ("fifo_" + std::string(stored)) / stored).c_str(), 0644), 0);
  }
  std::string args = GetParam().args;
  for (size_t at; (at = args.find("DIR")) != std::string::npos;) args.replace(at, 3, dir.string());
  test::ProgramRun r =
      test::RunStardash("--headless --mute --fixed-dt 0.025 --frames 3 --content " STARDASH_CONTENT_DIR " " + args);
  std::string message = GetParam().message;
  for (size_t at; (at = message.find("DIR")) != std::string::npos;) message.replace(at, 3, dir.string());
  EXPECT_EQ(r.code, GetParam().code) << r.output;
  EXPECT_NE(r.output.find(message), std::string::npos) << r.output;
  // What the run reads is never written over.
  std::ifstream in(dir / "play.jsonl");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), script + "\n");
  EXPECT_FALSE(fs::exists(dir / "d/settings.json") && r.code == 2) << "nothing is written after a refusal";
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadRuns,
    ::testing::Values(
        RunCase{"TraceToAFullDisk", "--data-dir DIR/d --trace /dev/full", 1, "trace /dev/full not written: No space"},
        RunCase{"ScreenshotToAFullDisk", "--data-dir DIR/d --screenshot /dev/full", 1,
                "--screenshot: /dev/full: cannot be written (No space left on device)"},
        RunCase{"LogToAFullDisk", "--data-dir DIR/d --log-file /dev/full", 1, "log file /dev/full not written"},
        RunCase{"DataFolderIsAFile", "--data-dir DIR/plain_file", 1, "data folder DIR/plain_file is not a folder"},
        RunCase{"SettingsFileIsAFolder", "--data-dir DIR/settings_folder", 1, "settings.json: is a folder, not a file"},
        RunCase{"SettingsFileIsAFifo", "--data-dir DIR/fifo_settings.json", 1, "settings.json: is a FIFO, not a file"},
        RunCase{"AdAccountIsAFifo", "--data-dir DIR/fifo_ad_account.json", 0,
                "ad_account.json: is a FIFO, not a file; the built-in account values are used"},
        RunCase{"AnalyticsFileIsAFifo", "--data-dir DIR/fifo_analytics.jsonl", 0,
                "analytics.jsonl: is a FIFO, not a file; events are kept in memory"},
        RunCase{"DataFolderPathTooLong", "--data-dir DIR/" + std::string(300, 'd'), 1, "cannot be made"},
        // An output over an input or over a file the game keeps is refused before anything is written.
        RunCase{"RecordOverTheInput", "--data-dir DIR/d --input DIR/play.jsonl --record DIR/play.jsonl", 2,
                "--record: DIR/play.jsonl is the --input script; name another file"},
        RunCase{"RecordOverTheInputByAnotherPath", "--data-dir DIR/d --input DIR/play.jsonl --record DIR/d/../play.jsonl",
                2, "is the --input script"},
        RunCase{"RecordOverTheSettings", "--data-dir DIR/d --record DIR/d/settings.json", 2,
                "--record: DIR/d/settings.json is the game's settings.json"},
        RunCase{"TraceOverTheAnalytics", "--data-dir DIR/d --trace DIR/d/analytics.jsonl", 2,
                "is the game's analytics.jsonl"},
        RunCase{"LogOverTheTrace", "--data-dir DIR/d --trace DIR/out.txt --log-file DIR/out.txt", 2,
                "--log-file: DIR/out.txt is also given to --trace"},
        RunCase{"ScreenshotOverAFrameOfTheSeries",
                "--data-dir DIR/d --screenshot-every 2 --screenshot-dir DIR/shots --screenshot DIR/shots/frame_000002.png",
                2, "--screenshot: DIR/shots/frame_000002.png is a screenshot of --screenshot-dir"},
        RunCase{"DataFolderEmpty", "--data-dir ''", 2, "--data-dir: needs a folder, got an empty name"},
        RunCase{"LevelsWithoutAutoplay", "--data-dir DIR/d --levels 3", 2, "--levels counts the bot's levels: it needs --autoplay"},
        RunCase{"FixedStepNotANumber", "--fixed-dt nan", 2,
                "--fixed-dt: must be a number of seconds from 0.0001 to 1, got \"nan\""},
        RunCase{"FixedStepWithTrailingText", "--fixed-dt 0.02s", 2,
                "--fixed-dt: must be a number of seconds from 0.0001 to 1, got \"0.02s\""},
        RunCase{"FixedStepInHexadecimal", "--fixed-dt 0x1p-6", 2,
                "--fixed-dt: must be a number of seconds from 0.0001 to 1, got \"0x1p-6\""},
        RunCase{"SizeBeyond32Bits", "--size 4294967360x1280", 2,
                "--size: expected WxH, each from 64 to 8192, got \"4294967360x1280\""},
        RunCase{"ScreenshotEveryZero", "--screenshot-every 0", 2,
                "--screenshot-every: must be a whole number from 1 to 2147483647, got \"0\""},
        RunCase{"ArtLevelZero", "--art-level 0", 2, "--art-level: must be a whole number from 1 to 2147483647"},
        // The shipped content has ten art levels.
        RunCase{"ArtLevelBeyondTheContent", "--data-dir DIR/d --art-level 11", 2,
                "--art-level: must be a whole number from 1 to 10 (the content's art levels), got \"11\""},
        RunCase{"ArtLevelFarBeyondTheContent", "--data-dir DIR/d --art-level 2147483647", 2,
                "from 1 to 10 (the content's art levels), got \"2147483647\""},
        RunCase{"ArtLevelTheContentsLast", "--data-dir DIR/d --art-level 10", 0, "(art level 10)"},
        RunCase{"UnknownBotSkill", "--autoplay --bot-skill expert", 2,
                "--bot-skill: expert not in {good,weak,newcomer}"},
        RunCase{"SeedBeyond32Bits", "--seed 4294967296", 2, "--seed: must be a whole number from 0 to 4294967295"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramRun, AnOutputOverAContentFileIsRefused) {
  const fs::path root = test::CopyOfContent("content-out");
  const fs::path scene = root / "scenes/PlayScene.json";
  const auto before = fs::file_size(scene);
  test::ProgramRun r = test::RunStardash("--no-render --mute --fixed-dt 0.025 --frames 3 --content " + root.string() +
                                         " --data-dir " + (root / "d").string() + " --trace " + scene.string());
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("--trace: " + scene.string() + " is a file of the content folder"), std::string::npos)
      << r.output;
  EXPECT_EQ(fs::file_size(scene), before);
  // Sinks are no files of the run: several outputs may go to one.
  r = test::RunStardash("--no-render --mute --fixed-dt 0.025 --frames 3 --data-dir " + (root / "d").string() +
                        " --trace /dev/null --log-file /dev/null --record /dev/null");
  EXPECT_EQ(r.code, 0) << r.output;
  fs::remove_all(root);
}

// Written out in full, the largest double has 309 digits, so a message quoting it as a limit could
// not stay below 200 characters.
TEST(ProgramRun, NoMessageSpellsALimitInHundredsOfDigits) {
  // One refused value per run, so the output holds the message for that option alone.
  for (const char* args : {"--screenshot-every 0", "--fixed-dt 9", "--ad-fill 2", "--frames -1", "--seed x"}) {
    test::ProgramRun r = test::RunStardash(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_LT(r.output.size(), 200u) << r.output;
  }
}

TEST(ProgramRun, AnInputScriptWithAByteOrderMarkPlays) {
  const fs::path dir = test::UniqueTempPath("bom");
  fs::create_directories(dir);
  // The three bytes of the mark stand right before a // line, so a reader that kept them would not
  // see that line begin as a comment. The touch is at frame 2, inside the four frames played.
  std::ofstream(dir / "play.jsonl")
      << "\xEF\xBB\xBF// written by an editor that marks its files\n"
      << R"({"frame": 2, "type": "touch", "finger": 0, "phase": "began", "x": 360, "y": 300})"
      << "\n";
  test::ProgramRun r = test::RunStardash("--no-render --mute --fixed-dt 0.025 --frames 4 --data-dir " +
                                         (dir / "d").string() + " --input " + (dir / "play.jsonl").string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

// Four frames of 0.025 s make the 0.1 s in the expected line. The same run is made twice, drawn
// and then simulated only, and the ends of the two lines are compared with what was written.
TEST(ProgramRun, TheRunEndsWithOneLineOnTheLevel) {
  const fs::path dir = test::UniqueTempPath("summary");
  fs::create_directories(dir);
  test::ProgramRun r =
      test::RunStardash("--headless --mute --fixed-dt 0.025 --frames 4 --data-dir " + (dir / "d").string() +
                        " --screenshot-every 2 --screenshot-dir " + (dir / "shots").string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("level 1 (art level 1): still running after 0.1 s of game time, 0 coins; screenshots in " +
                          (dir / "shots").string()),
            std::string::npos)
      << r.output;

  // Simulated only, nothing is drawn: the line names no pictures that were never written.
  r = test::RunStardash("--no-render --mute --fixed-dt 0.025 --frames 4 --data-dir " + (dir / "d").string() +
                        " --screenshot " + (dir / "last.png").string() + " --screenshot-every 2 --screenshot-dir " +
                        (dir / "none").string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("nothing is drawn, so no screenshots are written"), std::string::npos) << r.output;
  // The line break is part of the match: it shows that nothing follows the coins.
  EXPECT_NE(r.output.find("level 1 (art level 1): still running after 0.1 s of game time, 0 coins\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("last frame in"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("screenshots in"), std::string::npos) << r.output;
  // Looks at the disk as well, since the missing words alone would not show that no picture was
  // written.
  EXPECT_FALSE(fs::exists(dir / "last.png"));
  fs::remove_all(dir);
}

// A finger held straight ahead loses the first level well before the frames run out: the
// closing line gives the moment the level ended (the trace's), not the end of the run.
TEST(ProgramRun, TheLinesSecondsAreWhenTheLevelEnded) {
  for (const int fps : {20, 40, 60}) {
    SCOPED_TRACE(fps);
    const fs::path dir = test::UniqueTempPath("held");
    fs::create_directories(dir);
    const int pressAt = 2 * fps;  // after the prompt
    std::ofstream(dir / "held.jsonl")
        << "{\"frame\": " << pressAt << R"(, "type": "touch", "finger": 0, "phase": "began", "x": 360, "y": 400})"
        << "\n{\"frame\": " << pressAt + 2 << R"(, "type": "touch", "finger": 0, "phase": "moved", "x": 360, "y": 600})"
        << "\n";
    test::ProgramRun r = test::RunStardash(
        "--no-render --mute --ad-fill 0 --fixed-dt " + std::to_string(1.0 / fps) + " --frames " +
        std::to_string(80 * fps) + " --data-dir " + (dir / "d").string() + " --input " + (dir / "held.jsonl").string() +
        " --trace " + (dir / "trace.jsonl").string());
    EXPECT_EQ(r.code, 0) << r.output;
    const std::string lead = "level 1 (art level 1): lost after ";
    const size_t at = r.output.find(lead);
    ASSERT_NE(at, std::string::npos) << r.output;
    const double said = std::stod(r.output.substr(at + lead.size()));
    std::ifstream in(dir / "trace.jsonl");
    double ended = -1;
    for (std::string line; std::getline(in, line);) {
      if (line.find(R"("event":"level_status","status":"END")") == std::string::npos) continue;
      ended = std::stod(line.substr(line.find(R"("t":)") + 4));
      break;
    }
    ASSERT_GT(ended, 0) << "the held finger never lost the level";
    EXPECT_NEAR(said, ended, 0.06);
    EXPECT_LT(said, 70.0);
    fs::remove_all(dir);
  }
}

// A won level played by the bot, simulated only, with a log file: the run ends on the level
// it won, not the untouched next one; no photo in a run that draws nothing is no error; the
// colliders that touch pickups go to the log file only, not to the console at every contact.
TEST(ProgramRun, AWonLevelWithoutDrawingEndsCleanOnThatLevel) {
  const fs::path dir = test::UniqueTempPath("won");
  fs::create_directories(dir);
  const fs::path log = dir / "log.txt";
  test::ProgramRun r = test::RunStardash("--no-render --mute --fixed-dt 0.025 --frames 6000 --autoplay --levels 1 "
                                         "--data-dir " +
                                         (dir / "d").string() + " --log-file " + log.string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("\nlevel 1 (art level 1): won after "), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("] CatchBody\n"), std::string::npos) << "the runner's catch body met a pickup: " << text;
  EXPECT_EQ(r.output.find("\nCatchBody\n"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

// A run killed while it wrote a picture left the temporary file: the next run removes the
// ones of the game's own naming, and nothing else.
TEST(ProgramRun, StaleTemporaryScreenshotsOfTheGamesNamingAreRemoved) {
  const fs::path dir = test::UniqueTempPath("stale");
  fs::create_directories(dir / "shots");
  for (const char* name : {"frame_000040.png.tmp", "frame_1234567.png.tmp", "frame_x.png.tmp", "notes.tmp"})
    std::ofstream(dir / "shots" / name);
  std::ofstream(dir / "last.png.tmp");
  test::ProgramRun r = test::RunStardash("--headless --mute --fixed-dt 0.025 --frames 4 --data-dir " +
                                         (dir / "d").string() + " --screenshot-every 2 --screenshot-dir " +
                                         (dir / "shots").string() + " --screenshot " + (dir / "last.png").string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(fs::exists(dir / "shots/frame_000040.png.tmp"));
  EXPECT_FALSE(fs::exists(dir / "shots/frame_1234567.png.tmp"));
  EXPECT_FALSE(fs::exists(dir / "last.png.tmp"));
  EXPECT_TRUE(fs::exists(dir / "shots/frame_x.png.tmp")) << "not of the game's naming";
  EXPECT_TRUE(fs::exists(dir / "shots/notes.tmp"));
  EXPECT_TRUE(fs::exists(dir / "shots/frame_000002.png"));
  fs::remove_all(dir);
}

// Started from a folder without content (a desktop shortcut, another terminal folder), the
// game still finds its own; a folder that has one of its own is used.
TEST(ProgramRun, TheContentIsFoundFromAnyWorkingFolder) {
  const fs::path dir = test::UniqueTempPath("cwd");
  fs::create_directories(dir);
  // RunStardashIn adds no --content, so the program has to find the folder itself. The data folder
  // d is relative and lands in dir, because the command changes there first.
  test::ProgramRun r = test::RunStardashIn(dir, "--no-render --mute --fixed-dt 0.025 --frames 4 --data-dir d");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("level 1 (art level 1): still running"), std::string::npos) << r.output;

  fs::create_directories(dir / "content" / "notes");  // someone else's folder of that name is passed over
  // The content folder now exists but holds only notes, so the run still has to use the shipped
  // content and report no error.
  r = test::RunStardashIn(dir, "--no-render --mute --fixed-dt 0.025 --frames 4 --data-dir d");
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

  // A scenes folder is enough for this content folder to be taken. It is empty, so the start scene
  // is the file named as not found, which shows that the shipped content was not used instead.
  fs::create_directories(dir / "content" / "scenes");  // the game's own form: used, and what it lacks is named
  r = test::RunStardashIn(dir, "--no-render --mute --fixed-dt 0.025 --frames 4 --data-dir d");
  EXPECT_NE(r.output.find("content/scenes/Bootstrap.json: file not found"), std::string::npos) << r.output;
  fs::remove_all(dir);
}

}  // namespace
