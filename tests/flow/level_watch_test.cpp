// Live content for level designers: an edited template reloads the level in play, a broken
// edit keeps the last good one, and an edit while a level is over waits for the next start.
#include "flow/level_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "data/stored_keys.h"
#include "flow/game_statues.h"
#include "level_fixture.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

// Art level 1's template with a "Sign" of `name` on its root, written so that its time
// surely differs from the file it replaces (a file system may count whole seconds).
void EditLevel1(test::LevelScene& s, const std::string& sign) {
  std::string text = test::LevelTemplate(1);
  const std::string children = R"("children":[)";
  text.insert(text.find(children) + children.size(), R"({"name":")" + sign + R"("},)");
  s.WriteResource("GameLv/NewGameLv_1", text);
}

void Touch(test::LevelScene& s, int secondsLater) {
  const fs::path file = s.content.path / "resources/GameLv/NewGameLv_1.json";
  fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(secondsLater));
}

int WatchErrors(const sd::LogCapture& log) {
  int n = 0;
  for (const auto& e : log.errors()) n += e.find("watch:") != std::string::npos;
  return n;
}

struct WatchedLevel {
  test::LevelScene s{2};
  LevelWatch* watch = nullptr;
  WatchedLevel() {
    watch = s.engine->AddSystem(std::make_unique<LevelWatch>());
    sd::StoredSettings::SetInt(StoredKeys::Level, 6);
    s.Start();
    EXPECT_FALSE(watch->Poll()) << "the first look only learns what is there";
    EXPECT_FALSE(watch->Poll());
  }
  sd::GameObject* Sign(const char* name) const { return s.LevelObject()->FindChild(name); }
};

TEST(LevelWatch, AnEditedTemplateRestartsTheLevelInPlayFromItsStart) {
  WatchedLevel w;
  ASSERT_EQ(w.s.LevelName(), "NewGameLv_1");
  w.s.level->SetGameState(GameStatues::PLAY);
  EditLevel1(w.s, "Sign");
  Touch(w.s, 1);
  sd::LogCapture log;
  EXPECT_TRUE(w.watch->Poll());
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  EXPECT_TRUE(log.Contains("watch: art level 1 read again"));
  ASSERT_NE(w.Sign("Sign"), nullptr) << "the level in play is the edited one";
  EXPECT_EQ(w.s.level->GetGameState(), GameStatues::START) << "from its start";
  EXPECT_EQ(sd::StoredSettings::GetInt(StoredKeys::Level, 0), 6) << "the progress stays";
  EXPECT_FALSE(w.watch->Poll()) << "one change, one reload";
}

TEST(LevelWatch, AnEditThatDoesNotLoadKeepsTheLastGoodLevelAlsoForTheNextStart) {
  WatchedLevel w;
  EditLevel1(w.s, "Good");
  Touch(w.s, 1);
  ASSERT_TRUE(w.watch->Poll());
  sd::Ref<sd::GameObject> good = w.s.LevelObject();
  w.s.WriteResource("GameLv/NewGameLv_1", R"({"name":"NewGameLv_1","components":[)");
  Touch(w.s, 2);
  sd::LogCapture log;
  EXPECT_TRUE(w.watch->Poll());
  EXPECT_EQ(WatchErrors(log), 1);
  EXPECT_TRUE(log.Contains("NewGameLv_1.json")) << "the error names the file";
  // Without a canvas the toast says what it would have shown: the file and the fault only.
  EXPECT_TRUE(log.Contains("not shown: NewGameLv_1.json: line 1, column 37: invalid JSON")) << log.errors().back();
  EXPECT_EQ(log.errors().back().find("syntax error"), std::string::npos) << log.errors().back();
  EXPECT_EQ(w.s.LevelObject(), good.get()) << "the level in place plays on";
  w.s.host->BeginGame();
  EXPECT_NE(w.Sign("Good"), nullptr) << "a restart plays the last good one";
}

TEST(LevelWatch, AnEditWhileTheLevelIsOverIsTakenByTheNextStart) {
  WatchedLevel w;
  w.s.level->SetGameState(GameStatues::END);
  sd::Ref<sd::GameObject> before = w.s.LevelObject();
  EditLevel1(w.s, "Later");
  Touch(w.s, 1);
  EXPECT_TRUE(w.watch->Poll());
  EXPECT_EQ(w.s.LevelObject(), before.get()) << "the end screens are not cut short";
  w.s.host->BeginGame();
  EXPECT_NE(w.Sign("Later"), nullptr);
}

}  // namespace
