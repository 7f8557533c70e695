// The queue-driven enemy: its idle second, the order of Enter, Tick and Exit, and what each
// call is given.
#include "enemy/enemy_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemy/idle_state.h"
#include "enemy_scene.h"
#include "platform/anim/animator.h"
#include "player/ani_param.h"

namespace enemytest {
namespace {

// Records its calls as "<tag>.<call>(<tag of the state given>)".
class RecordingState : public AIState {
 public:
  RecordingState(std::string tag, std::vector<std::string>& log, int ticks) : tag_(tag), log_(log), ticks_(ticks) {}
  void Enter(AIState* s) override { log_.push_back(tag_ + ".Enter(" + Tag(s) + ")"); }
  void Tick(AIState* s) override {
    log_.push_back(tag_ + ".Tick(" + Tag(s) + ")");
    if (--ticks_ <= 0) m_stateFinish = true;
  }
  void Exit(AIState* s) override { log_.push_back(tag_ + ".Exit(" + Tag(s) + ")"); }
  static std::string Tag(AIState* s) {
    if (!s) return "none";
    if (auto* r = dynamic_cast<RecordingState*>(s)) return r->tag_;
    return dynamic_cast<IdleState*>(s) ? "idle" : "?";
  }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
  int ticks_;
};

struct ControllerScene {
  runnertest::RunnerScene scene;
  EnemyController* controller = nullptr;
  sd::Animator* animator = nullptr;
  ControllerScene(float dt) : scene(dt) {
    auto* obj = sd::GameObject::Create("Sentry");
    obj->SetActive(false);
    animator = obj->AddComponent<sd::Animator>();
    animator->SetController("Guard");
    controller = obj->AddComponent<EnemyController>();
    controller->m_kAnimator = animator;
    obj->SetActive(true);
  }
};

TEST(EnemyController, IdlesAboutASecondThenRunsTheQueuedStateWithTheIdleOneGiven) {
  for (float fps : kFrameRates) {
    SCOPED_TRACE(testing::Message() << fps << " fps");
    ControllerScene s(1.0f / fps);
    EXPECT_TRUE(s.animator->GetBool(AniParam::i_IdleState));  // played at creation
    auto* idle = dynamic_cast<IdleState*>(s.controller->currentState());
    ASSERT_TRUE(idle);
    EXPECT_FLOAT_EQ(idle->m_fIdleTime, 1);
    EXPECT_EQ(s.controller->previousState(), idle);  // the running state is also the one before

    std::vector<std::string> log;
    s.controller->PopAIState(std::make_shared<RecordingState>("next", log, 2));
    s.controller->PopAIState(std::make_shared<RecordingState>("last", log, 1));
    int frames = 0;
    while (s.controller->currentState() == idle && frames < 200) {
      s.scene.Frame();
      ++frames;
    }
    // Ticks until none is left, one frame that finds none, and the frame that moves on.
    EXPECT_GE(frames, static_cast<int>(fps) + 1);
    EXPECT_LE(frames, static_cast<int>(fps) + 3);
    for (int i = 0; i < 6; ++i) s.scene.Frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"next.Enter(idle)", "next.Tick(idle)", "next.Tick(idle)", "next.Exit(idle)",
                                        "last.Enter(next)", "last.Tick(next)", "last.Exit(next)"}));
    EXPECT_EQ(s.controller->currentState(), nullptr);  // nothing queued: it stops
    EXPECT_EQ(s.controller->queued(), 0u);
  }
}

TEST(EnemyController, AnIdleOfNoTimeFinishesOnItsFirstTick) {
  for (float time : {0.0f, -1.0f}) {
    runnertest::RunnerScene scene;
    IdleState idle(nullptr, time);
    EXPECT_FALSE(idle.m_stateFinish);
    idle.Enter(nullptr);  // no controller: nothing to play
    idle.Tick(nullptr);
    EXPECT_TRUE(idle.m_stateFinish);
  }
  IdleState timed(nullptr, 0.5f);
  timed.Tick(nullptr);
  EXPECT_FALSE(timed.m_stateFinish);
}

}  // namespace
}  // namespace enemytest
