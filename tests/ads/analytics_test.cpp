// The analytics file and every event the game sends through SDKManager: one readable
// JSON line per event, on disk when the call returns, kept in order when reported
// before the start-up; the build label on every entry of the build list.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "ads/sdk_manager.h"
#include "ads_world.h"
#include "platform/core/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/file_analytics.h"

namespace {

// Installs a file-backed service for the length of a test, so that calls through SDKManager end up
// in a file the test can read. The members depend on their order: the folder comes first, the path
// is made from it and the service from the path. The service is uninstalled in the destructor's
// body, before the member it points to is destroyed.
struct Analytics {
  test::ScratchDir dir{"analytics"};
  std::filesystem::path file = dir.path / "events" / "analytics.jsonl";
  sd::FileAnalytics analytics{file.string()};
  Analytics() { sd::AnalyticsService::Install(&analytics); }
  ~Analytics() { sd::AnalyticsService::Uninstall(&analytics); }
  // Reads the file anew at each call, so a test sees what is on disk at that moment and not what
  // the service holds in memory.
  std::vector<nlohmann::json> lines() { return test::ReadJsonLines(file); }
};

TEST(SDKManager, EveryEventSendsItsKindWithTheTextsUnchanged) {
  struct Case {
    std::function<void()> send;
    // Only the fields that belong to the event; the four that every line carries are checked apart
    // from them.
    nlohmann::json fields;
  };
  const std::vector<Case> cases = {
      {[] { SDKManager::LogLevelStart("Level0"); },
       {{"kind", "progression"}, {"status", "start"}, {"progression", "Level0"}}},
      {[] { SDKManager::LogLevelComplete("Level0"); },
       {{"kind", "progression"}, {"status", "complete"}, {"progression", "Level0"}}},
      {[] { SDKManager::LogLevelFail("Level7"); },
       {{"kind", "progression"}, {"status", "fail"}, {"progression", "Level7"}}},
      {[] { SDKManager::LogRewardAd("1", "AdTriple_Reward"); },
       {{"kind", "ad"},
        {"action", "show"},
        {"ad_type", "rewarded_video"},
        {"ad_network", "1"},
        {"placement", "AdTriple_Reward"}}},
      {[] { SDKManager::LogRewardAdClick("0", "Reward_Onclick"); },
       {{"kind", "ad"},
        {"action", "clicked"},
        {"ad_type", "rewarded_video"},
        {"ad_network", "0"},
        {"placement", "Reward_Onclick"}}},
      {[] { SDKManager::LogRewardAdRewardReceived("12", "Reward_RewardReceived"); },
       {{"kind", "ad"},
        {"action", "reward_received"},
        {"ad_type", "rewarded_video"},
        {"ad_network", "12"},
        {"placement", "Reward_RewardReceived"}}},
      {[] { SDKManager::LogInterstitial("3", "Interstitial"); },
       {{"kind", "ad"},
        {"action", "show"},
        {"ad_type", "interstitial"},
        {"ad_network", "3"},
        {"placement", "Interstitial"}}},
      {[] { SDKManager::LogInterstitialClick("3", "Interstitial_Onclick"); },
       {{"kind", "ad"},
        {"action", "clicked"},
        {"ad_type", "interstitial"},
        {"ad_network", "3"},
        {"placement", "Interstitial_Onclick"}}},
      {[] { SDKManager::LogUnlock("Hat_200"); }, {{"kind", "design"}, {"event_id", "Hat_200"}}},
      {[] { SDKManager::LogRewardAd("", ""); },
       {{"kind", "ad"}, {"action", "show"}, {"ad_type", "rewarded_video"}, {"ad_network", ""}, {"placement", ""}}},
  };
  // One file serves all the cases, so after case i it holds i + 1 lines and the newest is the
  // last.
  Analytics a;
  SDKManager::AnalyticsInit();
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i].send();
    auto lines = a.lines();  // read back before anything else happens: it is on disk already
    ASSERT_EQ(lines.size(), i + 1);
    const nlohmann::json& line = lines.back();
    // The sequence starts at 1, so the first case has index 0 and seq 1.
    EXPECT_EQ(line["seq"], i + 1);
    EXPECT_EQ(line["build"], std::string(sd::AppVersion()) + "(1)");
    EXPECT_TRUE(line["time"].is_string());
    for (auto& [k, v] : cases[i].fields.items()) EXPECT_EQ(line[k], v) << "event " << i << " field " << k;
    // The exact size catches a field too many: a level start has 3 of its own and 7 in all, an ad
    // event 5 and 9. Empty texts count as well, since their fields are still written.
    EXPECT_EQ(line.size(), cases[i].fields.size() + 4) << "nothing else: seq, time, session, build";
  }
}

