#pragma once
// Settings of engine systems the core knows nothing of (the ad back-end's, say), carried in
// EngineOptions: a module declares its settings struct, the caller fills it in the options
// it makes the engine with, and the system reads it when the engine creates it. So two
// engines in one process (a test beside a child run, a replay) never share a setting, and
// no setting outlives the engine it was given to.
#include <any>
#include <map>
#include <typeindex>

namespace sd {

class SystemSettings {
 public:
  // The settings of type T, made with T's defaults on first use; the reference lives as
  // long as this object (copying the options copies the settings). T must be copyable.
  template <class T>
  T& Of() {
    std::any& a = byType_[typeid(T)];
    if (!a.has_value()) a = T{};
    return *std::any_cast<T>(&a);
  }
  // A copy of the settings of type T; T's defaults when none were set.
  template <class T>
  T Get() const {
    auto it = byType_.find(typeid(T));
    return it == byType_.end() ? T{} : *std::any_cast<T>(&it->second);
  }

 private:
  std::map<std::type_index, std::any> byType_;
};

}  // namespace sd
