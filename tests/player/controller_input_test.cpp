// The runner's joystick handlers: drags by move type, ignored drags, presses and releases.
#include <gtest/gtest.h>

#include <cmath>

#include "player/ani_param.h"
#include "runner_scene.h"

namespace runnertest {
namespace {

constexpr float kUnchanged = -7;  // a marker value no rule writes

struct DragCase {
  MoveType type;
  float speed;      // m_Speed after the drag
  float animSpeed;  // "Speed" of the current model after the drag
  bool faces;       // the runner turns to the drag
};

TEST(RunnerDrag, SpeedAnimationAndFacingByMoveType) {
  // kUnchanged in a row means that the drag must leave that value alone. Gliding takes the speed
  // of 10 but neither the animation speed nor the facing, while ABSET_DOWN and JUMPMOVE take none
  // of the three.
  const DragCase cases[] = {
      {MoveType::NORMAL, 10, 1, true},
      {MoveType::ABSET_SLOW, 3, 0.5f, true},
      {MoveType::DEFINE_MOVE, 10, 1.5f, true},
      {MoveType::FLYMOVE, 10, kUnchanged, false},
      {MoveType::ABSET_DOWN, kUnchanged, kUnchanged, false},
      {MoveType::JUMPMOVE, kUnchanged, kUnchanged, false},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(std::string(sd::EnumName(c.type)));
    RunnerScene s;
    s.Play();
    s.runner->SetBisMoveAniPlaying(true);  // already running: the drag only steers
    test::RunnerStage(*s.runner).moveType(c.type);
    test::RunnerStage(*s.runner).speed(kUnchanged);
    // Seeds all the models with the marker value, so a write to a hidden model would show up as
    // clearly as a missing write to the current one.
    for (size_t i = 0; i < s.models.size(); ++i) s.anim(i)->SetFloat(AniParam::i_SpeedState, kUnchanged);

    s.Drag({0.6f, 0.8f});

    // The steering is stored unscaled for all the move types in the table, including those that
    // act on nothing else of the drag.
    EXPECT_EQ(s.runner->steering(), (sd::Vector3{0.6f, 0, 0.8f}));
    EXPECT_FLOAT_EQ(s.runner->speed(), c.speed);
    EXPECT_FLOAT_EQ(s.anim(0)->GetFloat(AniParam::i_SpeedState), c.animSpeed);
    // The speed value goes to the current model only.
    EXPECT_FLOAT_EQ(s.anim(1)->GetFloat(AniParam::i_SpeedState), kUnchanged);
    // The runner turns by half of the drag's sideways part. A drag of (0.6, 0.8) gives (0.3, 0,
    // 0.8), about (0.35, 0, 0.94) once normalized, so it faces roughly 21 degrees off the course
    // and not the drag's own 37.
    sd::Vector3 expected = c.faces ? sd::Vector3{0.3f, 0, 0.8f}.normalized() : sd::Vector3::forward();
    sd::Vector3 f = s.runner->transform().forward();
    EXPECT_NEAR(f.x, expected.x, 1e-4f);
    EXPECT_NEAR(f.z, expected.z, 1e-4f);
  }
}

TEST(RunnerDrag, FirstDragStartsTheMoveAnimationOnEveryModel) {
  RunnerScene s;
  s.Play();
  s.Drag({0, 1});
  EXPECT_TRUE(s.runner->BisMoveAniPlaying());
  EXPECT_TRUE(s.joystickBackground->activeSelf());
  for (size_t i = 0; i < s.models.size(); ++i) {
    EXPECT_TRUE(s.anim(i)->IsCurrentState("Move")) << i;
    EXPECT_FALSE(s.anim(i)->GetBool(AniParam::i_IdleState)) << i;
  }
  EXPECT_TRUE(s.arrow->activeSelf());
}

TEST(RunnerDrag, IgnoredOutsidePlayWhileLockedAndAtZeroLength) {
  struct Case {
    const char* name;
    GameStatues status;
    bool locked;
    MoveType type;
    sd::Vector2 v;
    bool accepted;
  };
  // The lock stops a drag on foot but not in a glide, which is why the last two locked rows differ
  // in their result. A refused drag must leave no trace: no animation, zero steering and zero
  // speed.
  const Case cases[] = {
      {"not in play", GameStatues::START, false, MoveType::NORMAL, {0.5f, 0.5f}, false},
      {"level over", GameStatues::END, false, MoveType::NORMAL, {0.5f, 0.5f}, false},
      {"locked", GameStatues::PLAY, true, MoveType::NORMAL, {0.5f, 0.5f}, false},
      {"zero length", GameStatues::PLAY, false, MoveType::NORMAL, {0, 0}, false},
      {"locked but gliding", GameStatues::PLAY, true, MoveType::FLYMOVE, {0.5f, 0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerScene s;
    s.Play();
    // Comes after Play() so that the status of the case is the one in force when the drag arrives.
    s.level->SetGameState(c.status);
    s.runner->SetMoveTouchState(c.locked);
    test::RunnerStage(*s.runner).moveType(c.type);
    s.Drag(c.v);
    EXPECT_EQ(s.runner->BisMoveAniPlaying(), c.accepted);
    EXPECT_EQ(s.runner->steering(), (c.accepted ? sd::Vector3{c.v.x, 0, c.v.y} : sd::Vector3::zero()));
    EXPECT_FLOAT_EQ(s.runner->speed(), c.accepted ? 10.0f : 0.0f);
  }
}

TEST(RunnerDrag, GlideCannotBeSteeredFurtherOutPastTheBounds) {
  struct Case {
    float x, dragX;
    bool keeps;
  };
  // The bound is 6.5 to either side and is itself still allowed. At x 7 a drag of 0.5 points
  // further out and the whole steering is zero, its forward part included, while -0.5 leads back
  // in and is kept. The runner counts as moving in both cases.
  const Case cases[] = {{7, 0.5f, false}, {7, -0.5f, true},   {-7, -0.5f, false},
                        {-7, 0.5f, true}, {6.5f, 0.5f, true}, {0, 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " drag " << c.dragX);
    RunnerScene s;
    s.Play();
    test::RunnerStage(*s.runner).moveType(MoveType::FLYMOVE);
    s.runner->transform().SetPosition({c.x, 3, 20});
    s.Drag({c.dragX, 0.5f});
    EXPECT_EQ(s.runner->steering(), (c.keeps ? sd::Vector3{c.dragX, 0, 0.5f} : sd::Vector3::zero()));
    EXPECT_TRUE(s.runner->BisMoveAniPlaying());
  }
}

// A thumb held still sends no drag: the glide's own step keeps the bound, so one drag
// outward carries the runner to the bound and then straight on, at any frame rate.
TEST(RunnerGlide, AHeldSidewaysDragStopsAtTheBound) {
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    for (float side : {1.0f, -1.0f}) {
      SCOPED_TRACE(testing::Message() << fps << " fps, side " << side);
      RunnerScene s;
      s.Play();
      // The pickup time of 3 s is longer than the 2 s stepped below, so the glide can't run out
      // before the position is checked.
      test::RunnerStage(*s.runner).moveType(MoveType::FLYMOVE).gliding(true).pickupTimeLeft(3);
      s.runner->transform().SetPosition({0, 3, 20});
      s.Drag({side, 0});
      for (int i = 0, n = int(2 * fps); i < n; ++i) s.engine.Step(1 / fps);
      const sd::Vector3 p = s.runner->transform().position();
      // The bound may be overrun by the step that crosses it: 1 unit at 20 fps, so up to 7.5, and
      // a third of a unit at 60 fps.
      const float oneStep = 20 / fps;  // the glide's speed
      EXPECT_LE(std::fabs(p.x), 6.5f + oneStep) << "x " << p.x;
      // At speed 20 the bound is reached after about 0.33 s, which leaves some 1.67 s, or 33
      // units, along the course. The check asks for 28, so a runner stuck at the bound fails.
      EXPECT_GT(p.z, 20 + 2 * 20 * 0.7f) << "and on along the course";
    }
  }
}

TEST(RunnerPress, FirstPressOfTheLevelStartsPlayWhereTheRunInStands) {
  RunnerScene s;
  // Uses OnReset and GameReady instead of Play(), so that the press below is the first of the
  // level and lands while the run-in is still going.
  s.runner->OnReset();
  s.runner->transform().SetPosition({0, 0, 0});
  s.ui->xianshi(UIConfig::StartUIName);
  s.level->GameReady();  // the run-in towards z 10
  s.Run(0.5f);
  float z = s.runner->transform().position().z;
  // These two checks make sure that the press comes in the middle of the run-in. Had it not begun
  // or already ended, the standstill checked at the end would prove nothing.
  EXPECT_GT(z, 1.0f);
  EXPECT_LT(z, 9.0f);
  // Turns the model the way the level start clip does, so that the press has a half turn to undo.
  s.models[0]->transform().SetLocalEulerAngles({0, 180, 0});
  Calls().clear();

  s.Press();

  EXPECT_TRUE(s.level->state().m_bShowDebug);
  EXPECT_TRUE(s.runner->firstTouchDone());
  EXPECT_EQ(s.level->GetGameState(), GameStatues::PLAY);
  EXPECT_EQ(s.camera->m_iMoveType, 0);
  EXPECT_FALSE(s.level->state().m_TweenerMove.IsActive());
  EXPECT_EQ(s.models[0]->transform().localEulerAngles(), sd::Vector3::zero());
  EXPECT_TRUE(s.anim(0)->GetBool(AniParam::i_IdleState));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"GameBegin.close", "virJoyStick.show"}));
  EXPECT_FALSE(s.runner->BisMoveAniPlaying());
  EXPECT_TRUE(s.joystickBackground->activeSelf());
  s.Run(0.5f);
  EXPECT_FLOAT_EQ(s.runner->transform().position().z, z);  // the run-in stopped where it was
}

