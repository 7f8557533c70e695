// Pickup effects on the runner: shield, glider and disguise, each started, counted down
// and ended at 20, 40 and 60 frames per second, and how they end one another.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "player/ani_param.h"
#include "runner_scene.h"
#include "triggers/item_triggle.h"

namespace runnertest {
namespace {

using Item = ItemTriggle::ItemType;

// Steps whole frames until `done` holds and returns the simulated seconds. `done` is asked before
// the first frame, so a condition that already holds gives 0. When it never holds the result is
// about `limit`, and it is the caller's comparison that fails. The end is seen only on a frame
// boundary, hence the callers' tolerance of 1.5 frames: 0.075 s at 20 fps, 0.025 s at 60.
float SecondsUntil(RunnerScene& s, const std::function<bool()>& done, float limit = 8) {
  float t = 0;
  while (!done() && t < limit) {
    s.Frame();
    t += s.dt;
  }
  return t;
}

// A pickup as levels place it: the visible object, the volume below it.
ItemTriggle* Pickup(Item type, float seconds, float height = 0, int roads = 0) {
  // The visible object is the parent, so hiding it is observed through Shown(), while the runner
  // is handed the component on the child.
  sd::GameObject* shown = sd::GameObject::Create("PickupShown");
  ItemTriggle* item = sd::GameObject::Create("Pickup", shown)->AddComponent<ItemTriggle>();
  item->m_ItemType = type;
  item->m_DurTime = seconds;
  item->m_Height = height;
  item->m_RoadId = roads;
  return item;
}
sd::GameObject* Shown(ItemTriggle* item) { return item->gameObject().parent(); }

// Leaves the finger down and dragged forward with one frame already run, so a pickup taken next
// meets a runner on the move. Tests that need a standing runner or a lifted finger change that
// afterwards.
void Running(RunnerScene& s, float z = 10) {
  s.Play(z);
  s.Press();
  s.Drag({0, 1});
  s.Frame();
}

PlayerRoot* Root(RunnerScene& s, size_t model) { return s.models[model]->GetComponent<PlayerRoot>(); }

// The checks right after the pickup run without a frame between, so the whole start of the shield
// has to happen inside EnterBuffTriggleEvent.
TEST(RunnerShield, GuardsForItsTimeThenGivesTheCatchBodyBack) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1 / fps);
    Running(s);
    ItemTriggle* item = Pickup(Item::SHIELD, 2);
    s.runner->EnterBuffTriggleEvent(*item);
    EXPECT_EQ(s.runner->buffType(), PlayerBuffType::BUFF);
    EXPECT_EQ(s.runner->playerType(), PlayerType::DEFINE);
    EXPECT_EQ(s.runner->moveType(), MoveType::DEFINE_MOVE);
    EXPECT_TRUE(s.runner->defineState());
    EXPECT_TRUE(Root(s, 0)->m_shield->activeSelf());
    EXPECT_FALSE(s.catchBody->activeSelf());
    EXPECT_TRUE(s.defineBody->activeSelf());
    // A shielded runner can still be chased; the disguise test expects the opposite.
    EXPECT_TRUE(s.runner->CanChase());
    // The drag is repeated because speed and animation value are read straight after it, now under
    // the shield's move type.
    s.Drag({0, 1});
    EXPECT_FLOAT_EQ(s.anim(0)->GetFloat(AniParam::i_SpeedState), 1.5f);
    EXPECT_FLOAT_EQ(s.runner->speed(), s.runner->Runspeed);

    // The pickup stays visible for 0.3 s after it was taken, so hiding it at once would fail here
    // too.
    float hidden = SecondsUntil(s, [&] { return !Shown(item)->activeSelf(); });
    EXPECT_NEAR(hidden, 0.3f, 1.5f * s.dt);
    // The wait for the pickup to vanish is part of the effect's time, so both waits are added:
    // about 0.3 s and then 1.7 s make the 2 s.
    float ended = hidden + SecondsUntil(s, [&] { return !s.runner->defineState(); });
    EXPECT_NEAR(ended, 2, 1.5f * s.dt);
    EXPECT_EQ(s.runner->buffType(), PlayerBuffType::NORMAL);
    EXPECT_EQ(s.runner->playerType(), PlayerType::NORMAL);
    EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
    EXPECT_FALSE(Root(s, 0)->m_shield->activeSelf());
    EXPECT_TRUE(s.catchBody->activeSelf());
    EXPECT_FALSE(s.defineBody->activeSelf());
    EXPECT_FALSE(Shown(item)->activeSelf());  // never shown again
  }
}

