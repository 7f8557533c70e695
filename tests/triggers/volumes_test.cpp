// Every trigger volume's reaction, with the runner really moving through it.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/kinematic_body.h"
#include "platform/tween/tweens.h"
#include "player/ani_param.h"
#include "triggers/abset_triggle.h"
#include "triggers/end_triggle.h"
#include "triggers/fly_tool_triggle.h"
#include "triggers/item_triggle.h"
#include "triggers/jump_start_triggle.h"
#include "triggers/trigger_volumes.h"

namespace runnertest {
namespace {

using AbSet = AbsetTriggle::AbSetType;

// Sends a runner through one trigger volume per test and checks what the volume does to the
// runner, the camera, the level or the pickup's effect. A test builds the scene, places the volume
// at a z, starts play at another z and then either drags so the runner runs in, or sets its
// position and runs a frame so the overlap is found. RunnerStage puts the runner straight into a
// state such as flying or riding, without playing the way there. What a volume should change is
// mostly set to the opposite beforehand, so that the later check can fail.
TEST(AbsetTriggle, HitsOncePerVisitAndAgainAfterLeaving) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    RunnerScene s(1 / fps);
    GiveCatchBody(s);
    auto* zone = Volume<AbsetTriggle>("Oil", 16);
    zone->AbsetType = AbSet::SLOW;
    zone->AbsetDurTime = 5;
    s.Play(10);
    s.Drag({0, 1});
    // The box is 2 deep, so it spans z 15 to 17, and the catch sphere (radius 0.5) reaches only
    // about 13.5 here. At 15.5 the runner is inside, and at 19 the sphere's back edge at 18.5 has
    // cleared the far face.
    RunTo(s, 13);
    EXPECT_FALSE(s.runner->AbsetVisitActive());
    EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
    RunTo(s, 15.5f);
    ASSERT_TRUE(s.runner->AbsetVisitActive());
    EXPECT_EQ(s.runner->moveType(), MoveType::ABSET_SLOW);
    float left = s.runner->slowTimeLeft();
    s.Run(0.1f);
    EXPECT_LT(s.runner->slowTimeLeft(), left);  // staying does not hit again
    RunTo(s, 19);
    s.Run(0.1f);
    EXPECT_FALSE(s.runner->AbsetVisitActive());
    // Back into the zone: a second hit restarts the slow time.
    s.Drag({0, -1});
    // Stops on the frame of the second hit. At 20 fps one frame costs 0.05 s, so a restarted 5 s
    // still reads above 4.9, while time left over from the first hit would not.
    for (float t = 0; t < 3 && !s.runner->AbsetVisitActive(); t += s.dt) s.Frame();
    EXPECT_TRUE(s.runner->AbsetVisitActive());
    EXPECT_GT(s.runner->slowTimeLeft(), 4.9f);
  }
}

// The zone spans z 11 to 13 and play starts at 12, so the overlap is there from the beginning.
// Half a second of standing shows that the hit is held back and not just a frame late.
TEST(AbsetTriggle, StandingInsideIsNotHitUntilTheRunnerRuns) {
  RunnerScene s;
  auto* zone = Volume<AbsetTriggle>("Hole", 12);
  zone->AbsetType = AbSet::FALL;
  s.Play(12);
  s.Run(0.5f);
  EXPECT_FALSE(s.runner->AbsetVisitActive());
  EXPECT_FALSE(s.runner->fallPlaying());
  s.Drag({0.1f, 0.1f});  // a small step: still inside at the next physics step
  s.Frame();
  EXPECT_TRUE(s.runner->AbsetVisitActive());
  EXPECT_TRUE(s.runner->fallPlaying());
}

TEST(AbsetTriggle, OtherCollidersAreIgnored) {
  RunnerScene s;
  auto* zone = Volume<AbsetTriggle>("Oil", 20);
  zone->AbsetType = AbSet::SLOW;
  s.Play(10);
  // The runner has to be running, because a standing one is not hit even inside a zone. Without
  // the drag, the missing hit would say nothing about the ball at the zone's centre.
  s.Drag({0, 1});
  auto* ball = sd::GameObject::Create("Ball");
  ball->transform().SetPosition({0, 1, 20});
  ball->AddComponent<sd::KinematicBody>();
  ball->AddComponent<sd::SphereCollider>()->radius = 0.5f;
  s.Run(0.2f);
  EXPECT_FALSE(s.runner->AbsetVisitActive());
  EXPECT_EQ(s.runner->moveType(), MoveType::NORMAL);
}

