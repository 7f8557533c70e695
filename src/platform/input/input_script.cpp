/*
 * Turns the text of a replay script into two lists sorted by frame, one of input events and one of
 * app events, and hands them out frame by frame. LoadFile reads the file and passes it to Parse,
 * which takes each line as a JSON document of its own and picks a reader by its "type". The
 * readers return a Status without a position, and Parse adds the file and line. Feed and
 * TakeAppEvents then move separate cursors that only go forward, so the caller must ask for frames
 * in rising order.
 */
#include "platform/input/input_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/json_text.h"

namespace sd {

namespace {

using Json = nlohmann::json;

Status Fail(const std::string& file, int line, const std::string& what) {
  return Status::Fail(file + ": line " + std::to_string(line) + ": " + what);
}

constexpr int64_t kLastClockSecond = 253402300799;  // 9999-12-31 23:59:59 UTC

// Any key besides the two known ones is an error, "frame" included. The integer test comes before
// get, which throws on a string. An unsigned number too large for int64_t comes out negative and
// fails the same range check: 18446744073709551615 reads as -1.
Status ParseClock(const Json& j, int64_t& out) {
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "type" && it.key() != "start")
      return Status::Fail("unknown key \"" + it.key() + "\" for the clock (it has no frame)");
  auto start = j.find("start");
  if (start == j.end() || !start->is_number_integer() || start->get<int64_t>() < 0 ||
      start->get<int64_t>() > kLastClockSecond)
    return Status::Fail("\"start\" must be whole seconds since 1970 (up to the year 9999)");
  out = start->get<int64_t>();
  return {};
}

// `out` is already written when the finiteness check fails, so callers must not use it after an
// error.
Status Number(const Json& obj, const char* key, double& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return Status::Fail(std::string("\"") + key + "\" is missing");
  if (!it->is_number()) return Status::Fail(std::string("\"") + key + "\" must be a number");
  out = it->get<double>();
  if (!std::isfinite(out)) return Status::Fail(std::string("\"") + key + "\" must be finite");
  return {};
}

// Far beyond any window (8192 at most), yet small enough that a drag made of it stays a
// finite motion all the way to the physics.
constexpr double kFarthestPixel = 1e5;

Status Position(const Json& obj, const char* key, double& out) {
  if (Status read = Number(obj, key, out); !read.ok()) return read;
  if (std::fabs(out) > kFarthestPixel)
    return Status::Fail(fmt::format("\"{}\" is {}; a position is from -{} to {} pixels", key, out, kFarthestPixel,
                                    kFarthestPixel));
  return {};
}

constexpr double kLongestAway = 600;

// Fills the kind and the seconds; the frame was read by ParseFrame beforehand, which is why
// "frame" is let through here without a look at its value.
Status ParseApp(const Json& j, ScriptedAppEvent& out) {
  using K = ScriptedAppEvent::Kind;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "frame" && it.key() != "type" && it.key() != "event" && it.key() != "for")
      return Status::Fail("unknown key \"" + it.key() + "\" for an app event");
  static const std::pair<const char*, K> kNames[] = {
      {"background", K::Background},    {"minimize", K::Minimize}, {"hide", K::Hide}, {"focus_lost", K::FocusLost},
      {"focus_gained", K::FocusGained}, {"close", K::Close},       {"quit", K::Quit}};
  auto ev = j.find("event");
  const char* kList = "background, minimize, hide, focus_lost, focus_gained, close, quit";
  if (ev == j.end() || !ev->is_string()) return Status::Fail(std::string("\"event\" must be one of ") + kList);
  const std::string name = ev->get<std::string>();
  bool known = false;
  for (auto& [n, k] : kNames)
    if (name == n) {
      out.kind = k;
      known = true;
    }
  if (!known) return Status::Fail("unknown app event \"" + name + "\" (one of " + kList + ")");
  // These three need a time to come back. For the other kinds `seconds` keeps its default of 0,
  // and a "for" is refused rather than ignored.
  const bool away = out.kind == K::Background || out.kind == K::Minimize || out.kind == K::Hide;
  if (!away) {
    if (j.contains("for")) return Status::Fail("\"for\" is only for background, minimize and hide");
    return {};
  }
  if (Status read = Number(j, "for", out.seconds); !read.ok()) return read;
  // The loop sleeps while the app is away: without a way back the run would never end.
  if (!(out.seconds > 0 && out.seconds <= kLongestAway))
    return Status::Fail("\"for\" must be above 0 and at most " + std::to_string(int(kLongestAway)) + " seconds");
  return {};
}

