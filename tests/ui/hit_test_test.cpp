// Pointer routing: the topmost element under a pointer takes the press, as drawn.
#include "platform/core/content_loader.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "ui_fixture.h"

using namespace sd;
using sd::test::UIFixture;

namespace {

// Checks which element a pointer reaches, when a press and release count as a click, and how
// clicks described in content find their methods. SetUp puts two overlapping buttons on the
// canvas, and each one counts into its own fixture counter, so the counters tell which of them
// fired. Tests change one thing and then send pointer events, or ask EventSystem directly for the
// topmost graphic. Tests with a table of cases destroy the old pair and call SetUp again, because
// a and b must point to live buttons before the next change.
class HitTest : public UIFixture {
 protected:
  // Two buttons overlapping in the middle of the screen: A first, B after it.
  void SetUp() override {
    // A is 200 wide around x -50 and covers -150 to 50; B covers -50 to 150. They share -50 to 50,
    // so x 0 meets both and x -120 meets only A.
    a = MakeButton("A", {-50, 0}, {200, 100}, &clicksA);
    b = MakeButton("B", {50, 0}, {200, 100}, &clicksB);
  }
  Vector2 overlap() const { return At({0, 0}); }
  int clicksA = 0, clicksB = 0;
  Button *a = nullptr, *b = nullptr;
};

TEST_F(HitTest, TheLaterSiblingIsOnTop) {
  Click(overlap());
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 1);
  // Only the sibling order changes and the buttons stay where they are, so the same point now has
  // to reach A.
  a->gameObject().SetAsLastSibling();  // as a toast is raised
  Click(overlap());
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1);
  Click(At({-120, 0}));  // only A there
  EXPECT_EQ(clicksA, 2);
}

