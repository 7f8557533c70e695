#include "platform/core/system_registry.h"

#include <algorithm>

namespace sd {

namespace {
struct Entry {
  std::string name;
  int order;
  SystemRegistry::Factory factory;
};
std::vector<Entry>& entries() {
  static std::vector<Entry> e;
  return e;
}
}  // namespace

bool SystemRegistry::Register(const char* name, int order, Factory f) {
  entries().push_back({name, order, std::move(f)});
  return true;
}

void SystemRegistry::CreateAll(Engine& engine) {
  auto list = entries();
  std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
  for (auto& e : list)
    if (auto s = e.factory(engine)) engine.AddSystem(std::move(s));
}

std::vector<std::string> SystemRegistry::Names() {
  std::vector<std::string> out;
  for (auto& e : entries()) out.push_back(e.name);
  return out;
}

}  // namespace sd
