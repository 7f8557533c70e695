// The replay script: its format, its errors, and a replay through the input system.
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host_features.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/system_registry.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "test_paths.h"

using namespace sd;

namespace {

// The lines are given out of frame order (3, 1, 3, 2, 2) with a comment and a blank line among
// them, so the test covers skipping and sorting as well as the fields.
TEST(InputScript, ParsesTouchesAndMouseEventsSortedByFrame) {
  InputScript s;
  ASSERT_EQ(s.Parse(R"(// a comment
{"frame": 3, "type": "touch", "phase": "began", "x": 1, "y": 2}

{"frame": 1, "type": "mouse", "x": 5, "y": 6, "down": true}
{"frame": 3, "type": "touch", "finger": 2, "phase": "canceled", "x": 1.5, "y": 2}
{"frame": 2, "type": "mouse", "x": 7, "y": 8}
{"frame": 2, "type": "mouse", "x": 7, "y": 8, "button": 1, "down": false}
)",
                    "s.jsonl")
                .error,
            "");
  using K = RawInputEvent::Kind;
  ASSERT_EQ(s.events().size(), 5u);
  EXPECT_EQ(s.events()[0].frame, 1);
  // A mouse line's kind comes from its "down" key: true gives MouseDown, false gives MouseUp, and
  // a line without the key is a MouseMove.
  EXPECT_EQ(s.events()[0].event.kind, K::MouseDown);
  EXPECT_EQ(s.events()[1].event.kind, K::MouseMove);
  EXPECT_EQ(s.events()[2].event.kind, K::MouseUp);
  // The event's id holds the button for a mouse event and the finger for a touch, as the check on
  // events()[4] shows.
  EXPECT_EQ(s.events()[2].event.id, 1);
  EXPECT_EQ(s.events()[3].event.kind, K::TouchDown);  // file order kept within frame 3
  EXPECT_EQ(s.events()[4].event.kind, K::TouchCancel);
  EXPECT_EQ(s.events()[4].event.id, 2);
  EXPECT_EQ(s.events()[4].event.position, (Vector2{1.5f, 2}));
}

// App events go to a list of their own, so the touch on frame 2 is the single entry in events().
// The quit stands first in the text but last in appEvents(), since 9 sorts after 2.
TEST(InputScript, ParsesAppEventsApartFromInputSortedByFrame) {
  InputScript s;
  ASSERT_EQ(s.Parse(R"({"frame": 9, "type": "app", "event": "quit"}
{"frame": 2, "type": "app", "event": "minimize", "for": 0.5}
{"frame": 2, "type": "touch", "phase": "began", "x": 1, "y": 2}
{"frame": 2, "type": "app", "event": "focus_lost"}
)",
                    "s.jsonl")
                .error,
            "");
  using K = ScriptedAppEvent::Kind;
  ASSERT_EQ(s.events().size(), 1u);
  ASSERT_EQ(s.appEvents().size(), 3u);
  // Minimize comes before FocusLost because both are on frame 2 and the sort keeps their order in
  // the file.
  EXPECT_EQ(s.appEvents()[0].kind, K::Minimize);
  EXPECT_DOUBLE_EQ(s.appEvents()[0].seconds, 0.5);
  EXPECT_EQ(s.appEvents()[1].kind, K::FocusLost);
  EXPECT_EQ(s.appEvents()[2].kind, K::Quit);
  EXPECT_EQ(s.appEvents()[2].frame, 9);
  // TakeAppEvents returns a pointer to the first event due and sets n to how many follow in a row
  // from there. With nothing due on frame 1 the pointer is null, so n has to be checked before the
  // result is read.
  size_t n = 0;
  EXPECT_EQ(s.TakeAppEvents(1, n), nullptr);
  const ScriptedAppEvent* two = s.TakeAppEvents(2, n);
  ASSERT_EQ(n, 2u);
  EXPECT_EQ(two[1].kind, K::FocusLost);
  s.TakeAppEvents(2, n);
  EXPECT_EQ(n, 0u);  // each once
  // The quit of frame 9 is still waiting here, which is enough to keep the script unfinished.
  EXPECT_FALSE(s.finished());
  s.TakeAppEvents(12, n);  // a frame past the quit drops it
  EXPECT_EQ(n, 0u);
}