Status ParseFrame(const Json& j, int64_t& out) {
  auto frame = j.find("frame");
  if (frame == j.end() || !frame->is_number_integer() || frame->get<int64_t>() < 1)
    return Status::Fail("\"frame\" must be a whole number from 1");
  out = frame->get<int64_t>();
  return {};
}

// Reads a touch or mouse line; Parse has already taken out clock and app lines. Frame, x and y are
// common to both types and are checked before the type's name, so a line with an unknown type and
// no "x" is reported for the missing "x".
Status ParseLine(const Json& j, ScriptedInput& out) {
  using K = RawInputEvent::Kind;
  if (Status read = ParseFrame(j, out.frame); !read.ok()) return read;
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) return Status::Fail("\"type\" must be \"touch\", \"mouse\" or \"app\"");
  double x = 0, y = 0;
  if (Status read = Position(j, "x", x); !read.ok()) return read;
  if (Status read = Position(j, "y", y); !read.ok()) return read;
  // Position has bounded both values by now, so narrowing them to float cannot overflow to
  // infinity.
  out.event.position = {float(x), float(y)};

  const std::string t = type->get<std::string>();
  if (t == "touch") {
    // Without this check a misspelt optional key would pass unnoticed: "figner": 3 would quietly
    // become finger 0.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "frame" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "finger" &&
          it.key() != "phase")
        return Status::Fail("unknown key \"" + it.key() + "\" for a touch");
    int finger = 0;
    if (auto f = j.find("finger"); f != j.end()) {
      // The range is tested on the 64-bit value, before get<int> narrows it; 4294967296 could
      // otherwise turn into finger 0.
      if (!f->is_number_integer() || f->get<int64_t>() < 0 || f->get<int64_t>() >= InputState::kMaxTouches)
        return Status::Fail("\"finger\" must be a whole number from 0 to " +
                            std::to_string(InputState::kMaxTouches - 1));
      finger = f->get<int>();
    }
    auto phase = j.find("phase");
    if (phase == j.end() || !phase->is_string())
      return Status::Fail("\"phase\" must be one of began, moved, ended, canceled");
    const std::string p = phase->get<std::string>();
    if (p == "began")
      out.event.kind = K::TouchDown;
    else if (p == "moved")
      out.event.kind = K::TouchMove;
    else if (p == "ended")
      out.event.kind = K::TouchUp;
    else if (p == "canceled")
      out.event.kind = K::TouchCancel;
    else
      return Status::Fail("unknown phase \"" + p + "\" (one of began, moved, ended, canceled)");
    out.event.id = finger;
    return {};
  }
  if (t == "mouse") {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "frame" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "down" &&
          it.key() != "button")
        return Status::Fail("unknown key \"" + it.key() + "\" for a mouse event");
    int button = 0;
    if (auto b = j.find("button"); b != j.end()) {
      if (!b->is_number_integer() || b->get<int64_t>() < 0 || b->get<int64_t>() >= InputState::kMaxButtons)
        return Status::Fail("\"button\" must be a whole number from 0 to " +
                            std::to_string(InputState::kMaxButtons - 1));
      button = b->get<int>();
    }
    out.event.id = button;
    // A plain move unless "down" says otherwise. {"button": 1} alone is an error, since a move has
    // no button, while {"button": 0} alone equals the default and passes as a move.
    out.event.kind = K::MouseMove;
    if (auto d = j.find("down"); d != j.end()) {
      if (!d->is_boolean()) return Status::Fail("\"down\" must be true or false");
      out.event.kind = d->get<bool>() ? K::MouseDown : K::MouseUp;
    } else if (button != 0) {
      return Status::Fail("\"button\" needs \"down\"");
    }
    return {};
  }
  return Status::Fail("unknown type \"" + t + "\" (touch, mouse or app)");
}

}  // namespace

