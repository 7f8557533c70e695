// The state hash on the play scene at its first level start: a state that differs in one
// field the hash covers hashes differently; one that differs only outside play hashes the same.
#include "bot/state_hash.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/data_center.h"
#include "data/g.h"
#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "enemy/guard_stage.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "platform/core/stored_settings.h"
#include "platform/render/camera.h"
#include "play_scene_run.h"
#include "player/charactor_controller.h"
#include "player/runner_stage.h"
#include "flow/level_stage.h"

namespace {

// References into one running scene, handed to a row's change. They are good only as long as the
// PlaySceneRun of that row lives, so a Play must not be kept from one row to the next.
struct Play {
  GameTackManager& level;
  CharactorController& runner;
  EnemyGroup& group;  // the first group with two guards
  EnemyAi& guard;     // its first guard
  EnemyAi& second;    // its second
};

// One edit of the level start and the verdict expected of it. The rows are built before any scene
// exists, so a change captures nothing and gets the live objects through its Play argument.
struct Row {
  const char* name;
  std::function<void(Play&)> change;
  bool covered;  // the hash must tell the changed state from the one before
};

// Takes the first group in list order whose first two entries are both set, and gives null when
// there is none. A group with a gap in entry 0 or 1 is passed over even if later entries are set.
// The size is tested before the entries are indexed, and the pointer returned stays owned by the
// level data.
EnemyGroup* GroupOfTwo(const SceneLevelData& data) {
  for (const auto& g : data.m_kEnemeyGroup)
    if (g && g->settings.m_kEnemyList.size() >= 2 && g->settings.m_kEnemyList[0] && g->settings.m_kEnemyList[1]) return g.get();
  return nullptr;
}

TEST(StateHash, TellsApartEveryFieldItCoversAndNothingElse) {
  // The first row is the control: hashing an untouched scene twice must give one value, or a
  // difference in the other rows would prove nothing. The position rows move one axis at a time by
  // 0.01, so an axis left out of the hash, or rounded coarser than that step, fails under its own
  // name. A field newly added to the hash needs a row here with covered set to true.
  const Row rows[] = {
      {"nothing changed", [](Play&) {}, false},
      {"level status", [](Play& p) { p.level.SetGameState(GameStatues::PLAY); }, true},
      {"level number", [](Play& p) { ++test::LevelStage::state(p.level).m_kCLevel; }, true},
      {"money", [](Play&) { G::dc().AddMoney(1); }, true},
      {"runner position across", [](Play& p) { p.runner.transform().SetPosition(p.runner.transform().position() + sd::Vector3{0.01f, 0, 0}); }, true},
      {"runner position up", [](Play& p) { p.runner.transform().SetPosition(p.runner.transform().position() + sd::Vector3{0, 0.01f, 0}); }, true},
      {"runner position along", [](Play& p) { p.runner.transform().SetPosition(p.runner.transform().position() + sd::Vector3{0, 0, 0.01f}); }, true},
      {"runner heading", [](Play& p) { p.runner.transform().SetRotation(sd::Quaternion::Euler(0, 1, 0) * p.runner.transform().rotation()); }, true},
      {"runner speed", [](Play& p) { test::RunnerStage(p.runner).speed(p.runner.speed() + 0.5f); }, true},
      {"runner slowed", [](Play& p) { test::RunnerStage(p.runner).moveType(MoveType::ABSET_SLOW); }, true},
      {"runner disguised", [](Play& p) { test::RunnerStage(p.runner).playerType(PlayerType::MASK); }, true},
      {"runner shielded", [](Play& p) { test::RunnerStage(p.runner).buffType(PlayerBuffType::BUFF); }, true},
      {"runner riding", [](Play& p) { test::RunnerStage(p.runner).riding(true); }, true},
      {"runner gliding", [](Play& p) { test::RunnerStage(p.runner).gliding(true); }, true},
      {"runner falling", [](Play& p) { test::RunnerStage(p.runner).fallPlaying(true); }, true},
      {"runner dead", [](Play& p) { test::RunnerStage(p.runner).dead(true); }, true},
      {"runner's road", [](Play& p) { test::RunnerStage(p.runner).road(p.runner.roadId() + 1); }, true},
      {"one grab more", [](Play& p) { test::RunnerStage(p.runner).grabs(p.runner.grabCount() + 1); }, true},
      {"a group noticed the runner", [](Play& p) { test::GuardStage::noticed(p.group, !p.group.state().isTriggle); }, true},
      {"first guard's position", [](Play& p) { p.guard.transform().SetPosition(p.guard.transform().position() + sd::Vector3{0, 0, 0.01f}); }, true},
      {"second guard's position", [](Play& p) { p.second.transform().SetPosition(p.second.transform().position() + sd::Vector3{0.01f, 0, 0}); }, true},
      {"first guard's action", [](Play& p) { test::GuardStage::action(p.guard, EnemyActionType::WANDER); }, true},
      {"second guard's action", [](Play& p) { test::GuardStage::action(p.second, EnemyActionType::ATTACK_WAIT); }, true},
      {"a guard switched off", [](Play& p) { p.second.gameObject().SetActive(false); }, true},
      // Not play: a player's settings, the cameras that follow play, time left on a pickup's
      // countdown the runner does not have.
      {"sound switched off", [](Play&) { sd::StoredSettings::SetInt("Audio", 0); }, false},
      {"the main camera moved", [](Play&) {
         // With no main camera this row changes nothing and still passes, since it expects an
         // equal hash.
         if (sd::Camera* c = sd::Camera::main()) c->transform().SetPosition(c->transform().position() + sd::Vector3{0, 1, 0});
       }, false},
      {"the runner's unused walk speed", [](Play& p) { p.runner.walkSpeed += 1; }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new run for each row keeps the scene edits from piling up: every change is measured
    // against a level that has just started.
    test::PlaySceneRun run;
    ASSERT_TRUE(run.StartScene());
    GameTackManager* level = GameTackManager::Instance();
    ASSERT_TRUE(level && level->state().m_kLevelData && level->GetMainPlayer());
    EnemyGroup* group = GroupOfTwo(*level->state().m_kLevelData);
    ASSERT_TRUE(group) << "the first art level has a group of two guards";
    // Entries 0 and 1 can be dereferenced here because GroupOfTwo returns only a group where both
    // are set.
    Play play{*level, *level->GetMainPlayer(), *group, *group->settings.m_kEnemyList[0], *group->settings.m_kEnemyList[1]};
    // The two action rows set WANDER on the first guard and ATTACK_WAIT on the second. A guard
    // already in that action would make the row a change to nothing, and its hash would rightly
    // stay the same.
    ASSERT_NE(play.guard.state().m_kCurrentAction, EnemyActionType::WANDER);
    ASSERT_NE(play.second.state().m_kCurrentAction, EnemyActionType::ATTACK_WAIT);
    // No frame is stepped between this hash and the one after the change, so the row's edit is the
    // only thing that can part them.
    const uint64_t before = GameStateHash();
    // Zero is the value for having no level, as the last test checks, so a zero here would mean
    // that the scene was not hashed at all.
    ASSERT_NE(before, 0u);
    row.change(play);
    if (row.covered)
      EXPECT_NE(GameStateHash(), before);
    else
      EXPECT_EQ(GameStateHash(), before);
  }
}

TEST(StateHash, IsZeroWithoutALevel) {
  // StartScene is left out on purpose: the run is set up, but no level is there to hash.
  test::PlaySceneRun run;
  EXPECT_EQ(GameStateHash(), 0u);
}

}  // namespace