TEST(RunnerDisguise, WearsAnotherLookForItsTimeThenTheDefaultAgain) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1 / fps);
    Running(s);
    ItemTriggle* item = Pickup(Item::SHIRT, 1.5f);
    s.runner->EnterBuffTriggleEvent(*item);
    EXPECT_EQ(s.runner->playerType(), PlayerType::MASK);
    EXPECT_TRUE(s.runner->maskState());
    EXPECT_FALSE(s.runner->CanChase());
    EXPECT_FALSE(s.mesh(0)->activeSelf());
    // On two bools, != means exactly one of the two disguises is worn; which one is left to
    // chance.
    EXPECT_TRUE(s.mesh(1)->activeSelf() != s.mesh(2)->activeSelf());
    EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);  // a disguise runs like anyone

    float hidden = SecondsUntil(s, [&] { return !Shown(item)->activeSelf(); });
    EXPECT_NEAR(hidden, 0.3f, 1.5f * s.dt);
    float ended = hidden + SecondsUntil(s, [&] { return !s.runner->maskState(); });
    EXPECT_NEAR(ended, 1.5f, 1.5f * s.dt);
    EXPECT_TRUE(s.runner->CanChase());
    EXPECT_EQ(s.runner->buffType(), PlayerBuffType::NORMAL);
    EXPECT_TRUE(s.mesh(0)->activeSelf());
    EXPECT_FALSE(s.mesh(1)->activeSelf());
    EXPECT_FALSE(s.mesh(2)->activeSelf());
  }
}

// The fixed seed makes the 60 picks repeatable. An even choice would give about 30 each, so the
// bound of 10 only catches a look that is hardly ever picked.
TEST(RunnerDisguise, PicksEveryOtherLookButNeverTheDefault) {
  RunnerScene s;
  sd::Random::Seed(7);
  int worn[3] = {0, 0, 0};
  for (int i = 0; i < 60; ++i) {
    s.Play();
    s.runner->EnterBuffTriggleEvent(*Pickup(Item::SHIRT, 1));
    // A shown mesh adds 1 and a hidden one 0. With model 0 at zero, the final sum of 60 fails if
    // picks leave the runner without a mesh.
    for (size_t m = 0; m < 3; ++m) worn[m] += s.mesh(m)->activeSelf();
  }
  EXPECT_EQ(worn[0], 0);
  EXPECT_GT(worn[1], 10);
  EXPECT_GT(worn[2], 10);
  EXPECT_EQ(worn[1] + worn[2], 60);
}

// With one model there is no other look to change to: the default mesh is hidden all the same and
// nothing replaces it. The effect still runs its 0.5 s, and its end brings the mesh and the chase
// back.
TEST(RunnerDisguise, WithASingleModelSaysSoAndShowsNoMeshUntilItEnds) {
  RunnerScene s(1.0f / 40, 1);
  Running(s);
  sd::LogCapture log;
  s.runner->EnterBuffTriggleEvent(*Pickup(Item::SHIRT, 0.5f));
  // Must match the text the runner logs, spelling included.
  EXPECT_TRUE(log.Contains("CharatorController==>ResetCharactor---->this charactor index is arrge!"));
  EXPECT_FALSE(s.mesh(0)->activeSelf());
  s.Run(0.6f);
  EXPECT_TRUE(s.mesh(0)->activeSelf());
  EXPECT_TRUE(s.runner->CanChase());
}