// One refused line: name becomes the test's suffix, so it must be unique and made of letters,
// digits or underscores; message is a part of the expected error, not all of it.
struct BadLine {
  const char* name;
  const char* line;
  const char* message;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadLine. Without
// it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

// Columns count from 1. The text of NotJson is 12 characters long, so the error at column 13 is
// just past its end; in NumberBeyondADouble column 36 is the first digit of 1e400. Several rows
// sit one step outside a limit: -100001 pixels, frame 0, 601 seconds.
const BadLine kBad[] = {
    {"NotJson", R"({"frame": 1,)", "column 13: invalid JSON"},
    // Finite, but a drag to it is not: it reached the physics as NaN.
    {"TouchFarOffTheScreen", R"({"frame": 1, "type": "touch", "finger": 0, "phase": "began", "x": 1e300, "y": 1})",
     "\"x\" is 1e+300; a position is from -100000 to 100000 pixels"},
    {"MouseFarOffTheScreen", R"({"frame": 1, "type": "mouse", "x": 1, "y": -100001})",
     "\"y\" is -100001; a position is from -100000 to 100000 pixels"},
    {"NumberBeyondADouble", R"({"frame": 1, "type": "mouse", "x": 1e400, "y": 1})",
     "column 36: number 1e400 is beyond the range of a number"},
    {"NestedTooDeep", R"({"frame": 1, "type": [[[[[[[[[[1]]]]]]]]]]})", "nested deeper than"},
    {"NotAnObject", R"([1, 2])", "expected an object"},
    {"NoFrame", R"({"type": "touch", "phase": "began", "x": 1, "y": 1})", "\"frame\" must be a whole number from 1"},
    {"FrameZero", R"({"frame": 0, "type": "mouse", "x": 1, "y": 1})", "\"frame\" must be a whole number from 1"},
    {"FractionalFrame", R"({"frame": 1.5, "type": "mouse", "x": 1, "y": 1})", "\"frame\" must be"},
    {"UnknownType", R"({"frame": 1, "type": "pen", "x": 1, "y": 1})", "unknown type \"pen\""},
    {"MissingX", R"({"frame": 1, "type": "mouse", "y": 1})", "\"x\" is missing"},
    {"TextY", R"({"frame": 1, "type": "mouse", "x": 1, "y": "top"})", "\"y\" must be a number"},
    {"UnknownPhase", R"({"frame": 1, "type": "touch", "phase": "lifted", "x": 1, "y": 1})", "unknown phase \"lifted\""},
    {"FingerOutOfRange", R"({"frame": 1, "type": "touch", "finger": 12, "phase": "began", "x": 1, "y": 1})",
     "\"finger\" must be a whole number from 0 to 9"},
    {"TypoInKey", R"({"frame": 1, "type": "touch", "phse": "began", "x": 1, "y": 1})", "unknown key \"phse\""},
    {"DownNotBool", R"({"frame": 1, "type": "mouse", "x": 1, "y": 1, "down": 1})", "\"down\" must be true or false"},
    {"ButtonWithoutDown", R"({"frame": 1, "type": "mouse", "x": 1, "y": 1, "button": 2})", "\"button\" needs \"down\""},
    {"UnknownAppEvent", R"({"frame": 1, "type": "app", "event": "sleep"})", "unknown app event \"sleep\""},
    {"AwayWithoutReturn", R"({"frame": 1, "type": "app", "event": "minimize"})", "\"for\" is missing"},
    {"AwayForNothing", R"({"frame": 1, "type": "app", "event": "background", "for": 0})", "\"for\" must be above 0"},
    {"AwayTooLong", R"({"frame": 1, "type": "app", "event": "hide", "for": 601})", "at most 600 seconds"},
    {"ForOnAnInstantEvent", R"({"frame": 1, "type": "app", "event": "close", "for": 1})", "\"for\" is only for"},
    {"AppEventWithPosition", R"({"frame": 1, "type": "app", "event": "quit", "x": 1})", "unknown key \"x\""},
    {"AppEventWithoutFrame", R"({"type": "app", "event": "quit"})", "\"frame\" must be a whole number from 1"},
};

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, OneMessageNamingFileAndLine) {
  InputScript s;
  const std::string text =
      std::string(R"({"frame": 1, "type": "mouse", "x": 1, "y": 1})") + "\n" + GetParam().line + "\n";
  const std::string why = s.Parse(text, "play.jsonl").error;
  EXPECT_FALSE(why.empty());
  // rfind with start position 0 can match at the very beginning alone, which makes this a "starts
  // with" check.
  EXPECT_EQ(why.rfind("play.jsonl: line 2: ", 0), 0u) << why;
  EXPECT_NE(why.find(GetParam().message), std::string::npos) << why;
  EXPECT_TRUE(s.events().empty());  // nothing of a bad script is kept
}

