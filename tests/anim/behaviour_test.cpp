// State behaviours: told of entry and exit, fields from the controller, one instance per
// animator, and hooks that change the animator or the world.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/state_behaviour.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace sd;
using animtest::AnimScene;
using animtest::Clip;
using animtest::OneLayer;

namespace {

// One list for all instances and all tests of this file, so entries from different behaviours keep
// their order. A test that compares the list has to clear it first.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Logs its calls under `tag`. The entry line also names the state that is current at that moment:
// during a cross-fade this is still the state being left, after Play() it is already the new one.
class Tell : public StateBehaviour {
 public:
  std::string tag;
  int entries = 0;
  void OnStateEnter(Animator& a, int layer) override {
    ++entries;
    Calls().push_back("enter " + tag + " layer " + std::to_string(layer) + " in " +
                      std::string(a.currentStateName(layer)));
  }
  void OnStateExit(Animator&, int) override { Calls().push_back("exit " + tag); }
};
SD_STATE_BEHAVIOUR(Tell) { t.Field("tag", &Tell::tag); }

// Writes a value into an int parameter on entry, as a random-pose picker would.
class SetOnEnter : public StateBehaviour {
 public:
  std::string parameter;
  int value = 0;
  void OnStateEnter(Animator& a, int) override { a.SetInteger(parameter, value); }
};
SD_STATE_BEHAVIOUR(SetOnEnter) {
  t.Field("parameter", &SetOnEnter::parameter);
  t.Field("value", &SetOnEnter::value);
}

// Calls Play() from inside the entry hook, so the animator has to take a new jump while it is
// still entering a state.
class JumpTo : public StateBehaviour {
 public:
  std::string state;
  void OnStateEnter(Animator& a, int layer) override { a.Play(state, layer); }
};
SD_STATE_BEHAVIOUR(JumpTo) { t.Field("state", &JumpTo::state); }

// Destroys the animator's own object while the animator is calling the hook; `a` must not be used
// after this line.
class Vanish : public StateBehaviour {
 public:
  void OnStateEnter(Animator& a, int) override { DestroyImmediate(&a.gameObject()); }
};
SD_STATE_BEHAVIOUR(Vanish) {}

Json Tagged(const char* tag) { return {{"type", "Tell"}, {"tag", tag}}; }

// A fades to B over 0.1 s on the trigger "Go". B carries two behaviours so that their order shows,
// and C has no transition leading to it, so the tests reach it with Play().
Json Chain() {
  return OneLayer(
      Json::array({{{"name", "Go"}, {"type", "trigger"}}}),
      Json::array({{{"name", "A"},
                    {"behaviours", {Tagged("a")}},
                    {"transitions",
                     {{{"to", "B"}, {"duration", 0.1}, {"conditions", {{{"parameter", "Go"}, {"mode", "if"}}}}}}}},
                   {{"name", "B"}, {"behaviours", {Tagged("b"), Tagged("b2")}}},
                   {{"name", "C"}, {"behaviours", {Tagged("c")}}}}));
}

TEST(StateBehaviours, ToldOfEntryAndExitInOrder) {
  Calls().clear();
  AnimScene s(Chain());
  s.Frame(0.025f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"enter a layer 0 in A"}));  // the default state, first frame
  s.anim->SetTrigger("Go");
  s.Frame(0.025f);
  // Entered when the cross-fade starts, while A is still the current state.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"enter a layer 0 in A", "enter b layer 0 in A", "enter b2 layer 0 in A"}));
  // Four frames of 0.025 s, as long as the 0.1 s fade.
  s.Run(0.1f, 40);
  EXPECT_EQ(Calls().back(), "exit a");  // left when the fade ends
  Calls().clear();
  // Play() acts at once, with no frame in between: both behaviours of B are told of the exit, in
  // their listed order, before C is entered.
  s.anim->Play("C");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"exit b", "exit b2", "enter c layer 0 in C"}));
}