TEST(EndTriggle, FinishEndsTheLevelOnEveryEntry) {
  RunnerScene s;
  Volume<EndTriggle>("Finish", 15);
  s.Play(10);
  // Gives the camera a move to drop, so that the 0 read after the finish is a change.
  s.camera->SetCameraPosMove(1);
  s.Drag({0, 1});
  s.Frame();
  ASSERT_TRUE(s.arrow->activeSelf());
  RunTo(s, 14);
  s.Frame();
  EXPECT_EQ(s.level->GetGameState(), GameStatues::END);
  EXPECT_EQ(s.camera->m_iMoveType, 0);
  EXPECT_FALSE(s.arrow->activeSelf());
  EXPECT_TRUE(s.endLight->activeSelf());
  EXPECT_FALSE(s.runner->BisMoveAniPlaying());
  EXPECT_TRUE(s.runner->inputLocked());
  EXPECT_EQ(CountCalls("state.GameWin"), 1);
  // It does not look at the status: out and in again ends the level again.
  s.runner->transform().SetPosition({0, 0, 10});
  // These frames let the volume see the runner outside its z range of 14 to 16. With both
  // positions set before one frame, it would only ever find the runner inside, and there would be
  // no second entry.
  s.Run(0.1f);
  s.runner->transform().SetPosition({0, 0, 15});
  s.Run(0.1f);
  EXPECT_EQ(CountCalls("state.GameWin"), 2);
}

TEST(ItemTriggle, NamesEveryColliderAndGivesTheEffectToAGroundedRunner) {
  struct Case {
    MoveType type;
    bool effect;
  };
  // The collider names are expected in both rows, but the effect and the MASK type only in the
  // NORMAL one: a flying runner is noticed and still gets nothing.
  for (const Case& c : {Case{MoveType::NORMAL, true}, Case{MoveType::FLYMOVE, false}}) {
    SCOPED_TRACE(std::string(sd::EnumName(c.type)));
    RunnerScene s;
    GiveCatchBody(s);
    auto* item = Volume<ItemTriggle>("Pickup", 14);
    item->m_ItemType = ItemTriggle::ItemType::SHIRT;
    item->m_DurTime = 2;
    sd::GameObject* effect = sd::GameObject::Create("Sparkle");
    effect->SetActive(false);
    item->m_effect = effect;
    s.Play(10);
    test::RunnerStage(*s.runner).moveType(c.type);
    s.Frame();
    // Capturing starts after a frame at z 10, outside the pickup's 13 to 15, so the counts of 1
    // cover just the entry that follows.
    sd::LogCapture log;
    s.runner->transform().SetPosition({0, 0, 14});
    s.Frame();
    EXPECT_EQ(log.Count("Runner"), 1);
    EXPECT_EQ(log.Count("CatchBody"), 1);
    EXPECT_EQ(effect->activeSelf(), c.effect);
    EXPECT_EQ(s.runner->playerType() == PlayerType::MASK, c.effect);
  }
}

TEST(ItemTriggle, MissedWhileFlyingCanBeTakenLater) {
  RunnerScene s;
  auto* item = Volume<ItemTriggle>("Pickup", 10);
  sd::GameObject* effect = sd::GameObject::Create("Sparkle");
  effect->SetActive(false);
  item->m_effect = effect;
  s.Play(10);
  // Play starts at the pickup's own z, so the runner is already flying when the next frame looks
  // at the overlap. It turns NORMAL only later, at z 0, so the effect must come from a new entry
  // and not from a change of type inside the volume.
  test::RunnerStage(*s.runner).moveType(MoveType::FLYMOVE);
  s.Frame();
  EXPECT_FALSE(effect->activeSelf());
  s.runner->transform().SetPosition({0, 0, 0});
  test::RunnerStage(*s.runner).moveType(MoveType::NORMAL);
  s.Run(0.1f);
  s.runner->transform().SetPosition({0, 0, 10});
  s.Run(0.1f);
  EXPECT_TRUE(effect->activeSelf());
}

TEST(FlyToolTriggle, AnyColliderStartsTheToolAndTheRunnerLeavesItsJump) {
  RunnerScene s;
  sd::GameObject* tool = sd::GameObject::Create("Tool");
  tool->transform().SetPosition({0, 0, 30});
  auto* toolAnim = tool->AddComponent<sd::Animator>();
  toolAnim->SetEnabled(false);
  // Volume sets a world position, which leaves the grip at z 0 although its parent stands at 30.
  // The local position then brings it onto the tool before a frame runs.
  Volume<FlyToolTriggle>("Grip", 0, tool)->transform().SetLocalPosition({0, 1, 0});
  s.Play(10);

  auto* ball = sd::GameObject::Create("Ball");
  ball->transform().SetPosition({0, 1, 30});
  ball->AddComponent<sd::KinematicBody>();
  ball->AddComponent<sd::SphereCollider>()->radius = 0.3f;
  s.Frame();
  EXPECT_TRUE(toolAnim->enabled());
  sd::DestroyImmediate(ball);

  s.runner->transform().SetPosition({0, 0, 10});
  s.Run(0.1f);
  // Stands in for a jump. It lasts 10 s and the next frame is a fraction of that, so it can only
  // be inactive afterwards because it was killed.
  sd::Tween jump = sd::Tweens::Delay(&s.runner->gameObject(), 10, [] {});
  test::RunnerStage(*s.runner).jumpTween() = jump;
  s.runner->transform().SetPosition({0, 0, 30});
  s.Frame();
  EXPECT_FALSE(jump.IsActive());
  EXPECT_TRUE(s.runner->riding());
  EXPECT_TRUE(s.runner->jumpTween().IsActive());  // the ride's own tween
}

