// The recorder writes each event once, in the frame the game got it, in a form the replay
// script reads back to the same bits.
#include "platform/input/input_recorder.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input_script.h"
#include "platform/input/input_system.h"
#include "test_paths.h"

namespace {

using K = sd::RawInputEvent::Kind;

TEST(InputRecorder, WritesEveryEventOnceAndReadsBackBitForBit) {
  test::ScratchDir dir("rec");
  const std::string path = dir.str() + "/rec.jsonl";
  sd::Engine engine;  // the input state queues only while an input system exists
  sd::InputSystem system;
  sd::InputState& s = sd::InputState::Global();
  const sd::RawInputEvent frame1[] = {
      {K::TouchDown, 0, {360, 300}},
      {K::TouchUp, 0, {361.25f, 300.1f}},  // waits a frame: the press must be seen first
      {K::MouseMove, 0, {0.1f, 1279.9f}},
  };
  const sd::RawInputEvent frame3[] = {
      {K::MouseDown, 2, {10, 20}}, {K::MouseUp, 2, {10, 20.5f}}, {K::TouchCancel, 3, {1e-7f, -99999.99f}}};  // the farthest a script may place a finger
  {
    sd::InputRecorder rec;
    ASSERT_TRUE(rec.Open(path, "test").ok());
    for (auto& e : frame1) s.Queue(e);
    rec.Capture(1, s);
    s.BuildFrame();
    ASSERT_EQ(s.queuedCount(), 2u) << "the release, and the move behind it, wait";
    rec.Capture(2, s);  // nothing new: what waits was written in the frame it came
    s.BuildFrame();
    for (auto& e : frame3) s.Queue(e);
    rec.Capture(3, s);
    s.BuildFrame();
    rec.Close(9);
  }
  sd::InputScript script;
  ASSERT_EQ(script.LoadFile(path).error, "");
  ASSERT_EQ(script.events().size(), 6u);
  const int64_t frames[] = {1, 1, 1, 3, 3, 3};
  for (size_t i = 0; i < 6; ++i) {
    const sd::RawInputEvent& want = i < 3 ? frame1[i] : frame3[i - 3];
    const sd::ScriptedInput& got = script.events()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(got.frame, frames[i]);
    EXPECT_EQ(got.event.kind, want.kind);
    EXPECT_EQ(got.event.id, want.id);
    EXPECT_EQ(got.event.position.x, want.position.x);
    EXPECT_EQ(got.event.position.y, want.position.y);
  }
  ASSERT_EQ(script.appEvents().size(), 1u);
  EXPECT_EQ(script.appEvents()[0].kind, sd::ScriptedAppEvent::Kind::Quit);
  EXPECT_EQ(script.appEvents()[0].frame, 9);
}

TEST(InputRecorder, AnUnwritablePathIsOneClearError) {
  test::ScratchDir dir("rec");
  sd::InputRecorder rec;
  sd::Status r = rec.Open(dir.str() + "/no/such/folder/rec.jsonl", "");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("cannot open"), std::string::npos) << r.error;
  EXPECT_FALSE(rec.open());
}

}  // namespace
