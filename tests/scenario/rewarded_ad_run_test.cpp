// A rewarded video asked for in the real game, headless with every system, from the
// bootstrap scene on: once with the ad service filling every request and once with it
// filling none. Each run leaves its trace, log, analytics file and screenshots of the ad
// and of the no-ad toast in the build folder (ads-run/<case>/) for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/ad_account.h"
#include "ads/ads_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "platform/core/trace.h"
#include "platform/render/render_system.h"
#include "platform/services/desktop_ad_service.h"
#include "platform/ui/text.h"

namespace {

// Runs the game headless at a fixed step with a desktop ad service of chosen fill rate, asks
// AdsManager for a rewarded video and follows what comes of it. AdRun owns the surroundings of one
// case: data folder, stored settings, trace, log and engine, set up before the bootstrap scene
// loads and taken down in its destructor. The tests move time on only through Seconds, which makes
// the ad's latency and length countable in frames. At the end they read the analytics and trace
// files back as JSON lines to check what was recorded.
constexpr float kDt = 0.025f;

// Blank lines are skipped, and a file that can't be opened gives an empty list, so absent and
// empty look the same to the caller. A line that isn't valid JSON makes parse throw.
std::vector<nlohmann::json> JsonLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

struct AdRun {
  std::filesystem::path out;
  // Read while the members are initialised, before the constructor body changes the data folder,
  // so the destructor can put the old one back.
  std::string previousDataDir = sd::DataDir();
  std::unique_ptr<sd::Engine> engine;
  // Borrowed from the engine and gone with it; null when the engine has no render system.
  sd::RenderSystem* render = nullptr;

  AdRun(const char* name, float fill) : out(std::filesystem::path(STARDASH_BIN_DIR) / "ads-run" / name) {
    // Wiped first, because the tests count lines in these files and leftovers of an earlier run
    // would add to them.
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out / "data");
    sd::SetDataDir((out / "data").string());
    EXPECT_TRUE(sd::StoredSettings::Open((out / "data").string()).ok());
    AdAccount::Reload((out / "data").string());
    EXPECT_EQ(sd::Trace::Open((out / "trace.jsonl").string()).error, "");
    EXPECT_EQ(sd::Log::OpenFile((out / "log.txt").string()).error, "");
    sd::EngineOptions o;
    // A reference into the options, so these values must be set before the engine is built from
    // them below.
    sd::DesktopAdSettings& ads = o.systems.Of<sd::DesktopAdSettings>();
    ads.latency = 0.5f;
    ads.fillRate = fill;
    ads.adLength = 3;
    o.headless = true;
    o.mute = true;
    o.fixedDt = kDt;
    o.contentDir = STARDASH_CONTENT_DIR;
    engine = std::make_unique<sd::Engine>(o);
    sd::SystemRegistry::CreateAll(*engine);
    render = engine->Find<sd::RenderSystem>();
    EXPECT_EQ(engine->LoadSceneNow("Bootstrap").error, "");
  }
  // The engine goes while settings, trace and log are still open, so whatever its systems write on
  // the way out finds them open. The output folder is left in place.
  ~AdRun() {
    AdsManager::successCallback.reset();  // the test's callbacks hold its locals
    engine.reset();
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
    sd::Trace::Close();
    sd::Log::Close();
    sd::SetDataDir(previousDataDir);
  }
  // Rounds to whole frames: 0.05 s is 2 steps and 1.6 s is 64. Without the added half, a quotient
  // a hair below a whole number would lose a frame.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) engine->Step(kDt);
  }
  void Shot(const char* name) {
    ASSERT_NE(render, nullptr) << "no offscreen rendering here";
    EXPECT_EQ(render->WriteScreenshot((out / name).string()).error, "");
  }
  sd::DesktopAdService& ads() { return engine->Find<sd::DesktopAdSystem>()->service(); }
  sd::GameObject* toast() { return sd::GameObject::Find("Canvas")->FindChild("Toast"); }
  // Reads the whole trace again on each call, while it is still open for writing. The local list
  // hides the member of the same name, hence this->out.
  std::vector<nlohmann::json> Traced(const std::string& event) {
    std::vector<nlohmann::json> out;
    for (auto& j : JsonLines(this->out / "trace.jsonl"))
      if (j["event"] == event) out.push_back(j);
    return out;
  }
};