TEST(SDKManager, BuildLabelOnEveryEntryAndAnEmptyListStaysEmpty) {
  for (size_t platforms : {0u, 1u, 3u}) {
    SCOPED_TRACE(platforms);
    test::ScratchDir dir("builds");
    sd::FileAnalytics analytics((dir.path / "a.jsonl").string(), platforms);
    sd::AnalyticsService::Install(&analytics);
    SDKManager::AnalyticsInit();
    // Uninstalled before the checks because the service is a local of this pass and must not stay
    // installed when it ends.
    sd::AnalyticsService::Uninstall(&analytics);
    // The count builds the expected list: 0 gives an empty one, 3 gives the same label three
    // times.
    EXPECT_EQ(analytics.buildList(), std::vector<std::string>(platforms, std::string(sd::AppVersion()) + "(1)"));
    EXPECT_TRUE(analytics.initialized());
  }
  // The label check has AppVersion() on both sides and would hold for any text; this ties it to a
  // value from outside.
  EXPECT_EQ(std::string(sd::AppVersion()), STARDASH_VERSION_FOR_TESTS);
}

TEST(FileAnalytics, EventsBeforeStartUpAreWrittenAtItInOrder) {
  Analytics a;
  SDKManager::LogLevelStart("Level0");
  SDKManager::LogRewardAd("0", "Next_RewardAd");
  // Neither making the service nor reporting to it creates the file; until the start-up, events
  // wait in memory.
  EXPECT_FALSE(std::filesystem::exists(a.file));
  EXPECT_EQ(a.analytics.pendingCount(), 2u);
  SDKManager::AnalyticsInit();
  // Sent after the start-up, so it must land behind the two that waited.
  SDKManager::LogLevelComplete("Level0");
  auto lines = a.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["status"], "start");
  EXPECT_EQ(lines[1]["placement"], "Next_RewardAd");
  EXPECT_EQ(lines[2]["status"], "complete");
  EXPECT_EQ(a.analytics.pendingCount(), 0u);
}

TEST(FileAnalytics, ProcessKilledRightAfterAnEventHasItOnDisk) {
  test::ScratchDir dir("crash");
  auto path = (dir.path / "a.jsonl").string();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child never gets back to the test runner: it ends at the kill below, and only the parent
  // goes on to the checks.
  if (child == 0) {
    sd::FileAnalytics a(path);
    a.Initialize();
    for (int i = 0; i < 5; ++i) a.DesignEvent("event" + std::to_string(i));
    raise(SIGKILL);  // no destructor, no flush at exit
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Confirms that the child died by a signal, since a normal exit could have flushed its buffers
  // and proved nothing.
  ASSERT_TRUE(WIFSIGNALED(status));
  auto lines = test::ReadJsonLines(path);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4]["event_id"], "event4");
}

TEST(FileAnalytics, AppendsToTheFileOfEarlierRunsAndEachRunHasItsSession) {
  test::ScratchDir dir("runs");
  auto path = (dir.path / "a.jsonl").string();
  // Each pass stands for a run of the game: its service is destroyed before the next one opens the
  // same path.
  for (int run = 0; run < 2; ++run) {
    sd::FileAnalytics a(path);
    a.Initialize();
    a.DesignEvent("run" + std::to_string(run));
  }
  auto lines = test::ReadJsonLines(path);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event_id"], "run0");
  EXPECT_EQ(lines[1]["event_id"], "run1");
  // Both runs live in one process, so the process id alone could not tell their sessions apart.
  EXPECT_NE(lines[0]["session"], lines[1]["session"]);
}

