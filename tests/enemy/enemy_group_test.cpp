// Groups: the notice, the wander ring, the members' behaviour by group type, and the level
// manager's side (reset, visible count, grab volumes, attack selection, stop).
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/guard_stage.h"
#include "enemy_scene.h"
#include "flow/scene_level_data.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "player/ani_param.h"

namespace enemytest {
namespace {

using A = EnemyActionType;
using G = GroupEnemyActionType;

// The runner starts at z 24, about 6.7 from a, 36 from b and 56 from c. Only a is near enough to
// notice, so b can be chasing after one frame only because its group passed the notice on, while
// the second group stays idle.
TEST(EnemyGroupNotice, TheWholeGroupChasesAndTheCameraMovesOncePerGroup) {
  EnemyScene s;
  EnemyGroup* first = s.Group(G::IDLE, {0, 0, 30});
  EnemyAi* a = s.Guard(first, {-3, 0, 30});
  EnemyAi* b = s.Guard(first, {3, 0, 60});  // far out of its own notice distance
  EnemyGroup* second = s.Group(G::IDLE, {0, 0, 80});
  EnemyAi* c = s.Guard(second, {0, 0, 80});
  s.Arm(24);
  s.Frame();
  EXPECT_TRUE(first->state().isTriggle);
  EXPECT_EQ(a->state().m_kCurrentAction, A::CHASE);
  EXPECT_EQ(b->state().m_kCurrentAction, A::CHASE);
  EXPECT_TRUE(b->flagShown());
  EXPECT_TRUE(b->m_ChaseFlag->activeSelf());  // the mark over a guard that has seen the runner
  EXPECT_FALSE(b->m_FlagClothes->activeSelf());
  EXPECT_FALSE(second->state().isTriggle);
  EXPECT_EQ(c->state().m_kCurrentAction, A::IDLE);
  EXPECT_TRUE(s.runner->chase());
  EXPECT_EQ(s.camera->m_iMoveType, 1);

  // A member that notices again does not notice for the group: the mark stays cleared.
  s.runner->SetChase(false);
  // The runner's chase mark was cleared by hand, so a second group notice would show by setting it
  // again. The guard goes back to the chase by its own notice, but its group is already marked and
  // does not repeat its part.
  a->SetAiActionState(A::IDLE);
  s.Frame();
  EXPECT_EQ(a->state().m_kCurrentAction, A::CHASE);
  EXPECT_FALSE(s.runner->chase());

  // The second group notices once on its own; the camera is already at its chase offsets.
  s.PlaceRunner({0, 0, 75});
  // The runner now stands 5 from the second group's guard. That group has its own mark, so it sets
  // the runner's chase mark again.
  s.Frame();
  EXPECT_TRUE(second->state().isTriggle);
  EXPECT_TRUE(s.runner->chase());
  EXPECT_EQ(s.camera->m_iMoveType, 1);

  // Level start: noticed by nobody.
  s.level->ResetAiGroupeState();
  // The reset clears the mark of both groups as well as the flag on the member, so the next level
  // start can notice afresh.
  EXPECT_FALSE(first->state().isTriggle);
  EXPECT_FALSE(second->state().isTriggle);
  EXPECT_FALSE(a->flagShown());
}

TEST(EnemyGroupNotice, AGroupWithAnEmptyListStillMarksTheChase) {
  EnemyScene s;
  EnemyGroup* g = s.Group(G::IDLE);
  EnemyAi* guard = s.Guard(g, {0, 0, 40});
  // Emptied before the first frame, so the group has nobody to send after the runner when the
  // guard notices from 5 away. The group's mark, the runner's mark and the camera move must not
  // depend on the list having entries.
  g->settings.m_kEnemyList.clear();
  s.Arm(35);
  s.Frame();
  EXPECT_TRUE(g->state().isTriggle);
  EXPECT_TRUE(s.runner->chase());
  EXPECT_EQ(s.camera->m_iMoveType, 1);
  EXPECT_EQ(guard->state().m_kCurrentAction, A::CHASE);  // by its own notice
}

// Three stages: the guard notices from 5 away, the disguise stops it, and after the disguise ends
// it chases again from 35 away. The last stage works only because the group's mark outlives the
// disguise.
TEST(EnemyGroupNotice, ANoticedGroupFollowsTheRunnerBeyondTheNoticeDistance) {
  EnemyScene s;
  EnemyGroup* g = s.Group(G::IDLE);
  EnemyAi* guard = s.Guard(g, {0, 0, 40});
  s.Arm(35);
  s.Run(0.2f);
  test::RunnerStage(*s.runner).playerType(PlayerType::MASK);
  s.Frame();
  EXPECT_EQ(guard->state().m_kCurrentAction, A::IDLE);
  EXPECT_EQ(guard->state().m_kCurrentAnimationType, EnemyAnimationType::IDLE);  // it stops running
  EXPECT_TRUE(guard->maskShown());
  // The disguise swaps the two markers: the chase mark goes off and the clothes mark comes on.
  EXPECT_FALSE(guard->m_ChaseFlag->activeSelf());
  EXPECT_TRUE(guard->m_FlagClothes->activeSelf());
  test::RunnerStage(*s.runner).playerType(PlayerType::NORMAL);
  s.PlaceRunner({0, 0, 5});  // 35 away: a group that noticed keeps chasing
  s.Frame();
  EXPECT_EQ(guard->state().m_kCurrentAction, A::CHASE);
  EXPECT_TRUE(guard->m_FlagClothes->activeSelf());  // the markers stay until the reset
  guard->OnReset();
  EXPECT_FALSE(guard->m_FlagClothes->activeSelf());
  EXPECT_FALSE(guard->m_ChaseFlag->activeSelf());
}

// The guard is 30 from the runner and belongs to an ACTION group, which goes to CHASE without a
// notice. The disguise puts it back to IDLE in the same frame, so the previous action is the only
// trace of the chase.
TEST(EnemyGroupNotice, ADisguisedRunnerFlickersAnActionGroupWithoutMovingIt) {
  EnemyScene s;
  EnemyAi* guard = s.Guard(s.Group(G::ACTION), {0, 0, 40});
  s.Arm(10);
  test::RunnerStage(*s.runner).playerType(PlayerType::MASK);
  s.Run(0.2f);
  // Taken after 0.2 s so that the guard has settled. The loop then checks 20 frames in a row,
  // which a guard switching state from one frame to the next would fail.
  sd::Vector3 at = guard->transform().position();
  for (int i = 0; i < 20; ++i) {
    s.Frame();
    EXPECT_EQ(guard->state().m_kCurrentAction, A::IDLE);
    EXPECT_EQ(guard->state().m_kPreAction, A::CHASE);  // set to CHASE and back within the frame
  }
  EXPECT_LT(sd::Vector3::Distance(guard->transform().position(), at), 0.01f);
}

// Points lie between radius - 1 and radius from the centre, measured on the ground: 4 to 5 for a
// radius of 5, and 0.5 to 1.5 for 1.5. The height is copied from the centre, here 0.5.
TEST(EnemyWanderRing, PointsFallOnTheRingAtTheCentresHeight) {
  EnemyScene s;
  EnemyGroup* g = s.Group(G::PATROL, {2, 0.5f, 40});
  for (float radius : {5.0f, 1.5f}) {
    g->settings.m_fCircleRadiu = radius;
    for (int i = 0; i < 300; ++i) {
      sd::Vector3 p = g->GetWanderPoint();
      float r = std::hypot(p.x - 2, p.z - 40);
      EXPECT_GE(r, radius - 1 - 1e-4f);
      EXPECT_LE(r, radius + 1e-4f);
      EXPECT_FLOAT_EQ(p.y, 0.5f);
    }
  }
  // Below 1 the draws cross the centre: points on both sides of it along every line.
  g->settings.m_fCircleRadiu = 0.5f;
  // With a radius of 0.5 the draw runs from -0.5 to 0.5, and a negative draw lands on the opposite
  // side of the centre. Distances therefore go down to 0, and if the draws are even about one in
  // ten falls under 0.05, so 300 draws are plenty. The start value of 1 lies above every allowed
  // distance.
  float nearest = 1;
  for (int i = 0; i < 300; ++i) {
    sd::Vector3 p = g->GetWanderPoint();
    float r = std::hypot(p.x - 2, p.z - 40);
    EXPECT_LE(r, 0.5f + 1e-4f);
    nearest = std::min(nearest, r);
  }
  EXPECT_LT(nearest, 0.05f);
  g->settings.m_kCirclePoint.reset();
  sd::Vector3 p = g->GetWanderPoint();
  EXPECT_LE(std::hypot(p.x, p.z), 0.5f + 1e-4f);  // around the origin without a centre
}

// Steps are found by comparing each frame's action with the one before: IDLE to WANDER is a
// departure, WANDER to IDLE an arrival. The time of an arrival is kept until the next departure to
// measure the rest.
TEST(EnemyPatrol, WandersToRingPointsAndRestsTwoSecondsAfterEachArrival) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    EnemyScene s(1.0f / fps);
    EnemyGroup* g = s.Group(G::PATROL, {0, 0, 60});
    g->settings.m_fCircleRadiu = 4;
    EnemyAi* guard = s.Guard(g, {0, 0, 60});
    s.Arm(0);  // 60 away: never noticed
    int wanders = 0, arrivals = 0;
    float idleSince = 0, t = 0;
    A last = A::IDLE;
    while (t < 16) {
      s.Frame();
      t += s.dt;
      A now = guard->state().m_kCurrentAction;
      if (now == A::WANDER && last == A::IDLE) {
        ++wanders;
        // With a radius of 4 the target must lie 3 to 4 from the group's centre at z 60.
        sd::Vector3 w = guard->state().m_kWanderTargetPoint;
        float r = std::hypot(w.x, w.z - 60);
        EXPECT_GE(r, 3 - 1e-3f);
        EXPECT_LE(r, 4 + 1e-3f);
        // The first departure has no arrival before it, so there is no rest to measure. Later
        // rests may be off by one and a half frames, which is 0.025 s at 60 fps.
        if (arrivals > 0) {
          EXPECT_NEAR(t - idleSince, 2, 1.5f / fps);
        }
        EXPECT_FLOAT_EQ(guard->m_kAnimator->GetFloat(AniParam::i_SpeedState), 0);  // walking
        EXPECT_FLOAT_EQ(guard->m_kAgent->speed, guard->settings.walkSpeed);
      }
      if (now == A::IDLE && last == A::WANDER) {
        ++arrivals;
        idleSince = t;
        // Arrival is judged on the ground plane, leaving height out, and counts from within 0.6 of
        // the target.
        EXPECT_LE(std::hypot(guard->transform().position().x - guard->state().m_kWanderTargetPoint.x,
                             guard->transform().position().z - guard->state().m_kWanderTargetPoint.z),
                  0.6f);
        // The agent is off while the guard rests and has to be on again for the next walk.
        EXPECT_FALSE(guard->m_kAgent->enabled());
      }
      last = now;
    }
    // 16 s must hold at least two full trips. An arrival needs a departure first, so there can
    // never be more arrivals than wanders.
    EXPECT_GE(arrivals, 2);
    EXPECT_GE(wanders, arrivals);
  }
}