TEST(RewardedAdRun, FilledVideoPlaysToItsEndAndRewardsOnce) {
  AdRun run("fill", 1);
  // Well past the half second of latency, so the first ad has loaded by the time readiness is
  // asked.
  run.Seconds(2);
  ASSERT_NE(AdsManager::Instance(), nullptr);
  ASSERT_TRUE(run.ads().IsRewardedReady(AdsManager::Instance()->adsRewardedId));
  int granted = 0;
  AdsManager::Instance()->showRewardedVideo("AdTriple_Reward");
  // Put in after the request but before the next frame is stepped, so it is there when the reward
  // falls due.
  AdsManager::successCallback = AdsManager::Callbacks{[&] { ++granted; }};
  run.Seconds(0.05f);
  ASSERT_NE(run.ads().adOverlay(), nullptr);
  EXPECT_EQ(run.ads().adOverlay()->countdown->text, "Reward in 3");
  run.Shot("ad_start.png");
  run.Seconds(1.5f);
  // The countdown rounds up: about 1.55 s in, some 1.45 s of the 3 remain and it reads 2. The next
  // 1.6 s carry the ad past its end.
  EXPECT_EQ(run.ads().adOverlay()->countdown->text, "Reward in 2");
  run.Shot("ad_playing.png");
  EXPECT_EQ(granted, 0);
  run.Seconds(1.6f);
  EXPECT_EQ(granted, 1);
  run.Shot("ad_watched.png");
  run.ads().adOverlay()->close->Press();
  // Long enough for the next ad to load after the close, which gives the second "loaded" at the
  // end of the trace. The reward must not be granted again meanwhile.
  run.Seconds(1);
  EXPECT_EQ(run.ads().adOverlay(), nullptr);
  EXPECT_EQ(granted, 1);
  run.Shot("after_close.png");

  auto events = JsonLines(run.out / "data" / "analytics.jsonl");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["action"], "show");
  EXPECT_EQ(events[0]["placement"], "AdTriple_Reward");
  EXPECT_EQ(events[1]["action"], "reward_received");
  std::vector<std::string> names;
  for (auto& e : run.Traced("ad_event"))
    if (e["ad_type"] == "rewarded") names.push_back(e["name"]);
  EXPECT_EQ(names,
            (std::vector<std::string>{"loaded", "video_started", "rewarded", "video_ended", "closed", "loaded"}));
}

TEST(RewardedAdRun, NoFillShowsTheToastAndSendsNothing) {
  AdRun run("nofill", 0);
  run.Seconds(2);
  ASSERT_NE(AdsManager::Instance(), nullptr);
  int granted = 0;
  AdsManager::Instance()->showRewardedVideo("AdTriple_Reward");
  AdsManager::successCallback = AdsManager::Callbacks{[&] { ++granted; }};
  run.Seconds(0.5f);
  EXPECT_EQ(run.ads().adOverlay(), nullptr);
  ASSERT_TRUE(run.toast()->activeSelf());
  EXPECT_EQ(run.toast()->FindChild("Text")->GetComponent<sd::Text>()->text, "No ads now, try later :(");
  run.Shot("toast.png");
  // The toast has to be gone by 1.7 s after the request.
  run.Seconds(1.2f);
  EXPECT_FALSE(run.toast()->activeSelf());
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(JsonLines(run.out / "data" / "analytics.jsonl").empty());
  bool noFill = false;
  // One failed load for lack of fill is enough; however many other ad events there are, they don't
  // undo it.
  for (auto& e : run.Traced("ad_event")) noFill |= e["name"] == "load_failed" && e["error"] == "no_fill";
  EXPECT_TRUE(noFill);
}

}  // namespace
