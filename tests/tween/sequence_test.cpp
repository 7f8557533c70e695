// Sequences: parts one after the other, intervals, completion and kill.
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "tween_fixture.h"

using namespace sd;

namespace {

// These tests play sequences at several frame rates and check which callbacks ran, in what order
// and on which frame. Callbacks log through Note, which stamps each event with the current frame
// count, and FrameAt turns a time in seconds into the frame that should carry it. The comparison
// is exact, so a part that ends one frame late fails the test. The last test leaves timing aside
// and checks which appends are refused while a sequence is being built.
class Sequences : public test::TweenFixture, public ::testing::WithParamInterface<int> {
 protected:
  float dt() const { return 1.0f / GetParam(); }
  std::vector<std::pair<std::string, uint64_t>> events;
  void Note(std::string what) { events.emplace_back(std::move(what), Time::frameCount()); }
  // Rounding to the nearest frame matters because a float product may fall just short of a whole
  // number: 1.3 s at 20 frames per second must give 26, not 25.
  uint64_t FrameAt(float seconds) const { return static_cast<uint64_t>(std::lround(seconds * GetParam())); }
};

TEST_P(Sequences, FallPushThenIntervalThenStep) {
  // A push of 3 units over 1 s, a 0.3 s rest, then a zero-length step.
  Sequence s = Tweens::NewSequence(obj)
                   .Append(Tweens::MoveTo(obj, {0, 0, 3}, 1).OnComplete([&] { Note("pushed"); }))
                   .AppendInterval(0.3f)
                   .Append(Tweens::ScaleXTo(obj, 1, 0).OnComplete([&] { Note("stood up"); }))
                   .OnComplete([&] { Note("sequence"); });
  Run(0.5f, dt());
  // Out-quad is at 0.75 of the way by half time, so z is about 2.25, where a linear push would be
  // at 1.5.
  EXPECT_GT(obj->transform().position().z, 1.5f);  // default ease: out-quad, ahead of linear
  EXPECT_TRUE(s.IsPlaying());
  Run(1.5f, dt());
  using E = std::vector<std::pair<std::string, uint64_t>>;
  // The zero-length step starts and ends on the frame the interval runs out, and the sequence
  // completes on that same frame, after its last part.
  EXPECT_EQ(events, (E{{"pushed", FrameAt(1)}, {"stood up", FrameAt(1.3f)}, {"sequence", FrameAt(1.3f)}}));
  EXPECT_EQ(obj->transform().position(), Vector3(0, 0, 3));
  EXPECT_FALSE(s.IsActive());
}

TEST_P(Sequences, PartsReadTheirStartValuesWhenTheirTurnComes) {
  // The returned handle is dropped on purpose of the test: a sequence plays on without anyone
  // holding it.
  Tweens::NewSequence()
      .Append(Tweens::MoveXTo(obj, 4, 0.5f).SetEase(Ease::Linear))
      .Append(Tweens::MoveXTo(obj, 8, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));
  Run(0.75f, dt());
  EXPECT_NEAR(obj->transform().position().x, 4, 1e-4f);  // the second part is in its delay
  Run(0.5f, dt());
  // The second part starts to move at 1 s and is half done at 1.25 s. Had it read its start when
  // appended, at x = 0, it would now be at 4.
  EXPECT_NEAR(obj->transform().position().x, 6, 1e-3f);  // half-way from 4 to 8
  Run(0.5f, dt());
  EXPECT_NEAR(obj->transform().position().x, 8, 1e-4f);
}

TEST_P(Sequences, KillingTheSequenceKillsItsParts) {
  Tween first = Tweens::MoveXTo(obj, 4, 1).OnComplete([&] { Note("first"); });
  // This part has not had its turn when the kill comes, so the test covers a waiting part as well
  // as a playing one.
  Tween second = Tweens::Delay(obj, 0, [&] { Note("second"); });
  Sequence s = Tweens::NewSequence().Append(first).Append(second).OnComplete([&] { Note("sequence"); });
  Run(0.5f, dt());
  const float x = obj->transform().position().x;
  s.Kill();
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  Run(2, dt());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(obj->transform().position().x, x);
  // The sequence and both parts must give up their records, not merely stop playing.
  EXPECT_EQ(system->liveCount(), 0u);
}

TEST_P(Sequences, APartKilledAloneIsSkippedAndTheRestPlaysOn) {
  Tween first = Tweens::MoveXTo(obj, 4, 1).OnComplete([&] { Note("first"); });
  Tweens::NewSequence().Append(first).Append(Tweens::Delay(obj, 0, [&] { Note("second"); })).OnComplete([&] {
    Note("sequence");
  });
  Run(0.5f, dt());
  first.Kill();
  Run(1, dt());
  using E = std::vector<std::pair<std::string, uint64_t>>;
  // The killed part still takes up its full second: the next part runs at 1 s, not at 0.5 s when
  // the kill happened.
  EXPECT_EQ(events, (E{{"second", FrameAt(1)}, {"sequence", FrameAt(1)}}));
}

TEST_P(Sequences, APartsCallbackMayKillItsSequence) {
  Sequence s;
  s = Tweens::NewSequence()
          .Append(Tweens::Delay(obj, 0.5f,
                                [&] {
                                  Note("first");
                                  // The second part has no delay and would be due on this same
                                  // frame, so the kill has to take effect before the sequence
                                  // moves on.
                                  s.Kill();
                                }))
          .Append(Tweens::Delay(obj, 0, [&] { Note("second"); }))
          .OnComplete([&] { Note("sequence"); });
  Run(2, dt());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "first");
}

