#include "data/g.h"

#include <cstdlib>

#include "data/data_center.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

DataCenter& G::dc() {
  static DataCenter instance;
  return instance;
}

std::string G::FormatNum(int num) {
  // The division is in float on purpose: the last digit rounds as a float would.
  const float f = static_cast<float>(num);
  if (num > 1000000000) return fmt::format("{:.1f}B", f / 1000000000.0f);
  if (num > 1000000) return fmt::format("{:.1f}M", f / 1000000.0f);
  if (num > 1000) return fmt::format("{:.1f}K", f / 1000.0f);
  return std::to_string(num);
}

namespace {
// At least two digits, the sign in front of them (-5 -> "-05").
std::string TwoDigits(long long v) { return fmt::format("{}{:02}", v < 0 ? "-" : "", std::llabs(v)); }
}  // namespace

std::string G::FormatTime(int num) {
  const long long seconds = num;  // wide, so that the most negative int has a magnitude
  const long long minutes = seconds / 60;
  return TwoDigits(minutes) + ":" + TwoDigits(seconds - minutes * 60);
}

bool G::Guess(float probability) { return sd::Random::Range(0.0f, 1.0f) > 1.0f - probability; }

void G::CleanContentContainer(sd::GameObject* container) {
  if (!container) return;
  // A copy: children leave the list only when the frame ends, but be safe anyway.
  std::vector<sd::GameObject*> children;
  for (size_t i = 0; i < container->childCount(); ++i) children.push_back(container->GetChild(i));
  for (sd::GameObject* child : children) sd::Destroy(child);
}

std::string G::DebugLine(const std::vector<std::string>& items, std::string arrName) {
  if (!arrName.empty()) arrName += ": ";
  std::string line = arrName + "[ ";
  for (const std::string& item : items) line += item + " ";
  return line + "]";
}

void G::LogDebugLine(const std::vector<std::string>& items, std::string arrName) {
  sd::Log::Info(DebugLine(items, std::move(arrName)));
}

std::string G::ObjectText(const sd::GameObject* o) { return o ? o->name() : "null"; }
