/*
 * Collects system factories in one process-wide list and later turns them into systems of an
 * engine. Registration happens in static initialisers, before CreateAll sorts by phase and runs
 * the factories, and CheckRegistrations compares the same list with the phase table to find what
 * is missing.
 */
#include "platform/core/system_registry.h"

#include <algorithm>

#include "platform/core/reflection.h"

namespace sd {

namespace {
struct Entry {
  std::string name;
  SystemPhase phase;
  SystemRegistry::Factory factory;
};
// Built on first use, because registrations in other source files may run before this file's own
// statics.
std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

bool SystemRegistry::Register(const char* name, SystemPhase phase, Factory f) {
  entries().push_back({name, phase, std::move(f)});
  return true;
}

void SystemRegistry::CreateAll(Engine& engine) {
  // Sorted as a copy; the stable sort keeps systems of one phase in the order they registered.
  auto list = entries();
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.phase < b.phase; });
  for (auto& e : list)
    if (auto s = e.factory(engine)) engine.AddSystem(std::move(s));
}

std::vector<std::string> SystemRegistry::Names() {
  std::vector<std::string> out;
  for (auto& e : entries()) out.push_back(e.name);
  return out;
}

RegistrationCheck CheckRegistrations(const std::vector<std::string>& componentTypes) {
  RegistrationCheck r;
  const auto& list = entries();
  for (const SystemPhaseRow& row : kSystemPhases) {
    bool found = std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.name == row.system; });
    if (!found)
      r.missing.push_back(std::string("system ") + row.system + " (phase " +
                          std::to_string(static_cast<int>(row.phase)) + ")");
  }
  for (const std::string& type : componentTypes)
    if (!TypeRegistry::Find(type)) r.missing.push_back("component type " + type);
  return r;
}

std::string RegistrationCheck::message() const {
  std::string out = "not linked in (a library without its registrations?): ";
  for (size_t i = 0; i < missing.size(); ++i) out += (i ? ", " : "") + missing[i];
  return out;
}

}  // namespace sd