TEST_P(Sequences, EndsQuietlyWhenAPartsTargetIsDestroyed) {
  GameObject* other = GameObject::Create("other");
  Sequence s = Tweens::NewSequence()
                   .Append(Tweens::MoveXTo(obj, 1, 0.5f))
                   .Append(Tweens::Delay(other, 0.5f, [&] { Note("other's step"); }))
                   .OnComplete([&] { Note("sequence"); });
  Run(0.25f, dt());
  DestroyImmediate(other);
  // Losing a part's target ends the whole sequence at once, even though that part was still
  // waiting. This differs from a killed part, which is skipped.
  EXPECT_FALSE(s.IsActive());
  Run(2, dt());
  EXPECT_TRUE(events.empty());
}

TEST_P(Sequences, DelayedAndNestedSequences) {
  // The inner sequence lasts 0.25 + 0.25 = 0.5 s. After the outer delay of 0.5 s it ends at 1 s,
  // and the two outer events follow on that same frame, in order.
  Sequence inner =
      Tweens::NewSequence().AppendInterval(0.25f).Append(Tweens::Delay(obj, 0.25f, [&] { Note("inner"); }));
  Tweens::NewSequence()
      .SetDelay(0.5f)
      .Append(inner.tween())
      .Append(Tweens::Delay(obj, 0, [&] { Note("outer step"); }))
      .OnComplete([&] { Note("outer"); });
  Run(2, dt());
  using E = std::vector<std::pair<std::string, uint64_t>>;
  EXPECT_EQ(events, (E{{"inner", FrameAt(1)}, {"outer step", FrameAt(1)}, {"outer", FrameAt(1)}}));
}

TEST_P(Sequences, EmptySequenceCompletesOnTheNextUpdate) {
  Tweens::NewSequence().OnComplete([&] { Note("empty"); });
  // Building an empty sequence must not call back at once, since the caller may still be adding to
  // it.
  EXPECT_TRUE(events.empty());
  engine.Step(dt());
  ASSERT_EQ(events.size(), 1u);
}

// Times used above, such as 0.25 s and 1.3 s, are whole numbers of frames at each of these rates:
// 1.3 s is 26, 52 or 78 frames.
INSTANTIATE_TEST_SUITE_P(Fps, Sequences, ::testing::Values(20, 40, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

using SequenceBuilding = test::TweenFixture;

TEST_F(SequenceBuilding, AppendsThatCannotBeHonouredAreRefusedWithAnError) {
  Tween playing = Tweens::MoveXTo(obj, 1, 5);
  Sequence started = Tweens::NewSequence().AppendInterval(5);
  // This step starts the two 5 s items made above. What is made after it stays unstarted, so a
  // refusal there has a cause other than having begun to play.
  engine.Step(1 / 40.f);
  Tween member = Tweens::MoveXTo(obj, 2, 1);
  Sequence owner = Tweens::NewSequence().Append(member);
  Sequence fresh = Tweens::NewSequence();
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* error;
  };
  // The rows share these objects and run in order with no step between them. A refused append must
  // therefore leave fresh and owner fit for the rows that follow.
  const Case cases[] = {
      {"a tween already playing", [&] { fresh.Append(playing); }, "already playing"},
      {"a sequence already started", [&] { started.Append(Tweens::MoveXTo(obj, 1, 1)); }, "already started"},
      {"an interval after the start", [&] { started.AppendInterval(1); }, "interval refused"},
      {"a part of another sequence", [&] { fresh.Append(member); }, "already part of a sequence"},
      {"itself", [&] { fresh.Append(fresh.tween()); }, "cannot contain itself"},
      {"a sequence it belongs to", [&] { owner.Append(Tweens::NewSequence().Append(owner.tween()).tween()); },
       "cannot contain itself"},
      {"to a plain tween", [&] { Sequence(playing).Append(Tweens::MoveXTo(obj, 1, 1)); }, "not a sequence"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    c.call();
    // One bad call must log one error, so a refusal may not set off further messages down the
    // chain.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(c.error), std::string::npos) << log.errors()[0];
  }
}

}  // namespace