Status InputScript::LoadFile(const std::string& path) {
  TextFile f = ReadTextFile(path);
  if (!f.ok()) return Status::Fail(f.error);
  return Parse(f.text, path);
}

// Works on local lists and stores them only after the last line has passed, so an error leaves the
// previously loaded script and its cursors as they were.
Status InputScript::Parse(const std::string& text, const std::string& fileName) {
  std::vector<ScriptedInput> events;
  std::vector<ScriptedAppEvent> appEvents;
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string line;
  int lineNo = 0;
  int64_t clock = -1;
  while (std::getline(in, line)) {
    // Counts skipped lines too, so that the number in an error matches what an editor shows.
    ++lineNo;
    // With "\r" in the set, an empty line of a file with CRLF endings still counts as blank.
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
    JsonParse parsed = ParseJsonText(line, fileName, JsonLimits{.depth = 8});
    if (!parsed.ok()) {
      // Relies on the parser's message starting with the file name and two separator characters;
      // Fail puts the name back, together with the real line number.
      std::string what = parsed.error.substr(fileName.size() + 2);
      if (what.rfind("line 1, ", 0) == 0) what.erase(0, 8);  // the line is named already
      return Fail(fileName, lineNo, what);
    }
    const Json& j = parsed.value;
    if (!j.is_object()) return Fail(fileName, lineNo, "expected an object {\"frame\": N, \"type\": ...}");
    // A "type" that is not a string compares unequal here and below, and ends up in ParseLine,
    // which rejects it.
    if (auto type = j.find("type"); type != j.end() && *type == "clock") {
      // ParseClock accepts nothing below 0, so -1 can stand for "none yet" and a start of 0 still
      // counts as a first clock.
      if (clock >= 0) return Fail(fileName, lineNo, "a second clock line (a run starts once)");
      if (Status read = ParseClock(j, clock); !read.ok()) return Fail(fileName, lineNo, read.error);
      continue;
    }
    if (auto type = j.find("type"); type != j.end() && *type == "app") {
      ScriptedAppEvent a;
      Status read = ParseFrame(j, a.frame);
      if (read.ok()) read = ParseApp(j, a);
      if (!read.ok()) return Fail(fileName, lineNo, read.error);
      appEvents.push_back(a);
      continue;
    }
    ScriptedInput e;
    if (Status read = ParseLine(j, e); !read.ok()) return Fail(fileName, lineNo, read.error);
    events.push_back(e);
  }
  // Lines may come in any frame order, but the cursors need ascending frames. The sort must be
  // stable: a press and a release in the same frame would otherwise be able to swap.
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  std::stable_sort(appEvents.begin(), appEvents.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  events_ = std::move(events);
  appEvents_ = std::move(appEvents);
  clock_ = clock;
  next_ = nextApp_ = 0;
  return {};
}

// With events at frames 5, 7 and 7, a first call for frame 7 skips the one at 5, queues the other
// two and leaves next_ at 3; a second call for 7 queues nothing.
void InputScript::Feed(int64_t frame, InputState& into) {
  // Frames already passed are dropped, so that a late start cannot replay them in a heap.
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  while (next_ < events_.size() && events_[next_].frame == frame) into.Queue(events_[next_++].event);
}

const ScriptedAppEvent* InputScript::TakeAppEvents(int64_t frame, size_t& count) {
  while (nextApp_ < appEvents_.size() && appEvents_[nextApp_].frame < frame) ++nextApp_;
  // Sorting has put the frame's events side by side, so a pointer to the first and a count
  // describe them without a copy. The pointer leads into appEvents_, and another Parse that
  // succeeds replaces that list.
  const size_t first = nextApp_;
  while (nextApp_ < appEvents_.size() && appEvents_[nextApp_].frame == frame) ++nextApp_;
  count = nextApp_ - first;
  return count ? &appEvents_[first] : nullptr;
}

}  // namespace sd