TEST(RunnerPress, HaltsTheRunnerUntilTheNextDrag) {
  RunnerScene s;
  s.Play();
  s.Drag({0, 1});
  s.Run(0.25f);
  s.Press();
  EXPECT_FALSE(s.runner->BisMoveAniPlaying());
  EXPECT_FALSE(s.anim(0)->GetBool(AniParam::i_IdleState));  // the press itself animates nothing
  float z = s.runner->transform().position().z;
  s.Run(0.5f);
  EXPECT_FLOAT_EQ(s.runner->transform().position().z, z);
  s.Drag({0, 1});
  EXPECT_TRUE(s.anim(0)->IsCurrentState("Move"));
  s.Run(0.5f);
  // Half a second at speed 10 covers about 5 units; asking for 4 leaves room for the frame in
  // which the run starts.
  EXPECT_GT(s.runner->transform().position().z, z + 4);
}

TEST(RunnerPress, LockedPressChangesNothingButAGlideKeepsGoing) {
  struct Case {
    const char* name;
    MoveType type;
    bool moving, background;
  };
  // The runner is already marked as moving in both rows and must stay so, whereas an unlocked
  // press halts it. What differs is the joystick background, which a locked press shows in a glide
  // but not on foot.
  const Case cases[] = {{"locked on foot", MoveType::NORMAL, true, false},
                        {"locked while gliding", MoveType::FLYMOVE, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunnerScene s;
    s.Play();
    test::RunnerStage(*s.runner).moveType(c.type);
    s.runner->SetBisMoveAniPlaying(true);
    s.runner->SetMoveTouchState(true);
    s.Press();
    EXPECT_EQ(s.runner->BisMoveAniPlaying(), c.moving);
    EXPECT_EQ(s.joystickBackground->activeSelf(), c.background);
  }
}

TEST(RunnerRelease, StopsAndPlaysIdleOnlyOnFootAndUnlocked) {
  struct Case {
    MoveType type;
    bool locked, gliding;
    bool idle, stillMoving;
  };
  // Stopping and playing idle are separate results. A release in a jump or under the lock stops
  // the runner without asking for idle, and a release in a glide does neither. The steering is
  // zeroed and the joystick background hidden in all the rows.
  const Case cases[] = {
      {MoveType::NORMAL, false, false, true, false},     {MoveType::ABSET_SLOW, false, false, true, false},
      {MoveType::ABSET_DOWN, false, false, true, false}, {MoveType::DEFINE_MOVE, false, false, true, false},
      {MoveType::FLYMOVE, false, true, false, true},     {MoveType::JUMPMOVE, false, false, false, false},
      {MoveType::NORMAL, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << sd::EnumName(c.type) << (c.locked ? " locked" : ""));
    RunnerScene s;
    s.Play();
    // The drag must come before the case's move type and lock are set, because a locked runner on
    // foot would refuse it and there would be no movement or steering to release.
    s.Drag({0.2f, 0.9f});
    test::RunnerStage(*s.runner).moveType(c.type);
    s.runner->SetMoveTouchState(c.locked);
    test::RunnerStage(*s.runner).gliding(c.gliding);
    s.Release();
    EXPECT_EQ(s.runner->steering(), sd::Vector3::zero());
    EXPECT_EQ(s.runner->BisMoveAniPlaying(), c.stillMoving);
    EXPECT_FALSE(s.joystickBackground->activeSelf());
    EXPECT_EQ(s.anim(0)->GetBool(AniParam::i_IdleState), c.idle);
    EXPECT_EQ(s.anim(2)->GetBool(AniParam::i_IdleState), c.idle);
  }
}

TEST(RunnerJoystick, HandlersFollowActivationWithoutDoubling) {
  RunnerScene s;
  s.Play();
  EXPECT_EQ(s.joystick->onDrag.listenerCount(), 1u);
  s.runner->gameObject().SetActive(false);
  EXPECT_EQ(s.joystick->onDrag.listenerCount(), 0u);
  // With no listener left the drag reaches nobody, so the runner must not start to move.
  s.Drag({0, 1});
  EXPECT_FALSE(s.runner->BisMoveAniPlaying());
  // Switching on, off and on again would leave more than one listener per event if an activation
  // added a handler that the next deactivation failed to remove.
  s.runner->gameObject().SetActive(true);
  s.runner->gameObject().SetActive(false);
  s.runner->gameObject().SetActive(true);
  EXPECT_EQ(s.joystick->onDrag.listenerCount(), 1u);
  EXPECT_EQ(s.joystick->onPointerDown.listenerCount(), 1u);
  EXPECT_EQ(s.joystick->onPointerUp.listenerCount(), 1u);
  s.Drag({0, 1});
  EXPECT_TRUE(s.runner->BisMoveAniPlaying());
}

}  // namespace
}  // namespace runnertest
