#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/json_text.h"

namespace sd {

namespace {

using Json = nlohmann::json;

bool Fail(std::string* why, const std::string& file, int line, const std::string& what) {
  if (why) *why = file + ": line " + std::to_string(line) + ": " + what;
  return false;
}

bool Number(const Json& obj, const char* key, double& out, std::string& err) {
  auto it = obj.find(key);
  if (it == obj.end()) return err = std::string("\"") + key + "\" is missing", false;
  if (!it->is_number()) return err = std::string("\"") + key + "\" must be a number", false;
  out = it->get<double>();
  if (!std::isfinite(out)) return err = std::string("\"") + key + "\" must be finite", false;
  return true;
}

constexpr double kLongestAway = 600;

bool ParseApp(const Json& j, ScriptedAppEvent& out, std::string& err) {
  using K = ScriptedAppEvent::Kind;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "frame" && it.key() != "type" && it.key() != "event" && it.key() != "for")
      return err = "unknown key \"" + it.key() + "\" for an app event", false;
  static const std::pair<const char*, K> kNames[] = {
      {"background", K::Background},    {"minimize", K::Minimize}, {"hide", K::Hide}, {"focus_lost", K::FocusLost},
      {"focus_gained", K::FocusGained}, {"close", K::Close},       {"quit", K::Quit}};
  auto ev = j.find("event");
  const char* kList = "background, minimize, hide, focus_lost, focus_gained, close, quit";
  if (ev == j.end() || !ev->is_string()) return err = std::string("\"event\" must be one of ") + kList, false;
  const std::string name = ev->get<std::string>();
  bool known = false;
  for (auto& [n, k] : kNames)
    if (name == n) out.kind = k, known = true;
  if (!known) return err = "unknown app event \"" + name + "\" (one of " + kList + ")", false;
  const bool away = out.kind == K::Background || out.kind == K::Minimize || out.kind == K::Hide;
  if (!away) {
    if (j.contains("for")) return err = "\"for\" is only for background, minimize and hide", false;
    return true;
  }
  if (!Number(j, "for", out.seconds, err)) return false;
  // The loop sleeps while the app is away: without a way back the run would never end.
  if (!(out.seconds > 0 && out.seconds <= kLongestAway))
    return err = "\"for\" must be above 0 and at most " + std::to_string(int(kLongestAway)) + " seconds", false;
  return true;
}

int64_t ParseFrame(const Json& j, std::string& err) {
  auto frame = j.find("frame");
  if (frame == j.end() || !frame->is_number_integer() || frame->get<int64_t>() < 1)
    return err = "\"frame\" must be a whole number from 1", 0;
  return frame->get<int64_t>();
}

bool ParseLine(const Json& j, ScriptedInput& out, std::string& err) {
  using K = RawInputEvent::Kind;
  out.frame = ParseFrame(j, err);
  if (out.frame == 0) return false;
  auto type = j.find("type");
  if (type == j.end() || !type->is_string()) return err = "\"type\" must be \"touch\", \"mouse\" or \"app\"", false;
  double x = 0, y = 0;
  if (!Number(j, "x", x, err) || !Number(j, "y", y, err)) return false;
  out.event.position = {float(x), float(y)};

  const std::string t = type->get<std::string>();
  if (t == "touch") {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "frame" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "finger" &&
          it.key() != "phase")
        return err = "unknown key \"" + it.key() + "\" for a touch", false;
    int finger = 0;
    if (auto f = j.find("finger"); f != j.end()) {
      if (!f->is_number_integer() || f->get<int64_t>() < 0 || f->get<int64_t>() >= InputState::kMaxTouches)
        return err = "\"finger\" must be a whole number from 0 to " + std::to_string(InputState::kMaxTouches - 1),
               false;
      finger = f->get<int>();
    }
    auto phase = j.find("phase");
    if (phase == j.end() || !phase->is_string())
      return err = "\"phase\" must be one of began, moved, ended, canceled", false;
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
      return err = "unknown phase \"" + p + "\" (one of began, moved, ended, canceled)", false;
    out.event.id = finger;
    return true;
  }
  if (t == "mouse") {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "frame" && it.key() != "type" && it.key() != "x" && it.key() != "y" && it.key() != "down" &&
          it.key() != "button")
        return err = "unknown key \"" + it.key() + "\" for a mouse event", false;
    int button = 0;
    if (auto b = j.find("button"); b != j.end()) {
      if (!b->is_number_integer() || b->get<int64_t>() < 0 || b->get<int64_t>() >= InputState::kMaxButtons)
        return err = "\"button\" must be a whole number from 0 to " + std::to_string(InputState::kMaxButtons - 1),
               false;
      button = b->get<int>();
    }
    out.event.id = button;
    out.event.kind = K::MouseMove;
    if (auto d = j.find("down"); d != j.end()) {
      if (!d->is_boolean()) return err = "\"down\" must be true or false", false;
      out.event.kind = d->get<bool>() ? K::MouseDown : K::MouseUp;
    } else if (button != 0) {
      return err = "\"button\" needs \"down\"", false;
    }
    return true;
  }
  return err = "unknown type \"" + t + "\" (touch, mouse or app)", false;
}

}  // namespace

bool InputScript::LoadFile(const std::string& path, std::string* why) {
  TextFile f = ReadTextFile(path);
  if (!f.ok()) {
    if (why) *why = f.error;
    return false;
  }
  return Parse(f.text, path, why);
}

bool InputScript::Parse(const std::string& text, const std::string& fileName, std::string* why) {
  std::vector<ScriptedInput> events;
  std::vector<ScriptedAppEvent> appEvents;
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  const bool bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::istringstream in(bom ? text.substr(3) : text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
    JsonParse parsed = ParseJsonText(line, fileName, JsonLimits{.depth = 8});
    if (!parsed.ok()) {
      std::string what = parsed.error.substr(fileName.size() + 2);
      if (what.rfind("line 1, ", 0) == 0) what.erase(0, 8);  // the line is named already
      return Fail(why, fileName, lineNo, what);
    }
    const Json& j = parsed.doc;
    std::string err;
    if (!j.is_object()) return Fail(why, fileName, lineNo, "expected an object {\"frame\": N, \"type\": ...}");
    if (auto type = j.find("type"); type != j.end() && *type == "app") {
      ScriptedAppEvent a;
      if ((a.frame = ParseFrame(j, err)) == 0 || !ParseApp(j, a, err)) return Fail(why, fileName, lineNo, err);
      appEvents.push_back(a);
      continue;
    }
    ScriptedInput e;
    if (!ParseLine(j, e, err)) return Fail(why, fileName, lineNo, err);
    events.push_back(e);
  }
  std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  std::stable_sort(appEvents.begin(), appEvents.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
  events_ = std::move(events);
  appEvents_ = std::move(appEvents);
  next_ = nextApp_ = 0;
  return true;
}

void InputScript::Feed(int64_t frame, InputState& into) {
  // Frames already passed are dropped, so that a late start cannot replay them in a heap.
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
  while (next_ < events_.size() && events_[next_].frame == frame) into.Queue(events_[next_++].event);
}

const ScriptedAppEvent* InputScript::TakeAppEvents(int64_t frame, size_t& count) {
  while (nextApp_ < appEvents_.size() && appEvents_[nextApp_].frame < frame) ++nextApp_;
  const size_t first = nextApp_;
  while (nextApp_ < appEvents_.size() && appEvents_[nextApp_].frame == frame) ++nextApp_;
  count = nextApp_ - first;
  return count ? &appEvents_[first] : nullptr;
}

}  // namespace sd
