// The no-ad toast of the shipped play scene covers no button of any screen, in windows of
// every shape: it comes up over the win and fail screens, where the player's next press goes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "play_scene_run.h"

namespace {

struct Box {
  float x0, y0, x1, y1;
};

Box BoxOf(sd::GameObject* o) {
  sd::Vector3 c[4];
  o->GetComponent<sd::RectTransform>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

TEST(NoAdToast, CoversNoButtonOfAnyScreenInAnyWindow) {
  struct Window {
    int width, height;
  };
  for (Window w : {Window{720, 1280}, Window{1280, 720}, Window{360, 640}, Window{720, 1600}, Window{2000, 400},
                   Window{1080, 1350}}) {
    SCOPED_TRACE(testing::Message() << w.width << "x" << w.height);
    test::PlaySceneRun run;
    ASSERT_TRUE(run.StartScene());
    sd::Screen::SetSize(w.width, w.height);
    sd::GameObject* canvas = sd::GameObject::Find("Canvas");
    // Every screen at once: whichever shows when the toast comes, none of its buttons is under it.
    for (size_t i = 0; i < canvas->childCount(); ++i) canvas->GetChild(i)->SetActive(true);
    sd::UILayout::LayoutAll(w.width, w.height);
    const Box toast = BoxOf(canvas->FindChild("Toast"));
    EXPECT_GE(toast.y0, 0);
    EXPECT_LE(toast.y1, w.height);
    std::vector<sd::Button*> buttons;
    canvas->GetComponentsInChildren<sd::Button>(buttons);
    ASSERT_GE(buttons.size(), 5u);
    for (sd::Button* b : buttons) {
      if (!b->gameObject().activeInHierarchy()) continue;
      EXPECT_FALSE(Overlap(toast, BoxOf(&b->gameObject()))) << b->gameObject().name() << " is under the toast";
    }
  }
}

}  // namespace