// Each guard left out fails one condition: atDistance is exactly 2.5 away, idleClose is near but
// idle, and otherRoad is near and waiting but on road 2. That leaves waiting and close.
TEST(EnemyAttackSelection, WaitingOrChasingStrictlyWithinTheDistanceOnTheRunnersRoad) {
  EnemyScene s;
  EnemyGroup* road1 = s.Group(G::IDLE, {0, 0, 40});
  EnemyGroup* road2 = s.Group(G::IDLE, {0, 0, 60}, 2);
  EnemyAi* waiting = s.Guard(road1, {0, 0, 30});
  EnemyAi* atDistance = s.Guard(road1, {0, 0, 32.5f});
  EnemyAi* close = s.Guard(road1, {2, 0, 30});
  EnemyAi* idleClose = s.Guard(road1, {-1, 0, 30});
  EnemyAi* otherRoad = s.Guard(road2, {1, 0, 30});
  s.Arm(30);
  // In this state the guards do not notice the runner, so the actions set by hand below are not
  // replaced.
  s.level->SetGameState(GameStatues::START);
  s.Run(0.2f);
  // Placed from the guard's actual position after the short run, not from where it was created, so
  // that the distance is exactly 2.5.
  s.PlaceRunner(sd::Vector3{0, 0, -2.5f} + atDistance->transform().position());
  for (EnemyAi* e : {atDistance, close}) e->SetAiActionState(A::CHASE);
  waiting->SetAiActionState(A::ATTACK_WAIT);
  otherRoad->SetAiActionState(A::ATTACK_WAIT);
  // These hold the setup in place: if a distance were off, a guard could be left out for the wrong
  // reason and the test would still pass.
  ASSERT_FLOAT_EQ(EnemyScene::Dist(atDistance, s.runner), 2.5f);
  ASSERT_LT(EnemyScene::Dist(close, s.runner), 2.5f);
  ASSERT_LT(EnemyScene::Dist(idleClose, s.runner), 2.5f);

  std::vector<sd::Ref<EnemyAi>> ready = s.level->GetAttackWaitEnemy();
  ASSERT_EQ(ready.size(), 2u);
  EXPECT_EQ(ready[0].get(), waiting);  // member order
  EXPECT_EQ(ready[1].get(), close);

  // Nobody moves; only the runner's road changes, and the choice switches to the one waiting guard
  // of road 2. Road 3 has no groups, and without level data the result is empty as well.
  test::RunnerStage(*s.runner).road(2);
  ready = s.level->GetAttackWaitEnemy();
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0].get(), otherRoad);
  test::RunnerStage(*s.runner).road(3);
  EXPECT_TRUE(s.level->GetAttackWaitEnemy().empty());
  s.level->UseLevelData(nullptr);
  EXPECT_TRUE(s.level->GetAttackWaitEnemy().empty());
}

