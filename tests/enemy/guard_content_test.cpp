// The shipped guard and the guards of art level 1: what the enemy code expects of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemy/enemy_animation_event.h"
#include "enemy_scene.h"
#include "flow/scene_level_data.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace enemytest {
namespace {

using A = EnemyActionType;

// Checks the shipped guard and art level 1 against what the enemy code looks up in them:
// components, child objects, animator parameters, clip events, group lists and walkable ground.
// The guard tests build an EnemyScene, add a group and then a guard to it, and the two that play
// frames call Arm() first. The level tests load the whole level template instead, once as an
// instance to read its groups and once as a prototype to bake its navigation. Each test makes its
// own scene, so none depends on another having run.
TEST(GuardContent, TheTemplateCarriesWhatTheGuardFindsAtCreation) {
  EnemyScene s;
  sd::LogCapture log;
  EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), {0, 0, 40});
  ASSERT_TRUE(guard);
  sd::GameObject& obj = guard->gameObject();
  EXPECT_EQ(guard->m_kAgent.get(), obj.GetComponent<sd::NavMeshAgent>());
  EXPECT_FLOAT_EQ(guard->m_kAgent->baseOffset, -0.05f);
  ASSERT_TRUE(guard->m_kAnimator);
  EXPECT_FALSE(guard->m_kAnimator->applyRootMotion);
  auto* receiver = guard->m_kAnimator->gameObject().GetComponent<EnemyAnimationEvent>();
  ASSERT_TRUE(receiver);
  EXPECT_EQ(receiver->m_kEnemy.get(), guard);
  // The grab volume is a hidden trigger right below the guard, the markers hidden too.
  ASSERT_TRUE(guard->settings.m_kFlyTriggle);
  EXPECT_EQ(guard->settings.m_kFlyTriggle->parent(), &obj);
  EXPECT_FALSE(guard->settings.m_kFlyTriggle->activeSelf());
  auto* grab = guard->settings.m_kFlyTriggle->GetComponent<sd::Collider>();
  ASSERT_TRUE(grab);
  EXPECT_TRUE(grab->isTrigger);
  for (const auto* flag : {guard->m_ChaseFlag.get(), guard->m_FlagClothes.get()}) {
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->parent(), &obj);
    EXPECT_FALSE(flag->activeSelf());
  }
  EXPECT_NE(guard->m_ChaseFlag.get(), guard->m_FlagClothes.get());
  EXPECT_TRUE(log.errors().empty());
}

// Parameters and clip events are matched by name, so a renamed one still compiles; this test ties
// the names in the controller to those used in code.
TEST(GuardContent, TheControllerHasTheParametersAndStatesTheGuardUses) {
  EnemyScene s;
  EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), {0, 0, 40});
  ASSERT_TRUE(guard);
  sd::Animator* a = guard->m_kAnimator.get();
  const sd::AnimController* c = a->runtimeController();
  ASSERT_TRUE(c);
  struct Param {
    const char* name;
    sd::AnimParamType type;
  };
  for (Param p : {Param{"Idle", sd::AnimParamType::Bool}, Param{"Move", sd::AnimParamType::Bool},
                  Param{"Speed", sd::AnimParamType::Float}, Param{"Attack", sd::AnimParamType::Trigger},
                  Param{"AttackEnd", sd::AnimParamType::Trigger}}) {
    int i = c->FindParameter(p.name);
    // Stops the test on a negative index, which the cast below would turn into a huge one and read
    // far outside the parameters.
    ASSERT_GE(i, 0) << p.name;
    EXPECT_EQ(c->parameters[static_cast<size_t>(i)].type, p.type) << p.name;
  }
  // The end of the attack is reported by a clip, to a method the receiver has.
  bool reports = false;
  // Only the first layer is searched, and one clip with the event is enough. States without a clip
  // are passed over.
  for (const auto& state : c->layers[0].states)
    if (state.clip)
      for (const auto& e : state.clip->events) reports |= e.function == "OnAttackEndEvent";
  EXPECT_TRUE(reports);
  const sd::TypeInfo* t = sd::TypeRegistry::Find("EnemyAnimationEvent");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->FindMethod("OnAttackEndEvent"));
  EXPECT_TRUE(t->FindMethod("NeedApplyAnimationMove"));
}

TEST(GuardContent, GaitsFollowTheAction) {
  EnemyScene s;
  EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), {0, 0, 40});
  ASSERT_TRUE(guard);
  // The runner starts 40 units from the guard, against 5 in the test without an animator, where a
  // chase is expected at once. Here the calls below are meant to pick the gait.
  s.Arm(0);
  sd::Animator* a = guard->m_kAnimator.get();
  // Accepts a state that is still being blended in as well as the current one, so the checks don't
  // depend on a blend being over after 0.3 s.
  auto in = [a](const char* state) { return a->IsCurrentState(state) || a->nextStateId() == sd::AnimHash(state); };
  EXPECT_TRUE(a->IsCurrentState("Idle"));
  guard->ExcuteAnimation(EnemyAnimationType::MOVE);  // not chasing: a walk
  s.Run(0.3f);
  EXPECT_TRUE(in("Walk"));
  EXPECT_FLOAT_EQ(guard->m_kAgent->speed, guard->settings.walkSpeed);
  // The same MOVE request now has to give a run: the gait and the agent's speed come from the
  // action, so it is set before the animation is asked for.
  guard->SetAiActionState(A::CHASE);
  guard->ExcuteAnimation(EnemyAnimationType::MOVE);
  s.Run(0.3f);
  EXPECT_TRUE(in("Run"));
  EXPECT_FLOAT_EQ(guard->m_kAgent->speed, guard->settings.runspeed);
  guard->ExcuteAnimation(EnemyAnimationType::IDLE);
  s.Run(0.3f);
  EXPECT_TRUE(in("Idle"));
}

