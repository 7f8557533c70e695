/*
 * Sets up a small running game for the ad tests: a real engine, the ad service as one of its
 * systems, analytics written to a file and, if asked for, a scene holding the ad manager. The
 * constructor resets process-wide state (stored settings, time scale, ad account) before any scene
 * object exists, and the scene is built last so its objects find the services in place. Time moves
 * only when a test steps the engine, so the test decides how much latency or ad time passes.
 * Results are read from the manager, the service, the scene or the event file.
 */
#pragma once
// A small game around the ad manager: the level manager, the toast, a win and a fail
// screen and the manager itself, over the real desktop ad service (ticked by the engine)
// and the analytics file, all in a scratch folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ad_account.h"
#include "ads/ads_manager.h"
#include "flow/game_tack_manager.h"
#include "platform/core/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"
#include "platform/services/desktop_ad_service.h"
#include "platform/services/file_analytics.h"
#include "platform/ui/text.h"
#include "test_paths.h"
#include "ui/top_view_ui.h"

namespace test {

// A missing file gives an empty list, because the first getline fails. A line that is not valid
// JSON makes parse throw, which fails the calling test.
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

// At the default step of 1/40 s, a load is answered after about 20 frames and an ad runs for about
// 80. An empty stateDir is replaced by the fixture with its own folder.
inline sd::DesktopAdSettings FastAds(const std::string& stateDir) {
  sd::DesktopAdSettings s;
  s.latency = 0.5f;
  s.adLength = 2.0f;
  s.stateDir = stateDir;
  return s;
}

inline constexpr const char* kGameScene = R"([
  {"name": "GameTackManager", "components": [{"type": "GameTackManager",
     "uIGameWin": "#/Canvas/Win:TopViewUI", "uIFail": "#/Canvas/Fail:TopViewUI"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Win", "active": false, "components": [{"type": "RectTransform"}, {"type": "TopViewUI"}]},
    {"name": "Fail", "active": false, "components": [{"type": "RectTransform"}, {"type": "TopViewUI"}]},
    {"name": "Toast", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
                    {"type": "Toast", "cg": "#/Canvas/Toast:CanvasGroup", "toastText": "#/Canvas/Toast/Text:Text"}],
     "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]},
  {"name": "AdsManager", "components": [{"type": "AdsManager"}]}
])";

struct AdsWorld {
  // Member order matters: the analytics path is built from dir, and dir is destroyed last, after
  // the engine and the analytics that use it.
  ScratchDir dir{"ads"};
  sd::Engine engine{Options()};
  // Owned by the engine; valid only as long as it lives.
  sd::DesktopAdSystem* ads;
  sd::FileAnalytics analytics{(dir.path / "analytics.jsonl").string()};
  AdsManager* manager = nullptr;
  GameTackManager* level = nullptr;

  // Passing build = false leaves the scene out, so a test can change the account first and call
  // Build itself.
  explicit AdsWorld(sd::DesktopAdSettings settings = FastAds(""), bool build = true) {
    if (settings.stateDir.empty()) settings.stateDir = dir.str();
    sd::StoredSettings::DeleteAll();
    sd::Time::SetTimeScale(1);
    AdAccount::Reload(dir.str());
    ads = engine.AddSystem(std::make_unique<sd::DesktopAdSystem>(settings));
    sd::AnalyticsService::Install(&analytics);
    analytics.Initialize();
    ads->service().Initialize(AdAccount::kBuiltInAppId, AdAccount::kBuiltInAppKey);
    if (build) Build();
  }
  ~AdsWorld() {
    AdsManager::successCallback.reset();  // a test's callbacks hold its locals
    sd::AnalyticsService::Uninstall(&analytics);
    sd::StoredSettings::DeleteAll();
    sd::Time::SetTimeScale(1);
  }
  static sd::EngineOptions Options() {
    sd::EngineOptions o;
    o.contentDir = STARDASH_CONTENT_DIR;
    o.noRender = true;
    o.mute = true;
    return o;
  }
  // ASSERT_TRUE returns from this function only. After a failed build, manager and level stay
  // null.
  void Build() {
    sd::Json doc = sd::Json::parse(std::string("{\"objects\": ") + kGameScene + "}");
    sd::LoadResult r = sd::ContentLoader::BuildScene(doc, "ads-scene");
    ASSERT_TRUE(r.ok()) << r.message();
    for (auto& root : r.roots) engine.world().Attach(std::move(root));
    manager = AdsManager::Instance();
    level = GameTackManager::Instance();
  }
  sd::DesktopAdService& service() { return ads->service(); }
  void Frames(int n, float dt = 1 / 40.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Steps until `done` or `limit` frames; true when done.
  template <class F>
  bool FramesUntil(F done, int limit, float dt = 1 / 40.0f) {
    // The condition is tested before each step and once more after the last, so a limit of 0 still
    // checks once and success on the final step counts.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.Step(dt);
    }
    return done();
  }
  bool BothLoaded() {
    return service().IsRewardedReady(manager->adsRewardedId) &&
           service().IsInterstitialReady(manager->adsInterstitialId);
  }
  sd::GameObject* toast() { return sd::GameObject::Find("Canvas")->FindChild("Toast"); }
  std::string toastText() { return toast()->FindChild("Text")->GetComponent<sd::Text>()->text; }
  std::vector<nlohmann::json> events() { return ReadJsonLines(dir.path / "analytics.jsonl"); }
  void Screen(const char* name, bool on) { sd::GameObject::Find("Canvas")->FindChild(name)->SetActive(on); }
};

}  // namespace test