// The generator turns each row's name into the test name, so a failure reads as, say, FrameZero
// rather than an index.
INSTANTIATE_TEST_SUITE_P(Table, InputScriptErrors, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording names the second its run's wall clock started at; a replay lives those dates.
TEST(InputScript, AClockLineNamesTheRecordedRunsStart) {
  // A valid event line, added after each head below and put before each bad line, so every script
  // holds at least one event.
  const char* kMove = R"({"frame": 1, "type": "mouse", "x": 1, "y": 1})";
  // The last good start is 253402300799, the final second of the year 9999; one more is refused in
  // the table of bad lines. Without a clock line the result is -1, because 0 is itself a valid
  // start.
  const std::pair<std::string, int64_t> named[] = {
      {"// recorded input: replay with --input FILE\n{\"type\": \"clock\", \"start\": 1798085824}\n", 1798085824},
      {std::string(kMove) + "\n{\"type\": \"clock\", \"start\": 0}\n", 0},  // anywhere in the file
      {"{\"type\": \"clock\", \"start\": 253402300799}\n", 253402300799},
      {"// a note of my own\n", -1},
  };
  for (const auto& [head, clock] : named) {
    InputScript s;
    const Status read = s.Parse(head + kMove + "\n", "rec.jsonl");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(s.recordedClock(), clock) << head;
    // A head that contains a mouse line brings one event and the appended kMove another, which
    // makes 2; the other heads leave 1.
    EXPECT_EQ(s.events().size(), head.find("mouse") == std::string::npos ? 1u : 2u) << "the clock is no event";
  }
  const std::pair<const char*, const char*> bad[] = {
      {R"({"type": "clock", "start": "soon"})", "\"start\" must be whole seconds since 1970 (up to the year 9999)"},
      {R"({"type": "clock", "start": 1.5})", "\"start\" must be whole seconds"},
      {R"({"type": "clock", "start": -3})", "\"start\" must be whole seconds"},
      {R"({"type": "clock", "start": 253402300800})", "\"start\" must be whole seconds"},
      {R"({"type": "clock"})", "\"start\" must be whole seconds"},
      {R"({"frame": 1, "type": "clock", "start": 5})", "unknown key \"frame\" for the clock (it has no frame)"},
      {"{\"type\": \"clock\", \"start\": 5}\n{\"type\": \"clock\", \"start\": 6}", "a second clock line"},
  };
  for (const auto& [line, message] : bad) {
    InputScript s;
    // The last row holds two lines itself, so the check on the message's start stops at "line "
    // and leaves the number open.
    const std::string why = s.Parse(std::string(kMove) + "\n" + line + "\n", "rec.jsonl").error;
    EXPECT_EQ(why.rfind("rec.jsonl: line ", 0), 0u) << why;
    EXPECT_NE(why.find(message), std::string::npos) << why;
    // In the row with two clock lines the first is valid, yet its 5 must not remain after the
    // second one fails.
    EXPECT_EQ(s.recordedClock(), -1);
  }
}

TEST(InputScript, FilesThatCannotBeReadAreOneError) {
  const std::string folder = test::UniqueTempPath("script-folder");
  std::filesystem::create_directories(folder);
  // The 5000-character path is beyond the 4096 bytes Linux allows, so it fails for its length and
  // not as a missing file.
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/play.jsonl", "/nonexistent/play.jsonl: file not found"},
      {folder, folder + ": is a folder, not a file"},
      {"/" + std::string(5000, 'a'), "the path is too long"},
  };
  for (auto& [path, message] : cases) {
    InputScript s;
    const std::string why = s.LoadFile(path).error;
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why.find(message), std::string::npos) << why;
  }
}

TEST(InputScript, AByteOrderMarkBeforeACommentIsSkipped) {
  InputScript s;
  // The three bytes EF BB BF are the UTF-8 byte order mark. If they were kept, the first line
  // would not begin with the two slashes that mark a comment.
  EXPECT_EQ(
      s.Parse("\xEF\xBB\xBF// a flick\n{\"frame\": 2, \"type\": \"mouse\", \"x\": 1, \"y\": 1}\n", "bom.jsonl").error,
      "");
  ASSERT_EQ(s.events().size(), 1u);
  EXPECT_EQ(s.events()[0].frame, 2);
}

