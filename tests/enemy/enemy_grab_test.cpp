// The volumes between a guard and the runner: the catch body counts grabs (the third one
// kills), the shield body knocks the guard away; only an enemy's direct child is an enemy.
#include <gtest/gtest.h>

#include "enemy_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "triggers/define_triggle.h"
#include "triggers/fly_triggle.h"
#include "triggers/item_triggle.h"
#include "triggers/triggle_contact.h"

namespace enemytest {
namespace {

void Body(sd::GameObject* body, float radius, bool shield) {
  auto* sphere = body->AddComponent<sd::SphereCollider>();
  sphere->center = {0, 1, 0};
  sphere->radius = radius;
  sphere->isTrigger = true;
  if (shield)
    body->AddComponent<DefineTriggle>();
  else
    body->AddComponent<FlyTriggle>();
}

struct GrabScene : EnemyScene {
  EnemyAi* guard = nullptr;
  GrabScene() {
    Body(catchBody, 0.55f, false);
    Body(defineBody, 1.2f, true);
    guard = Guard(Group(GroupEnemyActionType::IDLE), {0, 0, 40});
    Arm(10);
    level->SetGameState(GameStatues::START);  // the guard stands; the test moves it
    guard->settings.m_kFlyTriggle->SetActive(true);
    Away();
  }
  // In front of the runner, facing it: the hit pushes the runner back 2 units each time.
  void Touch() {
    guard->transform().SetPosition(runner->transform().position() + sd::Vector3{0, 0, 1.2f});
    Run(0.1f);
  }
  void Away() {
    guard->transform().SetPosition(runner->transform().position() + sd::Vector3{0, 0, 20});
    Run(0.1f);
  }
};

TEST(EnemyGrab, EachTouchOfTheCatchBodyCountsAndTheThirdKills) {
  GrabScene s;
  ASSERT_TRUE(s.guard);
  for (int grab = 1; grab <= 3; ++grab) {
    SCOPED_TRACE(grab);
    s.Touch();
    EXPECT_EQ(s.runner->grabCount(), grab);
    EXPECT_TRUE(s.hitEffect->gameObject().activeSelf());
    EXPECT_EQ(s.runner->IsDead(), grab == 3);
    EXPECT_EQ(CountCalls("state.GameFail"), grab == 3 ? 1 : 0);
    s.Away();
  }
  s.Touch();  // a dead runner is not caught again, and the fail is not restarted
  EXPECT_EQ(s.runner->grabCount(), 3);
  EXPECT_EQ(CountCalls("state.GameFail"), 1);
}

TEST(EnemyGrab, AHiddenGrabVolumeCatchesNothing) {
  GrabScene s;
  s.guard->settings.m_kFlyTriggle->SetActive(false);
  s.Touch();
  EXPECT_EQ(s.runner->grabCount(), 0);
}

TEST(EnemyGrab, TheShieldBodyKnocksTheGuardAwayInsteadOfBeingCaught) {
  GrabScene s;
  s.catchBody->SetActive(false);
  s.defineBody->SetActive(true);
  s.Touch();
  EXPECT_TRUE(s.guard->dead());
  EXPECT_FALSE(s.guard->settings.m_kFlyTriggle->activeSelf());
  EXPECT_TRUE(s.hitEffect->gameObject().activeSelf());
  EXPECT_EQ(s.runner->grabCount(), 0);
  s.Run(1);
  EXPECT_GT(s.guard->transform().position().y, 9.5f);
}

TEST(EnemyGrab, AShieldPickupBringsOutTheGrabVolumesOfItsRoadForItsDuration) {
  GrabScene s;
  EnemyAi* other = s.Guard(s.Group(GroupEnemyActionType::IDLE, {0, 0, 60}, 2), {0, 0, 60});
  s.level->ResetAiGroupeState();
  s.guard->settings.m_kFlyTriggle->SetActive(false);
  auto* pickup = sd::GameObject::Create("Pickup", sd::GameObject::Create("Shown"))->AddComponent<ItemTriggle>();
  pickup->m_ItemType = ItemTriggle::ItemType::SHIELD;
  pickup->m_DurTime = 1;
  s.runner->EnterBuffTriggleEvent(*pickup);
  EXPECT_TRUE(s.guard->settings.m_kFlyTriggle->activeSelf());
  EXPECT_FALSE(other->settings.m_kFlyTriggle->activeSelf());  // another road
  s.Run(1.2f);
  EXPECT_FALSE(s.guard->settings.m_kFlyTriggle->activeSelf());
}

TEST(EnemyRecognition, OnlyADirectChildOfAnEnemyIsOne) {
  GrabScene s;
  sd::GameObject* deeper = sd::GameObject::Create("Deeper", s.guard->settings.m_kFlyTriggle.get());
  auto* deep = deeper->AddComponent<sd::BoxCollider>();
  auto* own = s.guard->gameObject().AddComponent<sd::BoxCollider>();
  auto* grab = s.guard->settings.m_kFlyTriggle->GetComponent<sd::SphereCollider>();
  ASSERT_TRUE(grab);
  EXPECT_EQ(EnemyOf(*grab), s.guard);
  EXPECT_EQ(EnemyOf(*deep), nullptr);
  EXPECT_EQ(EnemyOf(*own), nullptr);
  EXPECT_EQ(EnemyOf(*s.catchBody->GetComponent<sd::SphereCollider>()), nullptr);
}

}  // namespace
}  // namespace enemytest
