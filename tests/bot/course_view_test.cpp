// What the bot makes of a pickup on the course: a glider, which may be the only way over a
// drop, is a place to head for; the other kinds are bonuses it takes when near its line.
#include "bot/course_view.h"

#include <gtest/gtest.h>

#include "content_options.h"
#include "flow/scene_level_data.h"
#include "platform/physics/box_collider.h"
#include "triggers/item_triggle.h"

namespace {

using Item = ItemTriggle::ItemType;

TEST(CourseView, AGliderIsAPlaceToReachAndTheOtherPickupsBonuses) {
  struct Case {
    Item type;
    bool goal;
  };
  for (Case c : {Case{Item::GLIDER, true}, Case{Item::SHIELD, false}, Case{Item::SHIRT, false},
                 Case{Item::EMPTY, false}}) {
    SCOPED_TRACE(std::string(sd::EnumName(c.type)));
    sd::Engine engine{test::ContentOptions()};
    sd::GameObject* level = sd::GameObject::Create("Level");
    auto* data = level->AddComponent<SceneLevelData>();
    sd::GameObject* pickup = sd::GameObject::Create("Pickup", level);
    pickup->transform().SetPosition({1, 0, 20});
    auto* box = pickup->AddComponent<sd::BoxCollider>();
    box->size = {2, 2, 2};
    box->isTrigger = true;
    pickup->AddComponent<ItemTriggle>()->m_ItemType = c.type;

    CourseView view;
    view.Read(*data);
    const CourseMark* goal = view.NextGoal(0);
    const CourseMark* bonus = view.PickupNear(0, 10, 20, 3);
    EXPECT_EQ(goal != nullptr, c.goal);
    EXPECT_EQ(bonus != nullptr, !c.goal);
    const CourseMark* seen = goal ? goal : bonus;
    ASSERT_NE(seen, nullptr);
    EXPECT_FLOAT_EQ(seen->x, 1);
    EXPECT_FLOAT_EQ(seen->z, 20);
  }
}

}  // namespace