TEST(RunnerGlider, ClimbsGlidesForItsTimeAfterTheClimbThenComesDown) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1 / fps);
    Running(s);
    // Turned by 30 degrees first, so that the zero rotation expected below proves the pickup
    // straightens the runner.
    s.runner->transform().SetRotation(sd::Quaternion::Euler({0, 30, 0}));
    ItemTriggle* item = Pickup(Item::GLIDER, 1, 3, 2);
    s.runner->EnterBuffTriggleEvent(*item);
    EXPECT_EQ(s.runner->buffType(), PlayerBuffType::BUFF);
    EXPECT_TRUE(s.runner->inputLocked());
    EXPECT_FALSE(s.runner->BisMoveAniPlaying());
    EXPECT_EQ(s.joystick->activatedAxes, sd::JoystickAxes::Horizontal);
    EXPECT_TRUE(Root(s, 0)->m_glider->activeSelf());
    EXPECT_TRUE(s.wind->activeSelf());
    EXPECT_EQ(s.camera->m_iMoveType, 2);
    EXPECT_TRUE(SameRotation(s.runner->transform().rotation(), {0, 0, 0}));
    // Either the flag is still set or the animator has already entered the state; both count as
    // started. Model 1 is not the one on show, so the glide has to reach the other models'
    // animators as well.
    EXPECT_TRUE(s.anim(1)->GetBool(AniParam::i_GliderFlyState) || InState(s.anim(1), "Glide"));
    EXPECT_NE(s.runner->moveType(), MoveType::FLYMOVE);

    // The climb is a phase of its own: the buff is on and input is locked, but FLYMOVE, gliding()
    // and the new road come only at its end.
    float climb = SecondsUntil(s, [&] { return s.runner->gliding(); });
    EXPECT_NEAR(climb, 0.3f, 1.5f * s.dt);
    EXPECT_FLOAT_EQ(s.runner->transform().position().y, 3);
    EXPECT_EQ(s.runner->moveType(), MoveType::FLYMOVE);
    EXPECT_FALSE(s.runner->CanCatchPull());
    // The pickup's road count decides this: 2 gives road 3 here, and 1 gives road 2 in the climb
    // test below.
    EXPECT_EQ(s.runner->roadId(), 3);
    EXPECT_FALSE(Shown(item)->activeSelf());

    // Straight along the course at the glide speed; the lifted finger changes nothing.
    float z0 = s.runner->transform().position().z;
    s.Release();
    s.Run(0.5f);
    // The tolerance is 1.5 frames times 20, which is 1.5 units at 20 fps and 0.5 at 60.
    EXPECT_NEAR(s.runner->transform().position().z - z0, 0.5f * s.runner->FlySpeed, 1.5f * s.dt * 20);
    EXPECT_NEAR(s.runner->transform().position().x, 0, 1e-4f);
    EXPECT_TRUE(s.runner->BisMoveAniPlaying());

    // Counted from the end of the climb, with the 0.5 s already flown included. Measured from the
    // pickup the effect lasts about 1.3 s.
    float glide = 0.5f + SecondsUntil(s, [&] { return !s.runner->gliding(); });
    EXPECT_NEAR(glide, 1, 1.5f * s.dt);
    EXPECT_FALSE(Root(s, 0)->m_glider->activeSelf());
    EXPECT_FALSE(s.wind->activeSelf());
    EXPECT_EQ(s.camera->m_iMoveType, 0);
    EXPECT_EQ(s.runner->buffType(), PlayerBuffType::NORMAL);
    EXPECT_EQ(s.runner->moveType(), MoveType::FLYMOVE);  // until the landing lock ends
    EXPECT_TRUE(s.anim(0)->GetBool(AniParam::i_GliderFlyEndState) || InState(s.anim(0), "JumpEnd"));

    // Only down: the glide step runs but no longer moves.
    float zEnd = s.runner->transform().position().z;
    float down = SecondsUntil(s, [&] { return s.runner->transform().position().y <= 0; });
    EXPECT_NEAR(down, 0.2f, 1.5f * s.dt);
    EXPECT_FLOAT_EQ(s.runner->transform().position().z, zEnd);
    // Starts when the ground is reached, so the lock outlasts the landing by 0.2 s and ends about
    // 0.4 s after the glide.
    float locked = SecondsUntil(s, [&] { return !s.runner->inputLocked(); });
    EXPECT_NEAR(locked, 0.2f, 1.5f * s.dt);
    EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
    EXPECT_FALSE(s.runner->BisMoveAniPlaying());
    EXPECT_EQ(s.joystick->activatedAxes, sd::JoystickAxes::Both);
    EXPECT_EQ(s.runner->roadId(), 3);
  }
}

