// The toast: its fade-hold-fade timeline on game time at several frame rates, a frozen
// game, a second message over the first, and a scene without a toast.
#include "ui/toast.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui/toast_manager.h"
#include "ui_scene.h"

namespace {

// The toast is the first of two children, so index 1 later proves that it was moved behind
// "Other". Its unusual text colour makes a failed restore visible.
constexpr const char* kToastScene = R"([
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
   "children": [
     {"name": "Toast", "active": false,
      "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0},
                     {"type": "Toast", "cg": "#/Canvas/Toast:CanvasGroup", "toastText": "#/Canvas/Toast/Text:Text"}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform"},
                                                   {"type": "Text", "color": [0.5, 0.6, 0.7, 1]}]}]},
     {"name": "Other", "components": [{"type": "RectTransform"}]}
   ]}
])";

struct ToastScene : test::UiScene {
  ToastScene() { Build(kToastScene); }
  sd::GameObject* toast() { return sd::GameObject::Find("Canvas")->FindChild("Toast"); }
  float alpha() { return toast()->GetComponent<sd::CanvasGroup>()->alpha(); }
  sd::Text* label() { return toast()->FindChild("Text")->GetComponent<sd::Text>(); }
};

TEST(Toast, NoAdMessageFadesInHoldsAndHidesOnGameTime) {
  for (int fps : {20, 40, 60}) {
    SCOPED_TRACE(fps);
    ToastScene s;
    const float dt = 1.0f / fps;
    s.Frames(1, dt);  // Show runs inside a frame in the game: the step is the frame's own
    ToastManager::Show("No ads now, try later :(", 1);
    EXPECT_TRUE(s.toast()->activeSelf());
    EXPECT_EQ(s.label()->text, "No ads now, try later :(");
    EXPECT_EQ(s.toast()->GetSiblingIndex(), 1) << "drawn above its siblings";

    // -1 means not reached. A stage that never comes fails its lower bound below, as those are all
    // above zero.
    float fullAt = -1, fadeOutAt = -1, hiddenAt = -1;
    for (int i = 1; i <= 3 * fps && hiddenAt < 0; ++i) {
      s.Frames(1, dt);
      float t = i * dt;
      if (fullAt < 0 && s.alpha() == 1.0f) fullAt = t;
      // Needs fullAt first, because alpha is below 1 during the fade in as well.
      if (fullAt >= 0 && fadeOutAt < 0 && s.alpha() < 1.0f) fadeOutAt = t;
      if (!s.toast()->activeSelf()) hiddenAt = t;
    }
    // A frame either way at each stage.
    EXPECT_GE(fullAt, 0.2f - 2 * dt);
    // The timeline is 0.2 s in, 1 s hold and 0.2 s out, hence 0.2, 1.2 and 1.4. The upper bounds
    // widen because each stage can add frames of its own: at 20 fps hiding may come as late as
    // 1.65 s.
    EXPECT_LE(fullAt, 0.2f + 2 * dt);
    EXPECT_GE(fadeOutAt, 1.2f - 2 * dt);
    EXPECT_LE(fadeOutAt, 1.2f + 4 * dt);
    EXPECT_GE(hiddenAt, 1.4f - 2 * dt);
    EXPECT_LE(hiddenAt, 1.4f + 5 * dt);
    EXPECT_EQ(s.alpha(), 0.0f) << "the fade out lands on 0";
    EXPECT_EQ(s.label()->color, (sd::Color{0.5f, 0.6f, 0.7f, 1})) << "the text's colour comes back";
  }
}

TEST(Toast, FrozenGameNeitherFadesNorCountsDown) {
  ToastScene s;
  s.Frames(1, 0.025f);
  ToastManager::Show("frozen", 1);
  // 0.1 s, half of the 0.2 s fade.
  s.Frames(4, 0.025f);
  float midFade = s.alpha();
  ASSERT_GT(midFade, 0.0f);
  ASSERT_LT(midFade, 1.0f);
  sd::Time::SetTimeScale(0);
  // 200 frames would be 5 s, far more than the whole 1.4 s display, if frozen time counted.
  s.Frames(200, 0.025f);
  EXPECT_EQ(s.alpha(), midFade);
  EXPECT_TRUE(s.toast()->activeSelf());
  sd::Time::SetTimeScale(1);
  // 2 s of running time, enough for the remaining 1.3 s.
  s.Frames(80, 0.025f);
  EXPECT_FALSE(s.toast()->activeSelf());
}

TEST(Toast, SecondMessageShowsAtOnceAndTheFirstDisplayEndsBoth) {
  ToastScene s;
  s.Frames(1, 0.025f);
  ToastManager::Show("first", 1);
  s.Frames(20, 0.025f);  // 0.5 s: the first is holding
  ToastManager::Show("second", 1);
  EXPECT_EQ(s.label()->text, "second");
  // The first display ends about 1.4 s after its start and hides the element, ending the
  // second one with it; nothing shows again afterwards.
  s.Frames(40, 0.025f);
  // 60 frames or 1.5 s after the first call. By itself the second message would have stayed until
  // about 1.9 s.
  EXPECT_FALSE(s.toast()->activeSelf());
  s.Frames(80, 0.025f);
  EXPECT_FALSE(s.toast()->activeSelf());
  EXPECT_EQ(s.alpha(), 0.0f);
}

TEST(Toast, FadeOfNoLengthChangesNothing) {
  for (float length : {0.0f, -1.0f}) {
    ToastScene s;
    s.Frames(1, 0.025f);
    // Neither end of a fade, so a jump to 0 or 1 would be noticed.
    s.toast()->GetComponent<sd::CanvasGroup>()->SetAlpha(0.3f);
    s.toast()->SetActive(true);
    Toast* toast = s.toast()->GetComponent<Toast>();
    bool ended = false;
    // The coroutine reports its end through the pointer, so the local must live until it has
    // finished.
    toast->StartCoroutine(toast->fadeInAndOut(true, length, &ended));
    s.Frames(3, 0.025f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(s.alpha(), 0.3f);
  }
}

TEST(ToastManager, SceneWithoutToastLogsOnceAndShowsNothing) {
  test::UiScene s;
  s.Build(R"([{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}]}])");
  // Capturing starts after the build, so that only errors from Show are counted.
  sd::LogCapture log;
  ToastManager::Show("nowhere", 1);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(ToastManager::currentToast(), nullptr);
}

TEST(ToastManager, FindsTheNewToastAfterTheOldCanvasIsGone) {
  {
    // The inner block destroys this scene and its toast, while the manager's static state lives
    // on. The next Show must look the toast up again instead of using the old one.
    ToastScene first;
    first.Frames(1, 0.025f);
    ToastManager::Show("one", 1);
    EXPECT_NE(ToastManager::currentToast(), nullptr);
  }
  ToastScene second;
  second.Frames(1, 0.025f);
  ToastManager::Show("two", 1);
  EXPECT_EQ(ToastManager::currentToast(), second.toast()->GetComponent<Toast>());
  EXPECT_EQ(second.label()->text, "two");
}

}  // namespace