TEST_F(HitTest, WhatCoversABelowElementDecidesWhetherItIsReached) {
  struct Case {
    const char* name;
    std::function<void(Button& top)> change;
    int wantA, wantB;
  };
  // What counts is whether B's image still catches the pointer, not whether B can react to it. A
  // disabled button or one that is not interactable swallows the press (0, 0), while an image or
  // group that lets pointers through hands it to A (1, 0). The unchanged row (0, 1) shows that B
  // does get the press otherwise.
  const Case cases[] = {
      {"top not interactable: it takes the press and does nothing", [](Button& t) { t.interactable = false; }, 0, 0},
      {"top image catches no pointers", [](Button& t) { t.graphic()->raycastTarget = false; }, 1, 0},
      {"top inactive", [](Button& t) { t.gameObject().SetActive(false); }, 1, 0},
      {"top button disabled, image still covers", [](Button& t) { t.SetEnabled(false); }, 0, 0},
      {"top under a group that lets pointers through",
       [](Button& t) { t.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1, 0},
      {"top under a group that is not interactable",
       [](Button& t) { t.gameObject().AddComponent<CanvasGroup>()->interactable = false; }, 0, 0},
      {"nothing changed", [](Button&) {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first pass also replaces the pair made by the fixture, so every row starts from
    // untouched buttons and no change carries over to the next.
    DestroyImmediate(&a->gameObject());
    DestroyImmediate(&b->gameObject());
    clicksA = clicksB = 0;
    SetUp();
    c.change(*b);
    Click(overlap());
    EXPECT_EQ(clicksA, c.wantA);
    EXPECT_EQ(clicksB, c.wantB);
  }
}

// A click needs the press and the release over the same button; a lost or cancelled
// pointer clicks nothing.
TEST_F(HitTest, AClickNeedsTheReleaseOverTheSameButton) {
  struct Step {
    PointerPhase phase;
    Vector2 at;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clicks;
  };
  // The first two points lie on A and left of B's edge at -50, so B cannot take part. The last is
  // beyond B's right edge at 150, over neither button.
  const Vector2 onA = At({-120, 0}), nearA = At({-100, 10}), away = At({300, 0});
  const Case cases[] = {
      {"released on it", {{PointerPhase::Down, onA}, {PointerPhase::Up, onA}}, 1},
      {"moved, but released still on it",
       {{PointerPhase::Down, onA}, {PointerPhase::Move, away}, {PointerPhase::Up, nearA}},
       1},
      {"released elsewhere", {{PointerPhase::Down, onA}, {PointerPhase::Move, away}, {PointerPhase::Up, away}}, 0},
      {"cancelled on it", {{PointerPhase::Down, onA}, {PointerPhase::Cancel, onA}}, 0},
      {"cancelled, then released on it",
       {{PointerPhase::Down, onA}, {PointerPhase::Cancel, onA}, {PointerPhase::Up, onA}},
       0},
      {"pressed again without a release", {{PointerPhase::Down, onA}, {PointerPhase::Down, away}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicksA = 0;
    for (const Step& st : c.steps) ui->HandlePointer({0, st.at, st.phase});
    EXPECT_EQ(clicksA, c.clicks);
    // This holds for the row with a second Down as well: the press elsewhere lets go of A although
    // no Up ever came.
    EXPECT_FALSE(a->isPressed());
    Up(away);  // whatever is left held goes without a click
  }
}

// Hit tests keep what they learnt of the screen between calls; whatever changes right
// before a test must show in it.
TEST_F(HitTest, AChangeShowsInTheVeryNextHitTest) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* want;  // name of the object hit at the overlap, nullptr: none
  };
  const Case cases[] = {
      {"nothing changed", [] {}, "B"},
      {"top moved away by its transform",
       [this] {
         // Moves B's centre from 50 to 450, so it covers 350 to 550 and leaves the middle to A.
         b->gameObject().transform().SetLocalPosition(b->gameObject().transform().localPosition() + Vector3{400, 0, 0});
       },
       "A"},
      {"top moved away by its anchored position",
       [this] {
         b->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({450, 0});
       },
       "A"},
      {"top's parent moved",
       [this] {
         GameObject* holder = GameObject::Create("Holder", canvasObject);
         b->gameObject().SetParent(holder);
         ui->Layout();
         // This hit test runs after the reparenting and before the move, so whatever is kept
         // between calls already includes the holder. The move of the parent alone then has to
         // show: 300 up puts B, 100 high, at 250 to 350.
         EXPECT_EQ(EventSystem::RaycastTopmost(overlap()), b->graphic());
         holder->transform().SetLocalPosition({0, 300, 0});
       },
       "A"},
      {"top scaled to nothing",
       [this] {
         b->gameObject().transform().SetLocalScale({0, 0, 1});
       },
       "A"},
      {"top deactivated", [this] { b->gameObject().SetActive(false); }, "A"},
      {"top's image disabled", [this] { b->graphic()->SetEnabled(false); }, "A"},
      {"top's image stops catching pointers", [this] { b->graphic()->raycastTarget = false; }, "A"},
      {"top destroyed", [this] { DestroyImmediate(&b->gameObject()); }, "A"},
      {"below raised above it", [this] { a->gameObject().SetAsLastSibling(); }, "A"},
      {"top resized to nothing and laid out",
       [this] {
         b->gameObject().GetComponent<RectTransform>()->SetSizeDelta({0, 0});
         ui->Layout();
       },
       "A"},
      {"a group above the top stops blocking",
       [this] {
         auto* g = b->gameObject().AddComponent<CanvasGroup>();
         // Asking once with the group in place separates adding the component from changing its
         // flag, so the flag alone has to be noticed.
         EXPECT_EQ(EventSystem::RaycastTopmost(overlap()), b->graphic());
         g->blocksRaycasts = false;
       },
       "A"},
      {"a group above the canvas ignored by the top's own",
       [this] {
         canvasObject->AddComponent<CanvasGroup>();
         EXPECT_EQ(EventSystem::RaycastTopmost(overlap()), b->graphic());
         canvasObject->GetComponent<CanvasGroup>()->blocksRaycasts = false;
         // The canvas group now lets pointers through both buttons. B gets the hit back by
         // ignoring that group, while A stays out of reach.
         EXPECT_EQ(EventSystem::RaycastTopmost(overlap()), nullptr);
         b->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
       },
       "B"},
      {"a new element on top",
       [this] {
         MakeButton("C", {0, 0}, {20, 20}, &clicksA);
       },
       "C"},
      {"the canvas disabled", [this] { canvas->SetEnabled(false); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Looks the children up by name, because a row may have destroyed B, moved it under Holder or
    // added C. The ones that do not exist come back null and are skipped.
    for (auto* child : {canvasObject->FindChild("A"), canvasObject->FindChild("B"), canvasObject->FindChild("C"),
                        canvasObject->FindChild("Holder")})
      if (child) DestroyImmediate(child);
    // A group left on the canvas with blocksRaycasts off would hide both buttons from the next
    // row.
    if (auto* g = canvasObject->GetComponent<CanvasGroup>()) DestroyImmediate(g);
    canvas->SetEnabled(true);
    SetUp();
    ui->Layout();
    // Proves the starting point and also makes the event system look at the screen once, so the
    // change below meets state it has already gathered.
    ASSERT_EQ(EventSystem::RaycastTopmost(overlap()), b->graphic());
    c.change();
    Graphic* hit = EventSystem::RaycastTopmost(overlap());
    // Names are compared and not pointers, since a row may destroy B or create the object it
    // wants. A miss and a null want both become "none".
    EXPECT_EQ(hit ? hit->gameObject().name() : "none", c.want ? c.want : "none");
  }
}

TEST_F(HitTest, PressedLookShowsWhileHeld) {
  Image* img = b->gameObject().GetComponent<Image>();
  Down(overlap());
  // No frame runs between the press and this check, so the tint has to change while the event is
  // handled. The same goes for the release.
  EXPECT_EQ(img->tint(), b->pressedColor);
  EXPECT_TRUE(b->isPressed());
  Up(overlap());
  EXPECT_EQ(img->tint(), b->normalColor);
  b->interactable = false;
  engine.Step(1 / 40.f);  // the look follows the flag before drawing
  EXPECT_EQ(img->tint(), b->disabledColor);
}

TEST_F(HitTest, ALaterCanvasDrawsAndHitsOnTop) {
  GameObject* top = GameObject::Create("Overlay");
  top->SetActive(false);
  // Set while the object is inactive, so the canvas already has its order when it is switched on.
  top->AddComponent<Canvas>()->sortingOrder = 5;
  top->SetActive(true);
  int clicksC = 0;
  MakeButton("C", {0, 0}, {50, 50}, &clicksC, top);
  Click(overlap());
  EXPECT_EQ(clicksC, 1);
  EXPECT_EQ(clicksB, 0);
}

TEST_F(HitTest, PointerOverUISeesALayoutChangeMadeSinceTheLastEvent) {
  Down(overlap(), 3);
  ASSERT_TRUE(EventSystem::IsPointerOverUI(3));
  // Both buttons shrunk to nothing by game code, with no pointer event since: no frame
  // has laid them out yet.
  for (Button* button : {a, b}) button->gameObject().GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  // The finger is still down and has not moved, so an answer remembered from the press would still
  // be true.
  EXPECT_FALSE(EventSystem::IsPointerOverUI(3));
}

TEST_F(HitTest, PointerOverUIPerFingerAndMouse) {
  EXPECT_FALSE(EventSystem::IsPointerOverUI(0));  // an unknown finger
  Down(overlap(), 3);
  // A plain screen position near a corner, not converted by At, which lies off both buttons: a
  // finger that is down is not over the UI for that reason alone.
  Down({10, 10}, 4);
  // The mouse is only hovering; it needs no press to count as over the UI.
  ui->HandlePointer({kMousePointerId, At({-120, 0}), PointerPhase::Hover});
  EXPECT_TRUE(EventSystem::IsPointerOverUI(3));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
  EXPECT_TRUE(EventSystem::IsPointerOverUI(kMousePointerId));
  Move(At({-120, 0}), 4);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(4));
  Up(At({-120, 0}), 4);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(4));  // still known in the frame it lifted
  engine.Step(1 / 40.f);
  EXPECT_FALSE(EventSystem::IsPointerOverUI(4));
}

TEST_F(HitTest, AButtonMayDestroyItselfOnClick) {
  // The listener captures this Ref by value, so it does not depend on the button it destroys, and
  // the Ref turning empty shows that the object is gone.
  Ref<GameObject> obj = &b->gameObject();
  b->onClick.AddListener([obj] { DestroyImmediate(obj.get()); });
  b->onClick.AddListener([this] { ++clicksA; });  // never reached: its button is gone
  Click(overlap());
  EXPECT_FALSE(obj);
  // B's own counter was added in SetUp, before the listener that destroys the button, so it still
  // runs.
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 0);
  Click(overlap());  // now A is there
  EXPECT_EQ(clicksA, 1);
}

TEST_F(HitTest, ListenersMayRemoveThemselvesWhileFiring) {
  int id = 0, second = 0;
  // The id is captured by reference because AddListener returns it only after the lambda has been
  // made; a copy would hold 0. The listener after it must not be skipped when this one drops out
  // of the list in mid-call, hence 2 runs over two clicks.
  id = b->onClick.AddListener([&] { b->onClick.RemoveListener(id); });
  b->onClick.AddListener([&] { ++second; });
  Click(overlap());
  Click(overlap());
  EXPECT_EQ(second, 2);
  EXPECT_EQ(b->onClick.listenerCount(), 2u);  // B's counter and `second`
}

// A component content can bind to by name.
class ClickTarget : public Component {
 public:
  int clicks = 0, lastArg = -1;
  void OnClickWin() { ++clicks; }
  void Choose(int i) { lastArg = i; }
};
SD_COMPONENT(ClickTarget) {
  // Content refers to methods by these strings, so renaming one breaks the bindings that use it.
  t.Method("OnClickWin", &ClickTarget::OnClickWin);
  t.Method("Choose", &ClickTarget::Choose);
}

// Passes onClick on unchanged, so a test can put in a list of good calls or a broken one. The root
// is called Screen, which is what the "#/Screen" targets refer to.
Json ScreenWithButton(Json onClick) {
  return {
      {"objects",
       Json::array({{{"name", "Screen"},
                     {"components", Json::array({{{"type", "ClickTarget"}}})},
                     {"children",
                      Json::array({{{"name", "Win"},
                                    {"components", Json::array({{{"type", "RectTransform"}, {"sizeDelta", {300, 100}}},
                                                                {{"type", "Image"}},
                                                                {{"type", "Button"}, {"onClick", onClick}}})}}})}}})}};
}

TEST_F(HitTest, ContentBindsClicksByName) {
  // A and B cover the middle of the screen, where the loaded button is about to be clicked.
  DestroyImmediate(&a->gameObject());
  DestroyImmediate(&b->gameObject());
  // The first call names the component in its target. The second names just the object, so the
  // method is looked up among its components. One click has to run both.
  LoadResult r =
      ContentLoader::BuildScene(ScreenWithButton({{{"target", "#/Screen:ClickTarget"}, {"method", "OnClickWin"}},
                                                  {{"target", "#/Screen"}, {"method", "Choose"}, {"argument", 7}}}),
                                "Win.json");
  ASSERT_TRUE(r.ok()) << r.message();
  GameObject* screen = engine.world().Attach(std::move(r.roots[0]), canvasObject);
  Click(At({0, 0}));
  auto* target = screen->GetComponent<ClickTarget>();
  EXPECT_EQ(target->clicks, 1);
  EXPECT_EQ(target->lastArg, 7);
}

TEST_F(HitTest, BadBindingsAreOneClearErrorEach) {
  struct Case {
    Json call;
    const char* message;
  };
  // Each message is a fragment to search for, not the whole text. 1 << 32 is 4294967296, which
  // would become 0 if it were cut to 32 bits, and it needs int64_t because shifting a 32-bit int
  // that far is undefined. 1e39 is above the largest float, about 3.4e38.
  const Case cases[] = {
      {{{"target", "#/Screen:ClickTarget"}, {"method", "Nope"}}, "ClickTarget has no method \"Nope\""},
      {{{"target", "#/Screen"}, {"method", "Nope"}}, "no component of the object has a method \"Nope\""},
      {{{"target", "#/Missing"}, {"method", "OnClickWin"}}, "Missing"},
      {{{"method", "OnClickWin"}}, "needs a \"target\""},
      {{{"target", "#/Screen"}}, "needs a \"method\""},
      {{{"target", "#/Screen"}, {"method", "Choose"}, {"argument", {1, 2}}}, "\"argument\" is an int"},
      {{{"target", "#/Screen"}, {"method", "Choose"}, {"argument", int64_t{1} << 32}}, "out of the 32-bit range"},
      {{{"target", "#/Screen"}, {"method", "Choose"}, {"argument", 1e39}}, "number 1e+39 is beyond a float's range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call.dump());
    LoadResult r = ContentLoader::BuildScene(ScreenWithButton(Json::array({c.call})), "Win.json");
    ASSERT_EQ(r.errors.size(), 1u) << r.message();
    EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << r.errors[0];
    // One bad binding leaves no roots at all, so a screen is not handed out with a button that
    // does nothing.
    EXPECT_TRUE(r.roots.empty());
  }
}

}  // namespace