TEST(RunnerGlider, SteersSidewaysAtFortyFiveDegreesButNotFurtherOutPastTheEdge) {
  RunnerScene s;
  Running(s);
  s.runner->EnterBuffTriggleEvent(*Pickup(Item::GLIDER, 5, 3));
  // Longer than the 0.3 s climb, so sideways steering is tried in the glide itself.
  s.Run(0.4f);
  ASSERT_EQ(s.runner->moveType(), MoveType::FLYMOVE);
  s.Drag({1, 0});
  sd::Vector3 a = s.runner->transform().position();
  s.Frame();
  sd::Vector3 b = s.runner->transform().position();
  // Equal steps in x and z are the 45 degrees. The length is still FlySpeed times the frame time,
  // so each part is about 0.71 of it and steering does not make the runner faster.
  EXPECT_NEAR(b.x - a.x, b.z - a.z, 1e-4f);
  EXPECT_NEAR((b - a).magnitude(), s.runner->FlySpeed * s.dt, 1e-3f);
  EXPECT_TRUE(SameRotation(s.runner->transform().rotation(), {0, 0, 0}));  // it does not turn

  // Past the side bound: further out is refused, back in is taken.
  s.runner->transform().SetPosition({6.8f, 3, b.z});
  // Steering is read right after each drag with no frame run, so the runner is still at x = 6.8
  // for both directions.
  s.Drag({1, 0});
  EXPECT_EQ(s.runner->steering(), sd::Vector3::zero());
  s.Drag({-1, 0});
  EXPECT_EQ(s.runner->steering(), (sd::Vector3{-1, 0, 0}));
}