// Follows one level through opening and closing the grab volumes, a reset with a smaller visible
// count, and the final stop.
TEST(EnemyLevelManager, ResetKeepsTheVisibleCountOfGroupsAndArmsTheGrabVolumesByRoad) {
  EnemyScene s;
  EnemyGroup* g1 = s.Group(G::IDLE, {0, 0, 30});
  EnemyGroup* g2 = s.Group(G::IDLE, {0, 0, 50}, 2);
  EnemyGroup* g3 = s.Group(G::IDLE, {0, 0, 70});
  EnemyAi* a = s.Guard(g1, {0, 0, 30});
  EnemyAi* b = s.Guard(g2, {0, 0, 50});
  EnemyAi* c = s.Guard(g3, {0, 0, 70});
  g1->settings.m_kEnemyList.push_back(nullptr);  // an empty slot is skipped
  s.Arm();
  EXPECT_TRUE(g3->gameObject().activeSelf());  // the default count keeps every group

  s.level->OpenCatchBodyBox(true);
  EXPECT_TRUE(a->settings.m_kFlyTriggle->activeSelf());
  EXPECT_FALSE(b->settings.m_kFlyTriggle->activeSelf());  // another road
  EXPECT_TRUE(c->settings.m_kFlyTriggle->activeSelf());
  s.level->OpenCatchBodyBox(false);
  EXPECT_FALSE(a->settings.m_kFlyTriggle->activeSelf());

  // The guard and its group are put into a noticed chase by hand, so that the reset has something
  // to undo.
  a->SetAiActionState(A::CHASE);
  test::GuardStage::noticed(*g1, true);
  // A count of 2 keeps the first two groups of the list and switches off the third, whatever road
  // they are on.
  s.level->settings.m_iCanVisiableGroupCount = 2;
  s.level->ResetAiGroupeState();
  EXPECT_TRUE(g1->gameObject().activeSelf());
  EXPECT_TRUE(g2->gameObject().activeSelf());
  EXPECT_FALSE(g3->gameObject().activeSelf());
  EXPECT_FALSE(g1->state().isTriggle);
  EXPECT_EQ(a->state().m_kCurrentAction, A::IDLE);
  EXPECT_FALSE(a->flagShown());

  // The third group is already off from the reset, so only the first two are checked.
  s.level->DisableAllEnemyAI();
  EXPECT_FALSE(g1->gameObject().activeSelf());
  EXPECT_FALSE(g2->gameObject().activeSelf());
}