TEST(FlyToolTriggle, ARiderKeepsItsTweenAtASecondTool) {
  RunnerScene s;
  sd::GameObject* tool = sd::GameObject::Create("Tool");
  tool->transform().SetPosition({0, 0, 30});
  Volume<FlyToolTriggle>("Grip", 0, tool)->transform().SetLocalPosition({0, 1, 0});
  s.Play(10);
  // Riding is set by hand without naming a tool, so a null flyTool at the end shows that this grip
  // did not take the rider over.
  test::RunnerStage(*s.runner).riding(true);
  sd::Tween ride = sd::Tweens::Delay(&s.runner->gameObject(), 10, [] {});
  test::RunnerStage(*s.runner).jumpTween() = ride;
  s.runner->transform().SetPosition({0, 0, 30});
  s.Frame();
  EXPECT_TRUE(ride.IsActive());
  EXPECT_EQ(s.runner->jumpTween(), ride);
  EXPECT_EQ(s.runner->flyTool(), nullptr);
}

TEST(JumpStartTriggle, PadShowsTheWindForgetsTheChaseAndResetsTheCamera) {
  RunnerScene s;
  auto* pad = Volume<JumpStartTriggle>("Pad", 14);
  pad->jumpType = JumpType::Normal;
  pad->m_kJumpEndPoint = sd::GameObject::Create("PadEnd");
  s.Play(10);
  s.runner->SetChase(true);
  s.camera->SetCameraPosMove(1);
  s.anim(0)->SetTrigger(AniParam::i_JumpEndState);
  s.Drag({0, 1});
  for (float t = 0; t < 2 && s.runner->moveType() != MoveType::JUMPMOVE; t += s.dt) s.Frame();
  ASSERT_EQ(s.runner->moveType(), MoveType::JUMPMOVE);
  EXPECT_TRUE(s.wind->activeSelf());
  EXPECT_FALSE(s.runner->chase());
  EXPECT_EQ(s.camera->m_iMoveType, 0);
  EXPECT_FALSE(s.anim(0)->GetBool(AniParam::i_JumpEndState));
}

TEST(JumpStartTriggle, PadLaunchesTheRunnerTowardsItsEndPoint) {
  struct Case {
    const char* name;
    JumpType type;
    int road;
    sd::Vector3 landing;
  };
  // Hard: 12 ahead of where the pad met the runner, at the end point's height.
  const Case cases[] = {{"Normal", JumpType::Normal, 2, {3, 1, 30}}, {"Hard", JumpType::Hard, 1, {0, 1, 12}}};
  // The end point is at {3, 1, 30} in both rows. Normal lands on it, at x 3 and on road 2; Hard
  // takes only its height and keeps x 0 and road 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerScene s;
    auto* pad = Volume<JumpStartTriggle>("Pad", 14);
    pad->jumpType = c.type;
    pad->m_JumpMaxDistance = 12;
    pad->m_iJumpHeight = 3;
    sd::GameObject* end = sd::GameObject::Create("PadEnd");
    end->transform().SetPosition({3, 1, 30});
    pad->m_kJumpEndPoint = end;
    s.Play(10);
    s.Drag({0, 1});
    for (float t = 0; t < 2 && s.runner->moveType() != MoveType::JUMPMOVE; t += s.dt) s.Frame();
    ASSERT_EQ(s.runner->moveType(), MoveType::JUMPMOVE);
    // Where the runner's capsule (radius 0.4) meets the pad's near face at z 13.
    float met = c.type == JumpType::Hard ? 12.6f : 0;
    s.Frame();
    // Must hold before back() is read, which is undefined on an empty vector.
    ASSERT_EQ(s.runner->jumpPath().size(), 100u);
    sd::Vector3 last = s.runner->jumpPath().back();
    EXPECT_NEAR(last.x, c.landing.x, 1e-3f);
    EXPECT_NEAR(last.y, c.landing.y, 1e-3f);
    // Normal expects 0 + 30 = 30, almost exactly. Hard expects 12.6 + 12 = 24.6 with 0.3 of slack,
    // because the runner covers some ground within the frame in which it meets the pad.
    EXPECT_NEAR(last.z, met + c.landing.z, c.type == JumpType::Hard ? 0.3f : 1e-3f);
    s.Run(1.3f);
    EXPECT_EQ(s.runner->roadId(), c.road);
  }
}

TEST(JumpStartTriggle, PadWithoutEndPointSaysSoAndDoesNotJump) {
  RunnerScene s;
  auto* pad = Volume<JumpStartTriggle>("Pad", 14);
  pad->jumpType = JumpType::Normal;
  s.Play(10);
  s.Drag({0, 1});
  sd::LogCapture log;
  // The near face is at z 13, so reaching 14 means the runner went into the pad and was not
  // launched. RunTo gives up after 5 s, so a runner that stops cannot hang the test.
  RunTo(s, 14);
  s.Frame();
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.Contains("m_kJumpEndPoint"));
  EXPECT_NE(s.runner->moveType(), MoveType::JUMPMOVE);
}

}  // namespace
}  // namespace runnertest
