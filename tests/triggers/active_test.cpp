// Active: the object switches itself off (or is destroyed) after its time, on game time.
#include "triggers/active.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

struct Case {
  float duration;
  bool destroy;
};

TEST(Active, SwitchesOffAfterItsTimeAtEveryFrameRate) {
  const Case cases[] = {{1, false}, {0.5f, true}, {0, false}, {-1, true}};
  for (float fps : {20.0f, 40.0f, 60.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.duration << " s" << (c.destroy ? ", destroyed" : "") << " at " << fps);
      const float dt = 1 / fps;
      sd::Engine engine;
      sd::GameObject* obj = sd::GameObject::Create("Effect");
      obj->SetActive(false);
      auto* active = obj->AddComponent<Active>();
      active->m_fDurtionTime = c.duration;
      active->isNeedDestory = c.destroy;
      sd::Ref<sd::GameObject> ref = obj;
      obj->SetActive(true);
      // Off in the first frame in which the time left drops below zero.
      const int lastOn = c.duration <= 0 ? 0 : static_cast<int>(std::floor(c.duration / dt - 1e-3f));
      for (int i = 0; i < lastOn; ++i) engine.Step(dt);
      ASSERT_TRUE(ref);
      EXPECT_TRUE(ref->activeSelf());
      engine.Step(dt);
      if (c.duration > 0) engine.Step(dt);  // the boundary frame may go either way in floats
      EXPECT_EQ(static_cast<bool>(ref), !c.destroy);
      if (ref) {
        EXPECT_FALSE(ref->activeSelf());
      }
    }
  }
}

TEST(Active, SwitchingOnAgainRestartsTheCountdown) {
  sd::Engine engine;
  sd::GameObject* obj = sd::GameObject::Create("Effect");
  obj->SetActive(false);
  obj->AddComponent<Active>()->m_fDurtionTime = 0.5f;
  obj->SetActive(true);
  for (int i = 0; i < 30; ++i) engine.Step(1 / 40.0f);
  ASSERT_FALSE(obj->activeSelf());
  obj->SetActive(true);
  for (int i = 0; i < 15; ++i) engine.Step(1 / 40.0f);
  EXPECT_TRUE(obj->activeSelf());
  for (int i = 0; i < 10; ++i) engine.Step(1 / 40.0f);
  EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