// Both endings must treat the guards alike. The checks follow the call directly, with no frame in
// between, so the changes have to be made by the call itself.
TEST(EnemyLevelManager, WinAndFailTurnAgentsOnAndIdleAllButTheWaiting) {
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "fail");
    EnemyScene s;
    EnemyGroup* g = s.Group(G::IDLE);
    EnemyAi* chasing = s.Guard(g, {0, 0, 30});
    EnemyAi* waiting = s.Guard(g, {2, 0, 30});
    s.Arm();
    chasing->SetAiActionState(A::CHASE);
    chasing->ExcuteAnimation(EnemyAnimationType::MOVE);
    // Switched off by hand so that the ending is seen to turn it on. Both guards also start with
    // the MOVE animation, which makes the change to IDLE visible on one and its absence visible on
    // the waiting one.
    chasing->m_kAgent->SetEnabled(false);
    waiting->SetAiActionState(A::ATTACK_WAIT);
    waiting->ExcuteAnimation(EnemyAnimationType::MOVE);
    if (win)
      s.level->GameWin();
    else
      s.level->GameFail();
    EXPECT_TRUE(chasing->m_kAgent->enabled());
    EXPECT_EQ(chasing->state().m_kCurrentAnimationType, EnemyAnimationType::IDLE);
    EXPECT_EQ(waiting->state().m_kCurrentAnimationType, EnemyAnimationType::MOVE);
  }
}

