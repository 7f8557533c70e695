// Trigger messages: enter on the first step of an overlap, stay on later steps, exit when
// it ends or when a side leaves the world, also from inside a callback.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

using namespace sd;
using test::PhysicsScene;

namespace {

// Runs one fixed step per position and writes the log with " |" after each step.
std::string RunSteps(PhysicsScene& s, const std::vector<std::function<void()>>& steps) {
  // The action runs before its step and the log is drained after it, so messages sent by the
  // action itself land in the same segment as those of the step. A step without messages leaves a
  // bare "|": two quiet steps give "| |".
  std::string out;
  for (auto& before : steps) {
    // An empty function stands for a step with no action; calling it would throw.
    if (before) before();
    s.FixedStep();
    for (auto& line : s.TakeLog()) out += line + " ";
    out += "| ";
  }
  // Drops the space after the last bar, so expected strings end in "|".
  if (!out.empty()) out.pop_back();
  return out;
}

struct MoveCase {
  const char* name;
  // ballMoving counts only when ballOnChild is false; the child layout gets a KinematicBody on the
  // parent in any case.
  bool zoneTrigger, ballTrigger, ballMoving, ballOnChild;
  float z;
  // Must hold at least one value, since xs[0] also places the ball when the scene is built.
  std::vector<float> xs;  // the ball's x before each fixed step
  const char* expected;
};

class TriggerMoves : public ::testing::TestWithParam<MoveCase> {};

// A 2-unit zone at the origin and a ball of radius 0.5: they touch while |x| <= 1.5.
TEST_P(TriggerMoves, SendsMessagesToBothObjects) {
  const MoveCase& c = GetParam();
  PhysicsScene s;
  s.Listen(*s.Box("zone", {0, 0, 0}, {2, 2, 2}, c.zoneTrigger));
  // The object that carries the body, or the ball itself when it has none. Moving it must carry
  // the collider along, so in the child layout it is the parent.
  GameObject* mover;
  if (c.ballOnChild) {
    GameObject* body = s.Object("body", {c.xs[0], 0, c.z});
    body->AddComponent<KinematicBody>();
    GameObject* ball = s.Object("ball", {c.xs[0], 0, c.z}, body);
    // The radius stays at the component's default here; only the other branch sets 0.5.
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->isTrigger = c.ballTrigger;
    s.Listen(*sphere);
    mover = body;
  } else {
    auto* ball = s.Ball("ball", {c.xs[0], 0, c.z}, 0.5f, c.ballTrigger, c.ballMoving);
    s.Listen(*ball);
    mover = &ball->gameObject();
  }
  std::vector<std::function<void()>> steps;
  // The lambda copies x, because the loop variable is gone by the time RunSteps calls it. The
  // first action puts the ball where it already is, so the first segment describes the starting
  // pose.
  for (float x : c.xs) steps.push_back([=] { mover->transform().SetPosition({x, 0, c.z}); });
  EXPECT_EQ(RunSteps(s, steps), c.expected);
}

// Five segments for x = -3, -1.4, 0, 1.4 and 3: nothing, enter, stay, stay, exit. The zone's line
// comes first in each pair because the zone was created before the ball.
const char* kPassThrough =
    "| zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) | zone.Stay(ball) ball.Stay(zone) | "
    "zone.Exit(ball) ball.Exit(zone) |";

// Messages need at least one trigger and a moving body; the rows with a static ball or two solid
// sides expect bare bars. Overlap is tested at the pose of each step, so a jump from -3 to 3 is
// missed. The limit of 1.5 is the zone's half width 1 plus the radius 0.5: x = -1.5 still enters,
// -1.6 exits, and a ball passing at z = 1.6 never touches.
const MoveCase kMoveCases[] = {
    {"pass_through", true, false, true, false, 0, {-3, -1.4f, 0, 1.4f, 3}, kPassThrough},
    {"stop_inside",
     true,
     false,
     true,
     false,
     0,
     {-3, 0, 0, 0},
     "| zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) | zone.Stay(ball) ball.Stay(zone) |"},
    {"touching_counts",
     true,
     false,
     true,
     false,
     0,
     {-3, -1.5f, -1.6f},
     "| zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) |"},
    {"passing_beside_misses", true, false, true, false, 1.6f, {-3, -1, 0, 1, 3}, "| | | | |"},
    {"out_and_back_enters_twice",
     true,
     false,
     true,
     false,
     0,
     {-3, 0, -3, 0},
     "| zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) | zone.Enter(ball) ball.Enter(zone) |"},
    {"jump_across_between_steps_misses", true, false, true, false, 0, {-3, 3}, "| |"},
    {"static_ball_is_not_seen", true, false, false, false, 0, {-3, 0, 3}, "| | |"},
    {"solid_zone_and_solid_ball_say_nothing", false, false, true, false, 0, {-3, 0, 3}, "| | |"},
    {"moving_trigger_through_solid_zone",
     false,
     true,
     true,
     false,
     0,
     {-3, 0, 3},
     "| zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) |"},
    {"moving_trigger_through_trigger_zone",
     true,
     true,
     true,
     false,
     0,
     {-3, 0, 3},
     "| zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) |"},
    {"collider_below_the_body_reports_on_its_own_object",
     true,
     false,
     true,
     true,
     0,
     {-3, 0, 3},
     "| zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) |"},
};

INSTANTIATE_TEST_SUITE_P(Table, TriggerMoves, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball crossing the zone at 4 units per second, driven by its own Update, at several frame rates.
class Walker : public Component {
 public:
  float speed = 4;
  // Scaled by the frame time, so the ball covers the same path at each rate: 0.2 units per frame
  // at 20 fps, 0.1 at 40.
  void Update() override { transform().Translate({speed * Time::deltaTime(), 0, 0}); }
};

TEST(TriggerRates, OneEnterOneExitAndStaysForTheTimeInside) {
  for (int fps : {20, 40, 60}) {
    SCOPED_TRACE(fps);
    PhysicsScene s;
    // Only the zone gets a listener, so each message shows up once in the log and the counts are
    // not doubled by the ball's side.
    s.Listen(*s.Box("zone", {0, 0, 0}, {2, 2, 2}, true));
    auto* ball = s.Ball("ball", {-3, 0, 0}, 0.5f, false);
    ball->gameObject().AddComponent<Walker>();
    // Two seconds of frames carry the ball 8 units, from -3 to 5. It leaves the zone at 1.5 after
    // about 1.1 s, which leaves time for the exit to be sent.
    for (int i = 0; i < fps * 2; ++i) s.engine.Step(1.0f / fps);
    int enters = 0, stays = 0, exits = 0;
    for (auto& l : s.log) {
      // rfind with position 0 can match only at the start of the line, which makes it a prefix
      // test.
      if (l.rfind("zone.", 0) != 0) continue;
      enters += l.find("Enter") != std::string::npos;
      stays += l.find("Stay") != std::string::npos;
      exits += l.find("Exit") != std::string::npos;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // Inside for 3 units at 4 units/s: 0.75 s, about 37 fixed steps, one of them the enter.
    EXPECT_NEAR(stays, 36, 3);
    // Stops here on an empty log, because front() and back() need at least one element.
    ASSERT_FALSE(s.log.empty());
    EXPECT_EQ(s.log.front(), "zone.Enter(ball)");
    EXPECT_EQ(s.log.back(), "zone.Exit(ball)");
  }
}

// Callbacks that change the world while messages go out.
struct CallbackCase {
  const char* name;
  int balls;  // inside the zone from the start: "b1", "b2"
  // Called once, after the listeners are attached and before the first step, to install the
  // reactions that will run in the middle of message delivery.
  std::function<void(PhysicsScene&, Collider& zone, std::vector<Collider*>& balls)> arrange;
  int steps;
  const char* expected;
};

class TriggerCallbacks : public ::testing::TestWithParam<CallbackCase> {};

TEST_P(TriggerCallbacks, StaySafeAndInOrder) {
  const CallbackCase& c = GetParam();
  PhysicsScene s;
  auto* zone = s.Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  s.Listen(*zone);
  std::vector<Collider*> balls;
  for (int i = 0; i < c.balls; ++i) {
    // Centres are 0.2 apart, b1 at x = 0 and b2 at 0.2, so the balls all lie inside the zone and
    // their enters fall in the first step.
    balls.push_back(s.Ball("b" + std::to_string(i + 1), {0.2f * float(i), 0, 0}, 0.5f, false));
    s.Listen(*balls.back());
  }
  // May destroy the zone, as one case does, so neither zone nor the reference passed in may be
  // used after this call.
  c.arrange(s, *zone, balls);
  // Builds a vector of that many empty functions, which RunSteps treats as plain steps.
  EXPECT_EQ(RunSteps(s, std::vector<std::function<void()>>(c.steps)), c.expected);
}

// The result is dereferenced at once by the cases, so it may be used only on objects that went
// through Listen.
test::TriggerLog* LogOf(Collider& c) { return c.gameObject().GetComponent<test::TriggerLog>(); }

const CallbackCase kCallbackCases[] = {
    {"enter_deactivates_the_other_side", 1,
     [](PhysicsScene&, Collider& zone, std::vector<Collider*>& b) {
       // The reaction keeps the object's pointer by value, since the parameter b is out of reach
       // once arrange has returned. The ball goes inactive before its own enter was delivered, so
       // it hears neither enter nor exit, while the zone, which heard the enter, gets its exit at
       // once.
       GameObject* ball = &b[0]->gameObject();
       LogOf(zone)->react = [ball](const std::string& k, Collider&) {
         if (k == "Enter") ball->SetActive(false);
       };
     },
     2, "zone.Enter(b1) zone.Exit(b1) | |"},
    {"enter_destroys_the_other_side_at_once", 1,
     [](PhysicsScene&, Collider& zone, std::vector<Collider*>& b) {
       GameObject* ball = &b[0]->gameObject();
       LogOf(zone)->react = [ball](const std::string& k, Collider&) {
         // The exit reaches the zone while its enter callback is still running, so react is
         // entered a second time. The check for "Enter" keeps that inner call from touching the
         // destroyed ball.
         if (k == "Enter") DestroyImmediate(ball);
       };
     },
     2, "zone.Enter(b1) zone.Exit(b1) | |"},
    {"enter_destroys_its_own_object_at_frame_end", 1,
     [](PhysicsScene&, Collider& zone, std::vector<Collider*>&) {
       GameObject* self = &zone.gameObject();
       LogOf(zone)->react = [self](const std::string& k, Collider&) {
         // Destroy waits for the end of the frame, so the ball still gets its enter. The exits
         // follow in the same segment, because a fixed step here is a whole frame.
         if (k == "Enter") Destroy(self);
       };
     },
     2, "zone.Enter(b1) b1.Enter(zone) zone.Exit(b1) b1.Exit(zone) | |"},
    {"ball_deactivates_the_zone_before_the_zone_heard_the_enter", 1,
     [](PhysicsScene& s, Collider&, std::vector<Collider*>& b) {
       // The ball was made after the zone, so the zone hears first: swap by making a new zone.
       GameObject* old = s.engine.world().roots().front().get();
       // No step has run yet, so no overlap exists and the old zone goes without a message. The
       // ball is now older than its replacement and hears first.
       DestroyImmediate(old);
       auto* late = s.Box("late", {0, 0, 0}, {2, 2, 2}, true);
       s.Listen(*late);
       GameObject* lateObj = &late->gameObject();
       LogOf(*b[0])->react = [lateObj](const std::string& k, Collider&) {
         if (k == "Enter") lateObj->SetActive(false);
       };
     },
     2, "b1.Enter(late) b1.Exit(late) | |"},
    {"stay_deactivates_the_zone_with_two_inside", 2,
     [](PhysicsScene&, Collider& zone, std::vector<Collider*>&) {
       GameObject* self = &zone.gameObject();
       LogOf(zone)->react = [self](const std::string& k, Collider&) {
         // Runs during the first stay of step two. The stays not yet delivered, b1's own and both
         // for b2, are dropped, and the exits of both pairs go out in their place. The balls
         // remain active and had heard their enters, so they hear the exits too.
         if (k == "Stay") self->SetActive(false);
       };
     },
     3,
     "zone.Enter(b1) b1.Enter(zone) zone.Enter(b2) b2.Enter(zone) | "
     "zone.Stay(b1) zone.Exit(b1) b1.Exit(zone) zone.Exit(b2) b2.Exit(zone) | |"},
    {"enter_destroys_a_ball_whose_enter_was_still_to_come", 2,
     [](PhysicsScene&, Collider& zone, std::vector<Collider*>& b) {
       GameObject* second = &b[1]->gameObject();
       LogOf(zone)->react = [second](const std::string& k, Collider& other) {
         // The name check limits this to the first pair. The second ball goes before its pair was
         // announced, so neither an enter nor an exit for b2 appears.
         if (k == "Enter" && other.gameObject().name() == "b1") DestroyImmediate(second);
       };
     },
     2, "zone.Enter(b1) b1.Enter(zone) | zone.Stay(b1) b1.Stay(zone) |"},
    {"enter_creates_a_new_zone_that_is_seen_next_step", 1,
     [](PhysicsScene& s, Collider& zone, std::vector<Collider*>&) {
       LogOf(zone)->react = [&s](const std::string& k, Collider& other) {
         // Without this guard, stays and exits would create further zones too.
         if (k != "Enter" || other.gameObject().name() != "b1") return;
         // The new box is centred on the ball but appears only in the second segment. There b1
         // hears before zone2, being the older one, and the two zones say nothing to each other,
         // as neither moves.
         s.Listen(*s.Box("zone2", other.transform().position(), {1, 1, 1}, true));
       };
     },
     2, "zone.Enter(b1) b1.Enter(zone) | zone.Stay(b1) b1.Stay(zone) b1.Enter(zone2) zone2.Enter(b1) |"},
    {"exit_deactivates_the_ball_that_left", 1,
     [](PhysicsScene&, Collider& zone, std::vector<Collider*>& b) {
       GameObject* ball = &b[0]->gameObject();
       LogOf(zone)->react = [ball](const std::string& k, Collider&) {
         // x = 5 is far beyond the limit of 1.5, so the third step finds the overlap ended.
         if (k == "Stay") ball->transform().SetPosition({5, 0, 0});
         // The ball goes inactive before its own exit was delivered, yet it must still hear it,
         // and exactly once.
         if (k == "Exit") ball->SetActive(false);
       };
     },
     3, "zone.Enter(b1) b1.Enter(zone) | zone.Stay(b1) b1.Stay(zone) | zone.Exit(b1) b1.Exit(zone) |"},
};

INSTANTIATE_TEST_SUITE_P(Table, TriggerCallbacks, ::testing::ValuesIn(kCallbackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes made between steps: the next step sees them.
struct ChangeCase {
  const char* name;
  // With 0 the ball starts inside the zone and the first segment holds the enters; the other
  // values start outside and the first segment is a bare bar.
  float ballX;
  std::function<void(Collider& zone, Collider& ball)> change;
  const char* expected;  // step before the change | step after | one more
};

class TriggerChanges : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TriggerChanges, TakeEffectAtTheNextStep) {
  const ChangeCase& c = GetParam();
  PhysicsScene s;
  auto* zone = s.Box("zone", {0, 0, 0}, {2, 2, 2}, true);
  s.Listen(*zone);
  auto* ball = s.Ball("ball", {c.ballX, 0, 0}, 0.5f, false);
  s.Listen(*ball);
  // One step with no action, to settle the state before the change.
  std::string out = RunSteps(s, {nullptr});
  // The change runs between two steps, so exits it sends right away and messages found by the next
  // step share the second segment.
  out += " " + RunSteps(s, {[&] { c.change(*zone, *ball); }, nullptr});
  EXPECT_EQ(out, c.expected);
}

const ChangeCase kChangeCases[] = {
    {"disabling_the_zone_sends_exits_at_once", 0, [](Collider& z, Collider&) { z.SetEnabled(false); },
     "zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) | |"},
    {"re_enabling_enters_again", 0,
     [](Collider& z, Collider&) {
       // Disabling ends the pair at once, and the step that follows sees a new one. That is why
       // exits and enters stand together in one segment, with no stay between them.
       z.SetEnabled(false);
       z.SetEnabled(true);
     },
     "zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) zone.Enter(ball) ball.Enter(zone) | "
     "zone.Stay(ball) ball.Stay(zone) |"},
    {"zone_turned_solid_exits", 0, [](Collider& z, Collider&) { z.isTrigger = false; },
     "zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) | |"},
    {"body_disabled_makes_the_ball_static", 0,
     [](Collider&, Collider& b) { b.gameObject().GetComponent<KinematicBody>()->SetEnabled(false); },
     "zone.Enter(ball) ball.Enter(zone) | zone.Exit(ball) ball.Exit(zone) | |"},
    {"zone_grown_by_its_scale_reaches_the_ball", 2.5f,
     [](Collider& z, Collider&) {
       // The half width grows from 1 to 3, while the ball's near edge is at 2.5 - 0.5 = 2.
       z.transform().SetLocalScale({3, 3, 3});
     },
     "| zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) |"},
    {"zone_rotated_reaches_with_its_corner", 1.8f,
     [](Collider& z, Collider&) {
       // Turned by 45 degrees, the corner reaches about 1.41 along x. The ball's near edge is at
       // 1.3, out of reach of the unturned face at 1.
       z.transform().SetLocalEulerAngles({0, 45, 0});
     },
     "| zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) |"},
    {"zone_moved_by_its_parent_follows", 4,
     [](Collider& z, Collider&) {
       // Parent and zone are both at the origin when joined, so only the later move shifts the
       // zone, to x from 3 to 5 around the ball at 4.
       GameObject* parent = GameObject::Create("platform");
       z.gameObject().SetParent(parent);
       parent->transform().SetPosition({4, 0, 0});
     },
     "| zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) |"},
    // Changes of the collider's own fields, with no transform moving.
    {"zone_grown_by_its_size_reaches_the_ball", 2.5f,
     [](Collider& z, Collider&) {
       // The cast relies on the test building its zone with Box. The new half width of 3 passes
       // the ball's edge at 2.
       static_cast<BoxCollider&>(z).size = {6, 6, 6};
     },
     "| zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) |"},
    {"zone_centre_shifted_reaches_the_ball", 4,
     [](Collider& z, Collider&) {
       // Shifts the box to x from 3 to 5 while the object stays at the origin.
       z.center = {4, 0, 0};
     },
     "| zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) |"},
    {"ball_grown_by_its_radius_reaches_the_zone", 2.5f,
     [](Collider&, Collider& b) { static_cast<SphereCollider&>(b).radius = 2; },
     "| zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) |"},
    {"ball_turned_trigger_still_overlaps", 0, [](Collider&, Collider& b) { b.isTrigger = true; },
     "zone.Enter(ball) ball.Enter(zone) | zone.Stay(ball) ball.Stay(zone) | zone.Stay(ball) ball.Stay(zone) |"},
};

INSTANTIATE_TEST_SUITE_P(Table, TriggerChanges, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerChanges, AZoneFollowsAnAncestorThatMovesWhileItStaysPut) {
  PhysicsScene s;
  GameObject* platform = s.Object("platform", {0, 0, 0});
  GameObject* arm = s.Object("arm", {0, 0, 0}, platform);
  // The zone hangs two levels below the object that moves and its own local position is never
  // written, so the change must be noticed through the whole chain of parents.
  auto* zone = s.Box("zone", {0, 0, 0}, {2, 2, 2}, true, arm);
  s.Listen(*zone);
  s.Listen(*s.Ball("ball", {4, 0, 0}, 0.5f, false));
  EXPECT_EQ(RunSteps(s, {nullptr}), "|");
  EXPECT_EQ(RunSteps(s, {[&] {
                       platform->transform().SetPosition({4, 0, 0});
                     }}),
            "zone.Enter(ball) ball.Enter(zone) |");
  EXPECT_EQ(RunSteps(s, {[&] { platform->transform().SetPosition({0, 0, 0}); }}), "zone.Exit(ball) ball.Exit(zone) |");
}

TEST(TriggerLifetime, EngineTeardownWithOverlapsIsQuiet) {
  LogCapture errors;
  std::vector<std::string> heard;  // outlives the scene, to read what its teardown sent
  auto s = std::make_unique<PhysicsScene>();
  // Redirects the listener from the scene's own log, which is destroyed with the scene, to one
  // that can be read afterwards.
  s->Listen(*s->Box("zone", {0, 0, 0}, {2, 2, 2}, true))->log = &heard;
  s->Listen(*s->Ball("ball", {0, 0, 0}, 0.5f, false))->log = &heard;
  s->FixedStep();
  EXPECT_EQ(s->physics->triggerPairs().count(), 1u);
  // Drops the enters of the step above, so only teardown messages remain.
  heard.clear();
  s.reset();  // objects go first (exits while the system lives), then the system
  // Each side hears the overlap end once, as when any side leaves the world.
  EXPECT_EQ(heard, (std::vector<std::string>{"zone.Exit(ball)", "ball.Exit(zone)"}));
  // The part after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.errors().empty()) << errors.errors().front();
}

TEST(TriggerLifetime, ColliderWithoutSystemStaysOutUntilEnabledAgain) {
  Engine engine;
  GameObject* o = GameObject::Create("early");
  auto* box = o->AddComponent<BoxCollider>();
  // The collider was added before any physics system existed, and adding the system afterwards
  // does not pick it up.
  EXPECT_FALSE(box->inWorld());
  auto* physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
  EXPECT_EQ(physics->colliderCount(), 0u);
  // Switching the object off and on gives the collider a new chance to register, now that the
  // system is there.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_TRUE(box->inWorld());
  EXPECT_EQ(physics->colliderCount(), 1u);
}

}  // namespace