// Reads the primary touch or button every frame, as the game's input code does.
class Probe : public Component {
 public:
  // One entry a frame: the frame number, a colon, then marks for what was seen. "2:t0" is frame 2
  // with a touch in phase 0 (Began), and "5:downheld" is a button that went down and is held in
  // frame 5.
  std::vector<std::string> log;
  void Update() override {
    std::string s = std::to_string(Time::frameCount()) + ":";
    if (Input::touchCount()) s += "t" + std::to_string(int(Input::GetTouch(0).phase));
    if (Input::GetMouseButtonDown(0)) s += "down";
    if (Input::GetMouseButton(0)) s += "held";
    if (Input::GetMouseButtonUp(0)) s += "up";
    log.push_back(s);
  }
};

class ScriptFile : public ::testing::Test {
 protected:
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // whole text is on disk before the engine opens the file.
  void Write(const std::string& text) { std::ofstream(path) << text; }
  // GoogleTest runs this after a failed ASSERT too, so the file does not outlive its test.
  void TearDown() override { std::remove(path.c_str()); }
  std::string path = test::UniqueTempPath("input_script.jsonl");
};

TEST_F(ScriptFile, ReplaysByFrameNumberThroughTheFactory) {
  Write(R"({"frame": 2, "type": "touch", "phase": "began", "x": 10, "y": 10}
{"frame": 3, "type": "touch", "phase": "moved", "x": 10, "y": 30}
{"frame": 3, "type": "touch", "phase": "ended", "x": 10, "y": 30}
{"frame": 5, "type": "mouse", "x": 4, "y": 4, "down": true}
{"frame": 5, "type": "mouse", "x": 4, "y": 4, "down": false}
)");
  EngineOptions o;
  o.inputScript = path;
  Engine engine(o);
  // The capture must begin before CreateAll, which loads the script; the "replaying" line checked
  // at the end would otherwise be at risk of being missed.
  LogCapture log;
  SystemRegistry::CreateAll(engine);
  ASSERT_FALSE(engine.quitRequested());
  ASSERT_TRUE(engine.Find<InputSystem>());
  auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
  // Three more steps than the last scripted frame, so the log also shows the delayed release in 6
  // and then two empty frames.
  for (int i = 0; i < 8; ++i) engine.Step(1 / 40.f);
  // Frame 3 moves and lifts: one Ended with the moved position. Frame 5's click is held in
  // 5 and released in 6.
  const std::vector<std::string> want{"1:", "2:t0", "3:t3", "4:", "5:downheld", "6:up", "7:", "8:"};
  EXPECT_EQ(probe->log, want);
  EXPECT_TRUE(log.Contains("replaying 5 input events"));
}

TEST_F(ScriptFile, AScriptedMinimiseStopsTheRunForItsTimeAndThenTheRunGoesOn) {
  // GTEST_SKIP returns from the test body, so this has to stand before the call to Run.
  SD_SKIP_WITHOUT_BLOCKING_RUN();
  Write(R"({"frame": 3, "type": "app", "event": "minimize", "for": 0.3}
{"frame": 5, "type": "app", "event": "focus_lost"}
)");
  EngineOptions o;
  o.inputScript = path;
  // With a fixed step the game time can be foretold: 10 frames of 0.025 s are 0.25 s, however long
  // the run takes.
  o.fixedDt = 0.025f;
  o.frames = 10;
  Engine engine(o);
  SystemRegistry::CreateAll(engine);
  ASSERT_FALSE(engine.quitRequested());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(engine.Run(), 0);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The minimise lasts 0.3 s of real time; the bound is 10 ms lower to leave room for timer
  // rounding. There is no upper bound, as a busy machine may take longer.
  EXPECT_GE(wall, 0.29);
  EXPECT_FALSE(engine.inBackground());
  EXPECT_EQ(engine.framesRun(), 10u);
  // Had the 0.3 s away been counted, this would be near 0.55 instead of 0.25.
  EXPECT_NEAR(Time::time(), 10 * 0.025f, 1e-5f);  // no step was lost or made up for the time away
}

TEST_F(ScriptFile, BadScriptStopsTheRunWithOneError) {
  Write("{\"frame\": 1, \"type\": \"touch\", \"phase\": \"began\", \"x\": 1, \"y\": 1}\n{\"frame\": -1}\n");
  EngineOptions o;
  o.inputScript = path;
  Engine engine(o);
  LogCapture log;
  SystemRegistry::CreateAll(engine);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_FALSE(engine.Find<InputSystem>());
  // An ASSERT, because the next check reads errors()[0], which must exist.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(path + ": line 2: \"frame\" must be a whole number from 1"), std::string::npos)
      << log.errors()[0];
}

}  // namespace