TEST(StateBehaviours, FieldsComeFromTheControllerAndInstancesAreAnimatorsOwn) {
  auto ctl = animtest::Controller(Chain());
  Engine engine(animtest::Options());
  engine.AddSystem(std::make_unique<AnimSystem>(&engine.world()));
  Animator* one = GameObject::Create("One")->AddComponent<Animator>();
  Animator* two = GameObject::Create("Two")->AddComponent<Animator>();
  one->SetController(ctl);
  two->SetController(ctl);
  engine.Step(0.025f);
  one->Play("C");
  // The way back to A gives this animator a second entry into A after the one in its first frame.
  // The other animator stays at one, which shows that the count is not kept in the shared
  // controller.
  one->Play("A");
  Tell* t1 = one->GetBehaviour<Tell>();
  Tell* t2 = two->GetBehaviour<Tell>();
  ASSERT_TRUE(t1 && t2);
  EXPECT_NE(t1, t2);
  EXPECT_EQ(t1->tag, "a");
  EXPECT_EQ(t1->entries, 2);
  EXPECT_EQ(t2->entries, 1);
}

TEST(StateBehaviours, AnEntryHookDrivesTheNextTransition) {
  // The any-state transition takes Idle to Dance, whose entry hook sets Pose to 2, and that is the
  // very condition for going on to Pose2.
  AnimScene s(OneLayer(
      Json::array({{{"name", "Pose"}, {"type", "int"}}, {{"name", "Dance"}, {"type", "trigger"}}}),
      Json::array(
          {{{"name", "Idle"}},
           {{"name", "Dance"},
            {"behaviours", {{{"type", "SetOnEnter"}, {"parameter", "Pose"}, {"value", 2}}}},
            {"transitions",
             {{{"to", "Pose2"}, {"conditions", {{{"parameter", "Pose"}, {"mode", "equals"}, {"threshold", 2}}}}}}}},
           {{"name", "Pose2"}}}),
      Json::array({{{"to", "Dance"}, {"conditions", {{{"parameter", "Dance"}, {"mode", "if"}}}}}})));
  s.anim->SetTrigger("Dance");
  s.Frame(0.025f);
  // The condition for Pose2 already holds here, yet the frame ends in Dance; the next frame
  // follows that transition.
  EXPECT_TRUE(s.anim->IsCurrentState("Dance"));
  EXPECT_EQ(s.anim->GetInteger("Pose"), 2);
  s.Frame(0.025f);
  EXPECT_TRUE(s.anim->IsCurrentState("Pose2"));
}

TEST(StateBehaviours, JumpsFromHooksAreFollowedAndEndlessOnesStopped) {
  LogCapture log;
  AnimScene s(OneLayer(Json::array(),
                       Json::array({{{"name", "A"}, {"behaviours", {{{"type", "JumpTo"}, {"state", "B"}}}}},
                                    {{"name", "B"}, {"behaviours", {{{"type", "JumpTo"}, {"state", "C"}}}}},
                                    {{"name", "C"}},
                                    {{"name", "Ping"}, {"behaviours", {{{"type", "JumpTo"}, {"state", "Pong"}}}}},
                                    {{"name", "Pong"}, {"behaviours", {{{"type", "JumpTo"}, {"state", "Ping"}}}}}})));
  // Entering the default state A sets off the chain A to B to C within this one frame, and a chain
  // that ends logs no error.
  s.Frame(0.025f);
  EXPECT_TRUE(s.anim->IsCurrentState("C"));
  EXPECT_TRUE(log.errors().empty());
  s.anim->Play("Ping");
  // Ping and Pong send each other on without end. Where the animator stops depends on its limit,
  // so either state will do, but the error must be logged exactly once.
  EXPECT_TRUE(s.anim->IsCurrentState("Ping") || s.anim->IsCurrentState("Pong"));
  EXPECT_EQ(log.errors().size(), 1u);
  s.Run(0.1f, 40);  // and it goes on playing
}

TEST(StateBehaviours, AHookMayDestroyTheAnimatorsObject) {
  AnimScene s(OneLayer(
      Json::array({{{"name", "Go"}, {"type", "trigger"}}}),
      Json::array(
          {{{"name", "A"}, {"transitions", {{{"to", "B"}, {"conditions", {{{"parameter", "Go"}, {"mode", "if"}}}}}}}},
           {{"name", "B"}, {"behaviours", {{{"type", "Vanish"}}, Tagged("never")}}}})));
  Calls().clear();
  // A Ref turns false once its object is destroyed, whereas the plain pointer s.actor would be
  // left dangling.
  Ref<GameObject> actor(s.actor);
  s.Frame(0.025f);
  s.anim->SetTrigger("Go");
  s.Frame(0.025f);
  EXPECT_FALSE(actor);
  EXPECT_TRUE(Calls().empty());  // the behaviour after it was never called
  // The engine has to keep stepping after the animator has gone in the middle of its own update.
  s.Run(0.1f, 40);
}

}  // namespace
