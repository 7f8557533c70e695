#pragma once
// The runner's small play scene with navigation: a walkable strip 14 wide from z -10 to
// z 110, baked in memory, and enemy groups of the shipped guard placed on it by the test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_baker.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_walkable.h"
#include "player/runner_scene.h"

namespace enemytest {

using runnertest::Calls;
using runnertest::CountCalls;
using runnertest::kFrameRates;

struct EnemyScene : runnertest::RunnerScene {
  sd::NavSystem* nav = nullptr;
  std::vector<EnemyGroup*> groups;

  explicit EnemyScene(float frameDt = 1.0f / 40) : RunnerScene(frameDt) {
    nav = engine.AddSystem(std::make_unique<sd::NavSystem>());
    auto* ground = sd::GameObject::Create("Ground");
    auto* walk = ground->AddComponent<sd::NavWalkable>();
    walk->center = {0, -0.5f, 50};
    walk->size = {14, 1, 120};
    sd::NavBakeResult baked = sd::BakeNavMesh(*ground);
    EXPECT_TRUE(baked.ok()) << baked.error;
    EXPECT_TRUE(nav->AddData(baked.data));
  }

  // A group of `type` on `road` whose wander circle is centred at `centre`; its guards are
  // added with Guard(). The group is listed in the level's data.
  EnemyGroup* Group(GroupEnemyActionType type, sd::Vector3 centre = {0, 0, 40}, int road = 1) {
    auto* obj = sd::GameObject::Create("Group" + std::to_string(groups.size()), &data->gameObject());
    obj->transform().SetPosition(centre);
    auto* g = obj->AddComponent<EnemyGroup>();
    g->settings.m_groupType = type;
    g->settings.m_iRoadId = road;
    g->settings.m_fAttackDistance = 2.5f;
    g->settings.m_kCirclePoint = sd::GameObject::Create("Centre", obj);
    groups.push_back(g);
    data->m_kEnemeyGroup.push_back(g);
    return g;
  }

  // The shipped guard, placed at world `at` facing -z (toward a runner coming up the course).
  EnemyAi* Guard(EnemyGroup* g, sd::Vector3 at) {
    sd::GameObject& group = g->gameObject();
    bool was = group.activeSelf();
    group.SetActive(false);  // the guard finds its group when it first wakes, as in a level
    sd::GameObject* obj = sd::Resources::Instantiate("Enemy/Guard", &group);
    EXPECT_TRUE(obj);
    if (!obj) return nullptr;
    obj->SetName("Guard" + std::to_string(g->settings.m_kEnemyList.size()));
    obj->transform().SetPosition(at);
    obj->transform().SetEulerAngles({0, 180, 0});
    group.SetActive(was);
    auto* ai = obj->GetComponent<EnemyAi>();
    g->settings.m_kEnemyList.push_back(ai);
    return ai;
  }

  // Level start for the enemies, then the level in play with the runner standing at z.
  void Arm(float runnerZ = 10) {
    level->ResetAiGroupeState();
    Play(runnerZ);
  }
  void PlaceRunner(sd::Vector3 p) { runner->transform().SetPosition(p); }
  static float Dist(const sd::Component* a, const sd::Component* b) {
    return sd::Vector3::Distance(a->transform().position(), b->transform().position());
  }
};

}  // namespace enemytest

#include <fstream>
#include <string>

#include "platform/core/trace.h"
#include "test_paths.h"

namespace enemytest {

// The run's trace while it lives: every action change of the enemies, read back as
// "FROM>TO" per enemy name.
class ActionTrace {
 public:
  ActionTrace() : file_(test::UniqueTempPath("actions.jsonl")) { EXPECT_EQ(sd::Trace::Open(file_).error, ""); }
  ~ActionTrace() {
    sd::Trace::Close();
    std::remove(file_.c_str());
  }
  // Closes the trace; the changes of `enemy` in order.
  std::vector<std::string> Changes(const std::string& enemy) {
    std::vector<std::string> out;
    for (const auto& j : Lines("enemy_action"))
      if (j["enemy"] == enemy) out.push_back(j["from"].get<std::string>() + ">" + j["to"].get<std::string>());
    return out;
  }
  std::vector<sd::Json> Lines(const std::string& event) {
    sd::Trace::Close();
    std::vector<sd::Json> out;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) {
      sd::Json j = sd::Json::parse(line);
      if (j["event"] == event) out.push_back(j);
    }
    return out;
  }

 private:
  std::string file_;
};

}  // namespace enemytest
