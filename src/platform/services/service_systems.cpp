// The services the running game talks to: the desktop ad back-end and the analytics
// file, both kept in the data folder.
#include "platform/core/paths.h"
#include "platform/core/system_registry.h"
#include "platform/services/desktop_ad_service.h"
#include "platform/services/file_analytics.h"

namespace sd {

namespace {

// Owns the analytics file back-end and installs it while it lives.
class AnalyticsSystem final : public EngineSystem {
 public:
  explicit AnalyticsSystem(std::string path) : analytics_(std::move(path)) { AnalyticsService::Install(&analytics_); }
  ~AnalyticsSystem() override {
    AnalyticsService::Uninstall(&analytics_);
  }

 private:
  FileAnalytics analytics_;
};

}  // namespace

SD_ENGINE_SYSTEM(DesktopAdSystem, Ads) {
  DesktopAdSettings s = engine.options().systems.Get<DesktopAdSettings>();
  if (s.stateDir.empty()) s.stateDir = DataDir();
  s.seed = engine.options().seed;
  return std::make_unique<DesktopAdSystem>(std::move(s));
}

SD_ENGINE_SYSTEM(AnalyticsSystem, Analytics) { return std::make_unique<AnalyticsSystem>(DataDir() + "/" + kAnalyticsFileName); }

}  // namespace sd
