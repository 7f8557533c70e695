// The follow camera's move types: 1 s flash-eased moves of its offset, one at a time.
#include "player/camera_follow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_system.h"

namespace {

// Steps an engine that has only a tween system and watches a camera parented to a target, so its
// local position is the offset being tweened. The tests start a move with SetCameraPosMove, run
// frames, and compare offset, turn and tween handles. They cover the end values, the shape of the
// ease, repeating a type, interrupting a move and resetting.
struct CameraScene {
  sd::Engine engine;
  sd::TweenSystem* tweens = engine.AddSystem(std::make_unique<sd::TweenSystem>());
  sd::GameObject* target = sd::GameObject::Create("CameraTarget");
  CameraFollow* camera = sd::GameObject::Create("Camera", target)->AddComponent<CameraFollow>();
  void Run(float seconds, float dt) {
    // Rounds the frame count, since a float quotient just below a whole number would otherwise
    // lose a frame.
    for (long i = 0, n = std::lround(seconds / dt); i < n; ++i) engine.Step(dt);
  }
  sd::Vector3 pos() const { return camera->transform().localPosition(); }
  float AngleTo(sd::Vector3 euler) const {
    return sd::Quaternion::Angle(camera->transform().localRotation(), sd::Quaternion::Euler(euler));
  }
};

TEST(CameraFollow, EachMoveTypeEndsOnItsOffsetsAfterOneSecond) {
  struct Case {
    int type;
    sd::Vector3 pos, euler;
  };
  // Types 7 and -5 stand for unknown values, which must end on zero offsets like type 0.
  const Case cases[] = {{0, {0, 0, 0}, {0, 0, 0}},  {1, {2, 0, -3}, {1, 0, 0}}, {2, {2, 0, -4}, {3, 0, 0}},
                        {3, {0, 0, -4}, {0, 0, 0}}, {7, {0, 0, 0}, {0, 0, 0}},  {-5, {0, 0, 0}, {0, 0, 0}}};
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << fps << " fps");
      CameraScene s;
      // Starts away from the targets, so moves that end on zero have a distance to cover as well.
      s.camera->transform().SetLocalPosition({1, 1, 1});
      s.camera->transform().SetLocalEulerAngles({10, 20, 0});
      s.camera->SetCameraPosMove(c.type);
      EXPECT_EQ(s.camera->m_iMoveType, c.type);
      s.Run(0.5f, 1 / fps);
      EXPECT_TRUE(s.camera->positionTween().IsActive());
      s.Run(0.5f, 1 / fps);
      // One spare frame, in case the summed frame times fall just short of a full second.
      s.engine.Step(1 / fps);
      EXPECT_EQ(s.pos(), c.pos);
      EXPECT_LT(s.AngleTo(c.euler), 0.01f);
      EXPECT_FALSE(s.camera->positionTween().IsActive());
      EXPECT_FALSE(s.camera->rotationTween().IsActive());
    }
  }
}

// A quarter of the way in, the flash ease is at its end already (a plain one would be a
// quarter along); it overshoots before settling. Both the offset and the turn follow it.
TEST(CameraFollow, OffsetAndTurnBothFollowTheFlashEase) {
  struct Part {
    const char* name;
    std::function<float(const CameraScene&)> fraction;  // 0 at the start, 1 on the target
  };
  const Part parts[] = {
      {"offset", [](const CameraScene& s) { return s.pos().x / 2; }},
      {"turn",
       [](const CameraScene& s) {
         // The angle has no sign; 3 degrees is the full turn of type 2, so an overshoot to 3.15
         // gives 1.05.
         return s.AngleTo({0, 0, 0}) / 3;
       }},
  };
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    CameraScene s;
    s.camera->SetCameraPosMove(2);  // offset {2, 0, -4}, turn {3, 0, 0}
    float furthest = 0, quarter = 0;
    for (int i = 1; i <= 40; ++i) {
      s.engine.Step(1 / 40.0f);
      float f = part.fraction(s);
      // The peak must be kept while running, because the overshoot is gone again by the last
      // frame.
      furthest = std::max(furthest, f);
      if (i == 10) quarter = f;
    }
    EXPECT_NEAR(quarter, 1, 0.05f);
    EXPECT_GT(furthest, 1.05f);
    EXPECT_NEAR(part.fraction(s), 1, 1e-3f);
  }
}

TEST(CameraFollow, SameTypeTwiceStartsOneMove) {
  CameraScene s;
  s.camera->SetCameraPosMove(1);
  sd::Tween first = s.camera->positionTween();
  s.Run(0.5f, 1 / 40.0f);
  s.camera->SetCameraPosMove(1);
  EXPECT_EQ(s.camera->positionTween(), first);
  // Brings the total to 1.05 s, enough for the first move only; one restarted at 0.5 s would run
  // until 1.5 s.
  s.Run(0.55f, 1 / 40.0f);
  EXPECT_EQ(s.pos(), (sd::Vector3{2, 0, -3}));
}

TEST(CameraFollow, AnotherTypeInterruptsFromWhereTheCameraIs) {
  CameraScene s;
  s.camera->SetCameraPosMove(2);
  sd::Tween first = s.camera->positionTween();
  s.Run(0.3f, 1 / 40.0f);
  sd::Vector3 mid = s.pos();
  // Makes sure the first move had really left the origin, or the distance check below would prove
  // little.
  ASSERT_NE(mid, sd::Vector3::zero());
  s.camera->SetCameraPosMove(3);
  EXPECT_FALSE(first.IsActive());
  s.engine.Step(1 / 40.0f);
  // One frame into the new move: still near where the old one was stopped.
  EXPECT_LT(sd::Vector3::Distance(s.pos(), mid), 0.5f);
  s.Run(1.05f, 1 / 40.0f);
  EXPECT_EQ(s.pos(), (sd::Vector3{0, 0, -4}));
}

TEST(CameraFollow, ResetPutsTheCameraBackAtOnceAndForgetsTheType) {
  CameraScene s;
  s.camera->SetCameraPosMove(0);
  s.Run(1.05f, 1 / 40.0f);
  s.camera->SetCameraPosMove(2);
  s.Run(0.4f, 1 / 40.0f);
  s.camera->ResetCameraState();
  // The stored type must no longer be 0 or 2, or the next call with that type would count as a
  // repeat and start nothing.
  EXPECT_EQ(s.camera->m_iMoveType, -1);
  EXPECT_EQ(s.pos(), sd::Vector3::zero());
  EXPECT_LT(s.AngleTo(sd::Vector3::zero()), 0.01f);
  EXPECT_FALSE(s.camera->positionTween().IsActive());
  // Runs on past the reset, to show that no leftover tween still writes to the camera.
  s.Run(0.5f, 1 / 40.0f);
  EXPECT_EQ(s.pos(), sd::Vector3::zero());
  // After a reset, type 0 is a new move again.
  s.camera->SetCameraPosMove(0);
  EXPECT_TRUE(s.camera->positionTween().IsActive());
}

}  // namespace