TEST(GuardContent, AGuardWithoutAnAnimatorSaysSoAndStillChangesItsAction) {
  EnemyScene s;
  EnemyAi* guard = s.Guard(s.Group(GroupEnemyActionType::IDLE), {0, 0, 40});
  ASSERT_TRUE(guard);
  s.Arm(35);
  // Removed only after Arm(), so the guard has already started with its animator and loses it in
  // play. The log is opened afterwards and holds just what the next frame reports.
  sd::DestroyImmediate(guard->m_kAnimator.get());
  sd::LogCapture log;
  s.Frame();
  // With the runner at z 35 and the guard at z 40, one frame is enough to start the chase,
  // animator or not.
  EXPECT_EQ(guard->state().m_kCurrentAction, A::CHASE);
  ASSERT_FALSE(log.errors().empty());
  EXPECT_EQ(log.errors().front(), "EnemyAI==>Animator is null,check it !");
}

// One group of each type on the first road, and sentries behind the crate wall of the last.
TEST(ArtLevel1Content, GroupsOfEachTypeListTheirOwnGuardsOnTheirRoads) {
  runnertest::RunnerScene s;
  sd::GameObject* lv = sd::Resources::Instantiate("GameLv/NewGameLv_1");
  ASSERT_TRUE(lv);
  auto* data = lv->GetComponent<SceneLevelData>();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->m_kEnemeyGroup.size(), 4u);
  std::vector<GroupEnemyActionType> firstRoad;
  for (const auto& ref : data->m_kEnemeyGroup) {
    EnemyGroup* g = ref.get();
    ASSERT_TRUE(g);
    SCOPED_TRACE(g->gameObject().name());
    if (g->settings.m_iRoadId == 1)
      firstRoad.push_back(g->settings.m_groupType);
    else
      EXPECT_EQ(g->settings.m_iRoadId, 4) << "the last road, after the glide";
    EXPECT_TRUE(g->settings.m_kCirclePoint);
    std::vector<EnemyAi*> children;
    // Only direct children count, taken in hierarchy order. The group's list must hold the same
    // guards in the same order, so a guard added to the level but not listed fails here.
    for (const auto& child : g->gameObject().children())
      if (auto* e = child->GetComponent<EnemyAi>()) children.push_back(e);
    ASSERT_EQ(g->settings.m_kEnemyList.size(), children.size());
    for (size_t i = 0; i < children.size(); ++i) {
      EXPECT_EQ(g->settings.m_kEnemyList[i].get(), children[i]);
      EXPECT_EQ(children[i]->m_kNowGroup.get(), g);
    }
  }
  // Sorted so that the order of the groups in the level doesn't matter; the expected list is
  // therefore written in ascending enum order. It also fixes the split: three groups on road 1,
  // which leaves one for road 4.
  std::sort(firstRoad.begin(), firstRoad.end());
  EXPECT_EQ(firstRoad, (std::vector<GroupEnemyActionType>{GroupEnemyActionType::ACTION, GroupEnemyActionType::IDLE,
                                                          GroupEnemyActionType::PATROL}));
}

TEST(ArtLevel1Content, GuardsWalkAroundTheCratesAndTheLog) {
  runnertest::RunnerScene s;
  auto* nav = s.engine.AddSystem(std::make_unique<sd::NavSystem>());
  auto proto = sd::Resources::LoadPrototype("GameLv/NewGameLv_1");
  ASSERT_TRUE(proto.ok()) << proto.error;
  // Bakes the prototype itself, so the obstacle boxes read below belong to the very objects the
  // mesh was made from.
  sd::NavBakeResult baked = sd::BakeNavMesh(*proto.value);
  ASSERT_TRUE(baked.ok()) << baked.error;
  ASSERT_TRUE(nav->AddData(baked.data));
  // Blocked on each obstacle, open a step beside its wider-spaced end.
  sd::Vector3 near;
  // Open ground is sampled first: on an empty mesh the blocked checks below would pass without
  // proving anything.
  EXPECT_TRUE(nav->SamplePosition({0, 0, 20}, 0.2f, near));
  for (const char* name : {"Course/Crates", "Course/Log"}) {
    SCOPED_TRACE(name);
    const sd::GameObject* o = proto.value->FindChild(name);
    ASSERT_TRUE(o);
    const auto* box = o->GetComponent<sd::NavWalkable>();
    ASSERT_TRUE(box);
    ASSERT_FALSE(box->walkable);
    sd::Vector3 c = o->transform().position();
    EXPECT_FALSE(nav->SamplePosition(c, 0.2f, near));
    // Steps towards the middle of the course, where the gap is. A box 4 wide centred at x 2 gives
    // side -1 and a sample at 2 - (2 + 1.2) = -1.2, which is 1.2 beyond its edge.
    float side = c.x > 0 ? -1.0f : 1.0f;
    EXPECT_TRUE(nav->SamplePosition(c + sd::Vector3{side * (box->size.x * 0.5f + 1.2f), 0, 0}, 0.2f, near));
  }
}

}  // namespace
}  // namespace enemytest
