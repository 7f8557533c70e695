#pragma once
// Engine systems announce themselves here, so that the application creates every
// system that is linked in, in a fixed order, without knowing them by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/frame_phases.h"

namespace sd {

class SystemRegistry {
 public:
  using Factory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;
  // Systems are created, and so run, in the order of their phases (frame_phases.h). A
  // factory may return nullptr (for example rendering when nothing is drawn).
  static bool Register(const char* name, SystemPhase phase, Factory f);
  // Creates every registered system into `engine`, in order.
  static void CreateAll(Engine& engine);
  static std::vector<std::string> Names();
};

// What the start-up check found missing. Registration happens in static initialisers, so
// a library linked without them (not whole-archive) loses its types without a word.
struct [[nodiscard]] RegistrationCheck {
  std::vector<std::string> missing;  // "system X (phase Y)" or "component type X"
  bool ok() const { return missing.empty(); }
  std::string message() const;  // one line naming every missing one
};

// A system for every row of kSystemPhases, and each of `componentTypes` (for instance one
// type from every library that registers components) must be registered.
[[nodiscard]] RegistrationCheck CheckRegistrations(const std::vector<std::string>& componentTypes);

}  // namespace sd

// SD_ENGINE_SYSTEM(TweenSystem, Tweens) { return std::make_unique<TweenSystem>(); }
// The second argument names a row of sd::SystemPhase.
#define SD_ENGINE_SYSTEM(Name, Phase)                                                                  \
  static std::unique_ptr<::sd::EngineSystem> SD_CAT(sd_make_system_, Name)(::sd::Engine&);             \
  [[maybe_unused]] static const bool SD_CAT(sd_system_registered_, Name) =                             \
      ::sd::SystemRegistry::Register(#Name, ::sd::SystemPhase::Phase, &SD_CAT(sd_make_system_, Name)); \
  static std::unique_ptr<::sd::EngineSystem> SD_CAT(sd_make_system_, Name)([[maybe_unused]] ::sd::Engine & engine)

#ifndef SD_CAT
#define SD_CAT2(a, b) a##b
#define SD_CAT(a, b) SD_CAT2(a, b)
#endif