TEST(FileAnalytics, UnwritableFileIsReportedOnceAndEventsAreKept) {
  test::ScratchDir dir("blocked");
  // A folder where the file should be: it cannot be opened for writing.
  std::filesystem::create_directories(dir.path / "a.jsonl");
  sd::LogCapture log;
  sd::FileAnalytics a((dir.path / "a.jsonl").string());
  a.Initialize();
  a.DesignEvent("x");
  a.DesignEvent("y");
  // The start-up and two events all meet the same blocked path, yet only one error is logged.
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(a.pendingCount(), 2u);
}

TEST(FileAnalytics, ATornLastLineOfAnEarlierRunLeavesTheNextEventOnALineOfItsOwn) {
  test::ScratchDir dir("torn");
  auto path = dir.path / "a.jsonl";
  // The first line ends with a newline and the second breaks off without one, as a write cut short
  // would leave it.
  std::ofstream(path) << R"({"seq":1,"kind":"design","event_id":"whole"})" "\n" R"({"seq":2,"kind":"de)";
  sd::FileAnalytics a(path.string());
  a.Initialize();
  a.DesignEvent("next");
  std::ifstream in(path);
  std::vector<std::string> lines;
  // Read as plain text, because the torn line is not valid JSON.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  // The torn text stays as it was; the new event only starts on a fresh line after it.
  EXPECT_EQ(lines[1], R"({"seq":2,"kind":"de)");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["event_id"], "next");
}

TEST(FileAnalytics, AFileAtItsSizeBecomesTheOneOlderFile) {
  test::ScratchDir dir("rotate");
  auto path = dir.path / "a.jsonl";
  // An older file is already there, so the switch has to replace it and not move it on to a third
  // name.
  std::ofstream(dir.path / "a.jsonl.1") << "oldest\n";
  const size_t limit = 1000;
  sd::FileAnalytics a(path.string(), 2, limit);
  a.Initialize();
  // Thirty events are more than 1000 bytes can hold, so at least one switch takes place.
  for (int i = 0; i < 30; ++i) a.DesignEvent("event" + std::to_string(i));
  // The limit holds for the finished file, so a line that would go past it has to start the next
  // file.
  EXPECT_LE(std::filesystem::file_size(path), limit);
  EXPECT_LE(std::filesystem::file_size(dir.path / "a.jsonl.1"), limit);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "a.jsonl.2"));
  auto older = test::ReadJsonLines(dir.path / "a.jsonl.1");
  auto newer = test::ReadJsonLines(path);
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  EXPECT_EQ(newer.back()["event_id"], "event29");
  // Nothing between the two files is lost.
  EXPECT_EQ(older.back()["seq"].get<int>() + 1, newer.front()["seq"].get<int>());
}

TEST(FileAnalytics, AFifoInPlaceOfTheFileIsOneErrorAndNoWait) {
  test::ScratchDir dir("fifo");
  auto path = dir.path / "a.jsonl";
  // Opening a FIFO for writing normally blocks until something reads from it. Nothing does here,
  // so a plain open would hang the test.
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  sd::LogCapture log;
  sd::FileAnalytics a(path.string());
  a.Initialize();
  a.DesignEvent("x");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("is a FIFO, not a file"), std::string::npos) << log.errors()[0];
  // The event is kept in memory, just as with a path that cannot be opened.
  EXPECT_EQ(a.pendingCount(), 1u);
}

TEST(FileAnalytics, OddTextsStayOneValidLine) {
  Analytics a;
  SDKManager::AnalyticsInit();
  // The quotes, newline and backslash need escaping in JSON, and the byte 0xff is not valid UTF-8,
  // which the JSON library refuses by default when it writes.
  SDKManager::LogUnlock("a \"quoted\"\nline\twith\\ and \xff bytes");
  std::ifstream in(a.file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The one newline is the end of the line; the one inside the text has to be written as an
  // escape.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  auto lines = a.lines();
  ASSERT_EQ(lines.size(), 1u);
  // The 12 characters end just after the inner newline, which shows that the escapes read back
  // unchanged. What becomes of the bad byte is left open.
  EXPECT_EQ(lines[0]["event_id"].get<std::string>().substr(0, 12), "a \"quoted\"\nl");
}

}  // namespace
