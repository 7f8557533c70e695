// Drop-down lists: options, the selected index, the change event, and the open list.
#include "platform/ui/dropdown.h"

#include "platform/core/content_loader.h"
#include "platform/core/world.h"
#include "ui_fixture.h"

using namespace sd;
using sd::test::UIFixture;

namespace {

// Drives a dropdown of five options through its setters and through clicks, and checks the index,
// the caption and the events it fires. SetUp() adds a listener that appends each event's index to
// `changes`, which the tests compare with what they expect. The last test stands apart: it builds
// its dropdown from JSON in an engine of its own.
class DropdownTest : public UIFixture {
 protected:
  void SetUp() override {
    RectTransform* rt = Element("Chooser", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {300, 60});
    rt->gameObject().AddComponent<Image>();
    RectTransform* cap = Element("Caption", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, &rt->gameObject());
    caption = cap->gameObject().AddComponent<Text>();
    dd = rt->gameObject().AddComponent<Dropdown>();
    dd->captionText = caption;
    // The click position in the open-list test is worked out from this height, so change both
    // together.
    dd->itemHeight = 50;
    // Added before the options, so an event fired by AddOption would stay in `changes` and fail
    // the tests that click.
    dd->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    for (int i = 1; i <= 5; ++i) dd->AddOption("关卡 " + std::to_string(i));
    engine.Step(1 / 40.f);
  }
  Dropdown* dd = nullptr;
  Text* caption = nullptr;
  std::vector<int> changes;
};

TEST_F(DropdownTest, SelectingFiresOnceForEachChange) {
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(caption->text, "关卡 1");
  struct Case {
    int set, value;
    bool fires;
  };
  // Each case starts from the value the one before it left. Setting 2 again is no change and fires
  // nothing, 9 is clamped to the last index 4, and -3 to 0. The event carries the clamped index,
  // not the one asked for.
  for (Case c : {Case{2, 2, true}, Case{2, 2, false}, Case{9, 4, true}, Case{-3, 0, true}}) {
    SCOPED_TRACE(c.set);
    changes.clear();
    dd->SetValue(c.set);
    EXPECT_EQ(dd->value(), c.value);
    EXPECT_EQ(caption->text, "关卡 " + std::to_string(c.value + 1));
    EXPECT_EQ(changes, c.fires ? std::vector<int>{c.value} : std::vector<int>{});
  }
  changes.clear();
  dd->SetValueWithoutNotify(3);
  EXPECT_EQ(dd->value(), 3);
  EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ClearingOptionsResetsTheSelection) {
  // Moves off index 0 first, since the reset to 0 would otherwise prove nothing.
  dd->SetValue(3);
  dd->ClearOptions();
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(caption->text, "");
  dd->AddOptions({"a", "b"});
  EXPECT_EQ(caption->text, "a");
}

TEST_F(DropdownTest, ClickingAnOptionInTheOpenListSelectsIt) {
  // The control is 60 high and centred at y = 200, so its bottom edge is at 170.
  Click(At({0, 200}));
  ASSERT_TRUE(dd->isShown());
  // The list hangs below the control: option k is centred 25 + 50 k units under its bottom.
  Click(At({0, 170 - 25 - 50 * 2}));
  // The click landed at y = 170 - 25 - 100 = 45, the middle of option 2.
  EXPECT_FALSE(dd->isShown());
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(changes, std::vector<int>{2});
  engine.Step(1 / 40.f);
  EXPECT_EQ(canvasObject->FindChild("Dropdown List"), nullptr);  // the list is gone
}

TEST_F(DropdownTest, ClickingElsewhereClosesTheListUnchanged) {
  Click(At({0, 200}));
  ASSERT_TRUE(dd->isShown());
  // Five rows of 50 below 170 end at y = -80, so this point is well outside the list.
  Click(At({0, -600}));
  EXPECT_FALSE(dd->isShown());
  EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, TheListGoesWithItsDropdown) {
  Click(At({0, 200}));
  ASSERT_TRUE(dd->isShown());
  dd->gameObject().SetActive(false);
  // The list counts as closed at once, while its object is looked for only after a step.
  EXPECT_FALSE(dd->isShown());
  engine.Step(1 / 40.f);
  EXPECT_EQ(canvasObject->FindChild("Dropdown List"), nullptr);
  dd->gameObject().SetActive(true);
  Click(At({0, 200}));
  EXPECT_TRUE(dd->isShown());  // and the scene is torn down with the list open
}

TEST_F(DropdownTest, ANonInteractableDropdownDoesNotOpen) {
  dd->interactable = false;
  Click(At({0, 200}));
  EXPECT_FALSE(dd->isShown());
}

class ChoiceTarget : public Component {
 public:
  // Starts at -1 because the index the test expects is 0, which must differ from "never called".
  int chosen = -1;
  void OnChoiceGamelv(int i) { chosen = i; }
};
// Content finds the method by this string, so it must match the "method" value in the JSON below.
SD_COMPONENT(ChoiceTarget) { t.Method("OnChoiceGamelv", &ChoiceTarget::OnChoiceGamelv); }

TEST(DropdownContent, OptionsValueAndBindingComeFromContent) {
  Engine engine(test::UIOptions());
  Json doc = {{"objects",
               Json::array({{{"name", "Debug"},
                             {"components",
                              Json::array({{{"type", "ChoiceTarget"}},
                                           {{"type", "RectTransform"}},
                                           {{"type", "Dropdown"},
                                            {"options", Json::array({{{"text", "A"}}, {{"text", "B"}}})},
                                            {"value", 1},
                                            {"onValueChanged", Json::array({{{"target", "#/Debug"},
                                                                             {"method", "OnChoiceGamelv"}}})}}})}}})}};
  LoadResult r = ContentLoader::BuildScene(doc, "Debug.json");
  // Must hold before roots[0] is read, as a failed load may have no roots.
  ASSERT_TRUE(r.ok()) << r.message();
  GameObject* obj = engine.world().Attach(std::move(r.roots[0]));
  auto* d = obj->GetComponent<Dropdown>();
  EXPECT_EQ(d->value(), 1);
  ASSERT_EQ(d->options.size(), 2u);
  // The content selected 1, so 0 is a real change. Setting 1 again would fire no event.
  d->SetValue(0);
  EXPECT_EQ(obj->GetComponent<ChoiceTarget>()->chosen, 0);  // the event's index reaches the method
}

}  // namespace