TEST(EnemyLevelData, CollectsTheGroupsActiveAtCreationInHierarchyOrder) {
  runnertest::RunnerScene s;
  auto* root = sd::GameObject::Create("Lv");
  // Inactive while the tree is built, because the groups are collected when the root is first
  // activated. Activated earlier, it would miss the groups added later.
  root->SetActive(false);
  auto* data = root->AddComponent<SceneLevelData>();
  auto* end = sd::GameObject::Create("End", root);
  sd::GameObject::Create("EndPointLight", end);
  data->m_kEndPoint = end;
  auto* road1 = sd::GameObject::Create("Road1", root);
  EnemyGroup* inner = sd::GameObject::Create("Inner", road1)->AddComponent<EnemyGroup>();
  EnemyGroup* off = sd::GameObject::Create("Off", road1)->AddComponent<EnemyGroup>();
  // Switched off itself, so it stays inactive when the root is activated and is left out.
  off->gameObject().SetActive(false);
  // Added after inner and off but expected first: the order is that of the hierarchy, the root
  // before its children and Road1 before Last, not the order in which the components were made.
  EnemyGroup* top = root->AddComponent<EnemyGroup>();
  EnemyGroup* last = sd::GameObject::Create("Last", root)->AddComponent<EnemyGroup>();
  root->SetActive(true);
  ASSERT_EQ(data->m_kEnemeyGroup.size(), 3u);
  EXPECT_EQ(data->m_kEnemeyGroup[0].get(), top);
  EXPECT_EQ(data->m_kEnemeyGroup[1].get(), inner);
  EXPECT_EQ(data->m_kEnemeyGroup[2].get(), last);
  off->gameObject().SetActive(true);
  EXPECT_EQ(data->m_kEnemeyGroup.size(), 3u);  // fixed at creation
}

}  // namespace
}  // namespace enemytest