TEST(RunnerBuffs, EachEffectEndsTheOneBefore) {
  struct Case {
    const char* name;
    Item first, second;
    PlayerType type;
    MoveType move;
    bool catchBody, shieldOn0;
    size_t meshShown;  // 3: one of the disguises
  };
  const Case cases[] = {
      // The disguise ends first (model 0 back), then the shield starts on model 0.
      {"shield while disguised", Item::SHIRT, Item::SHIELD, PlayerType::DEFINE, MoveType::DEFINE_MOVE, false, true, 0},
      // The shield's move type is back to NORMAL before the disguise starts.
      {"disguise while shielded", Item::SHIELD, Item::SHIRT, PlayerType::MASK, MoveType::NORMAL, true, false, 3},
      {"shield while shielded", Item::SHIELD, Item::SHIELD, PlayerType::DEFINE, MoveType::DEFINE_MOVE, false, true, 0},
      {"nothing while shielded", Item::SHIELD, Item::EMPTY, PlayerType::NORMAL, MoveType::NORMAL, true, false, 0},
      {"nothing while disguised", Item::SHIRT, Item::EMPTY, PlayerType::NORMAL, MoveType::NORMAL, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerScene s;
    Running(s);
    // After the 0.5 s run this effect has 4.5 s left. The final 2.1 s outlast the second effect's
    // 2 s but not that remainder, so a leftover first timer would show up as a buff still on.
    s.runner->EnterBuffTriggleEvent(*Pickup(c.first, 5));
    s.Run(0.5f);
    s.runner->EnterBuffTriggleEvent(*Pickup(c.second, 2));
    EXPECT_EQ(s.runner->playerType(), c.type);
    EXPECT_EQ(s.runner->moveType(), c.move);
    EXPECT_EQ(s.catchBody->activeSelf(), c.catchBody);
    EXPECT_EQ(s.defineBody->activeSelf(), !c.catchBody);
    EXPECT_EQ(Root(s, 0)->m_shield->activeSelf(), c.shieldOn0);
    for (size_t m = 1; m < 3; ++m) EXPECT_FALSE(Root(s, m)->m_shield->activeSelf()) << m;
    if (c.meshShown < 3) {
      for (size_t m = 0; m < 3; ++m) EXPECT_EQ(s.mesh(m)->activeSelf(), m == c.meshShown) << m;
    } else {
      // The disguise is picked at random, so only the default mesh being hidden can be checked.
      EXPECT_FALSE(s.mesh(0)->activeSelf());
    }
    // The new effect has its own time: the first one's 5 s no longer count.
    s.Run(2.1f);
    EXPECT_EQ(s.runner->buffType(), PlayerBuffType::NORMAL);
    EXPECT_TRUE(s.mesh(0)->activeSelf());
  }
}

TEST(RunnerBuffs, AnObstacleEndsAnyEffectEvenStanding) {
  struct Case {
    const char* name;
    Item item;
    bool moving;
  };
  const Case cases[] = {{"shield, standing", Item::SHIELD, false},
                        {"disguise, standing", Item::SHIRT, false},
                        {"shield, running", Item::SHIELD, true},
                        {"glider, gliding", Item::GLIDER, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerScene s;
    Running(s);
    s.runner->EnterBuffTriggleEvent(*Pickup(c.item, 5, 3));
    // Past the glider's climb and well within the 5 s, so each effect is still on when the
    // obstacle comes.
    s.Run(0.4f);
    if (!c.moving) s.runner->SetBisMoveAniPlaying(false);
    s.runner->AbsetTypeMove(AbSetType::Normal, 1);
    EXPECT_EQ(s.runner->buffType(), PlayerBuffType::NORMAL);
    EXPECT_EQ(s.runner->playerType(), PlayerType::NORMAL);
    // Only a moving runner starts the obstacle's own move, but the effect ends in both cases.
    EXPECT_EQ(s.runner->AbsetVisitActive(), c.moving);
    EXPECT_TRUE(s.catchBody->activeSelf());
    EXPECT_TRUE(s.mesh(0)->activeSelf());
    EXPECT_FALSE(s.runner->gliding());
    EXPECT_FALSE(Root(s, 0)->m_glider->activeSelf());
    // Leaves room for the glider case to come down (0.2 s) and sit out its landing lock (another
    // 0.2 s).
    s.Run(0.5f);
    EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
    EXPECT_NEAR(s.runner->transform().position().y, 0, 1e-4f);
  }
}

// Hit 0.1 s into the 0.3 s climb, the glide is not cut off at once. Its time drops to zero, the
// climb still finishes and sets the road, and the first glide frame finds no time left and ends
// the buff.
TEST(RunnerBuffs, ObstacleDuringTheClimbEndsTheGlideAtItsFirstStep) {
  RunnerScene s;
  Running(s);
  s.runner->EnterBuffTriggleEvent(*Pickup(Item::GLIDER, 5, 3, 1));
  s.Run(0.1f);
  s.runner->AbsetTypeMove(AbSetType::Normal, 1);
  EXPECT_FLOAT_EQ(s.runner->pickupTimeLeft(), 0);
  EXPECT_EQ(s.runner->buffType(), PlayerBuffType::BUFF);  // only the time was taken
  // The returned time is not used. If FLYMOVE never comes, the wait gives up after 1 s and the
  // road check below fails.
  SecondsUntil(
      s, [&] { return s.runner->moveType() == MoveType::FLYMOVE; }, 1);
  EXPECT_EQ(s.runner->roadId(), 2);
  s.Frame();
  EXPECT_FALSE(s.runner->gliding());
  EXPECT_EQ(s.runner->buffType(), PlayerBuffType::NORMAL);
  s.Run(0.5f);
  EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
  EXPECT_NEAR(s.runner->transform().position().y, 0, 1e-4f);
}

// A glide moves the runner without a finger on the screen, so one that survived OnReset would
// carry it on after the release. The unchanged z shows that it did not.
TEST(RunnerBuffs, ResetMidGlideStopsTheRunnerOnRelease) {
  RunnerScene s;
  Running(s);
  s.runner->EnterBuffTriggleEvent(*Pickup(Item::GLIDER, 5, 3));
  s.Run(0.5f);
  ASSERT_TRUE(s.runner->gliding());
  s.runner->OnReset();
  // The test puts the runner back on the ground itself, then marks the first touch before
  // dragging, so that it runs again before the release.
  s.runner->transform().SetPosition({0, 0, 10});
  s.runner->MarkFirstTouch();
  s.Drag({0, 1});
  s.Run(0.1f);
  s.Release();
  float z = s.runner->transform().position().z;
  s.Run(0.5f);
  EXPECT_FLOAT_EQ(s.runner->transform().position().z, z);
  EXPECT_EQ(s.joystick->activatedAxes, sd::JoystickAxes::Both);
}

}  // namespace
}  // namespace runnertest
