// Installed services nest: an owner that goes hands back the one installed before it, and
// one that goes out of turn never leaves a dangling service behind.
#include <gtest/gtest.h>

#include <memory>

#include "ads_world.h"
#include "platform/services/analytics_service.h"
#include "platform/services/desktop_ad_service.h"
#include "platform/services/file_analytics.h"

namespace {

// Which of two nested owners goes first, and what Get() is after each goes.
struct Order {
  const char* name;
  bool innerFirst;
};
constexpr Order kOrders[] = {{"inner first", true}, {"outer first", false}};

TEST(ServiceInstall, AdSystemsRestoreTheOneBefore) {
  for (const Order& o : kOrders) {
    SCOPED_TRACE(o.name);
    test::ScratchDir dir("ad_install");
    sd::AdService& none = sd::AdService::Get();
    auto outer = std::make_unique<sd::DesktopAdSystem>(test::FastAds(dir.str()));
    auto inner = std::make_unique<sd::DesktopAdSystem>(test::FastAds(dir.str()));
    EXPECT_EQ(&sd::AdService::Get(), &inner->service());
    if (o.innerFirst) {
      inner.reset();
      EXPECT_EQ(&sd::AdService::Get(), &outer->service());
      outer.reset();
    } else {
      outer.reset();
      EXPECT_EQ(&sd::AdService::Get(), &inner->service());
      inner.reset();
    }
    EXPECT_EQ(&sd::AdService::Get(), &none);
    EXPECT_FALSE(sd::AdService::installed());
  }
}

TEST(ServiceInstall, AnalyticsRestoresTheOneBefore) {
  for (const Order& o : kOrders) {
    SCOPED_TRACE(o.name);
    test::ScratchDir dir("analytics_install");
    sd::AnalyticsService& none = sd::AnalyticsService::Get();
    sd::FileAnalytics outer((dir.path / "outer.jsonl").string());
    sd::FileAnalytics inner((dir.path / "inner.jsonl").string());
    sd::AnalyticsService::Install(&outer);
    sd::AnalyticsService::Install(&inner);
    EXPECT_EQ(&sd::AnalyticsService::Get(), &inner);
    sd::AnalyticsService::Uninstall(o.innerFirst ? &inner : &outer);
    EXPECT_EQ(&sd::AnalyticsService::Get(), o.innerFirst ? &outer : &inner);
    sd::AnalyticsService::Uninstall(o.innerFirst ? &outer : &inner);
    EXPECT_EQ(&sd::AnalyticsService::Get(), &none);
    sd::AnalyticsService::Uninstall(&inner);  // already gone: nothing happens
    EXPECT_EQ(&sd::AnalyticsService::Get(), &none);
  }
}

}  // namespace
