#pragma once
// Engine systems announce themselves here, so that the application creates every
// system that is linked in, in a fixed order, without knowing them by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sd {

class SystemRegistry {
 public:
  using Factory = std::function<std::unique_ptr<EngineSystem>(Engine&)>;
  // Lower order runs first within every frame step. A factory may return nullptr
  // (for example rendering under --no-render).
  static bool Register(const char* name, int order, Factory f);
  // Creates every registered system into `engine`, in order.
  static void CreateAll(Engine& engine);
  static std::vector<std::string> Names();
};

}  // namespace sd

// SD_ENGINE_SYSTEM(TweenSystem, 50) { return std::make_unique<TweenSystem>(); }
#define SD_ENGINE_SYSTEM(Name, Order)                                                      \
  static std::unique_ptr<::sd::EngineSystem> SD_CAT(sd_make_system_, Name)(::sd::Engine&); \
  [[maybe_unused]] static const bool SD_CAT(sd_system_registered_, Name) =                 \
      ::sd::SystemRegistry::Register(#Name, Order, &SD_CAT(sd_make_system_, Name));        \
  static std::unique_ptr<::sd::EngineSystem> SD_CAT(sd_make_system_, Name)([[maybe_unused]] ::sd::Engine & engine)

#ifndef SD_CAT
#define SD_CAT2(a, b) a##b
#define SD_CAT(a, b) SD_CAT2(a, b)
#endif
