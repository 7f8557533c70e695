// What a level must carry to be played through: a small level made in code with every part,
// then each part taken away or broken, one error naming it.
#include "flow/level_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "enemy/enemy_ai.h"
#include "enemy/enemy_group.h"
#include "flow/scene_level_data.h"
#include "flow/star_ai.h"
#include "platform/core/engine.h"
#include "platform/core/world.h"
#include "platform/nav/nav_walkable.h"
#include "platform/physics/box_collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "player/player_types.h"
#include "triggers/abset_triggle.h"
#include "triggers/end_triggle.h"
#include "triggers/fly_tool_triggle.h"
#include "triggers/item_triggle.h"
#include "triggers/jump_start_triggle.h"

namespace {

// A course 40 long with its floor, the finish at 30, the end light, the photo spot and the
// star on the floor behind it, and one group of one guard. Kept inactive, as a template is.
struct SmallLevel {
  // Declared first because members are initialised in this order, and creating the root object
  // needs a running engine.
  sd::Engine engine;
  sd::GameObject* root = sd::GameObject::Create("Lv");
  SceneLevelData* data;
  sd::GameObject *floor, *finish, *end, *lamp, *spot, *camera, *star, *group;

  // Places the object in its parent's space, with the root as the default parent. The root is not
  // moved, so for its direct children `at` is also the world position.
  sd::GameObject* Add(const char* name, sd::Vector3 at, sd::GameObject* parent = nullptr) {
    auto* o = sd::GameObject::Create(name, parent ? parent : root);
    o->transform().SetLocalPosition(at);
    return o;
  }
  SmallLevel() {
    // Done before any component is added, so none of them wakes. It also means that nothing in
    // this level is active in the hierarchy: the checks have to judge the switches below the root
    // and leave the root's own out, or the complete level would fail.
    root->SetActive(false);
    data = root->AddComponent<SceneLevelData>();
    floor = Add("Floor", {0, -0.5f, 20});
    auto* walk = floor->AddComponent<sd::NavWalkable>();
    // Centred at y -0.5 and z 20, which puts the top at y 0 and the edges at x -6 and 6, z -2 and
    // 42. The edge cases below depend on these numbers.
    walk->size = {12, 1, 44};
    finish = Add("FinishLine", {0, 0, 30});
    // The finish counts when its collider is a trigger; one case turns this off and expects the
    // finish to be reported as absent.
    finish->AddComponent<sd::BoxCollider>()->isTrigger = true;
    finish->AddComponent<EndTriggle>();
    end = Add("EndPoint", {0, 0, 30});
    // Looked up by its name under the end point, so renaming it is enough to lose it.
    lamp = Add("EndPointLight", {0, 4, 4}, end);
    lamp->AddComponent<sd::Light>()->type = sd::LightType::Point;
    spot = Add("PlayerCapturePoint", {1, 0, 34});
    camera = Add("EndCameraPoint", {0, 6, 40});
    star = Add("StarAi", {-1, 0, 34});
    group = Add("Guards", {0, 0, 12});
    auto* g = group->AddComponent<EnemyGroup>();
    // The group counts through the guards in this list; clearing it, or leaving an empty slot
    // alone in it, makes the group count as none.
    g->settings.m_kEnemyList.push_back(Add("Guard", {}, group)->AddComponent<EnemyAi>());
    data->m_kEndPoint = end;
    data->m_kPlayerCapturePoint = spot;
    data->m_kEndCameraPoint = camera;
    data->m_kCaptureAi = star->AddComponent<StarAi>();
  }
  std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    // The first value is the file name that starts each message, the second the runner's radius in
    // metres.
    CheckLevelCarriesItsParts(*root, {"Lv.json", 0.45f}, errors);
    return errors;
  }
};

struct Case {
  const char* name;
  // Changes one thing in a complete level that has just been built, so what is reported comes from
  // that change.
  std::function<void(SmallLevel&)> breakIt;
  const char* says;  // in the one error; nullptr: none
};

TEST(LevelRules, ALevelCarriesEveryPartItsPlayNeeds) {
  // Switches are tried at four places where it matters: the object, the component, the collider
  // and a parent. Each has to make the part count as absent, since a part that is off in the
  // template would be off in play.
  const Case cases[] = {
      {"complete", [](SmallLevel&) {}, nullptr},
      {"no finish", [](SmallLevel& l) { sd::DestroyImmediate(l.finish); }, "no finish"},
      {"finish switched off", [](SmallLevel& l) { l.finish->SetActive(false); }, "no finish"},
      {"finish that blocks", [](SmallLevel& l) { l.finish->GetComponent<sd::BoxCollider>()->isTrigger = false; },
       "no finish"},
      {"no end point", [](SmallLevel& l) { l.data->m_kEndPoint = nullptr; }, "m_kEndPoint is not set"},
      {"no EndPointLight", [](SmallLevel& l) { l.lamp->SetName("Lamp"); }, "no child \"EndPointLight\""},
      {"a light holder without a light", [](SmallLevel& l) { sd::DestroyImmediate(l.lamp->GetComponent<sd::Light>()); },
       "holds no active Light"},
      {"no photo spot", [](SmallLevel& l) { l.data->m_kPlayerCapturePoint = nullptr; }, "m_kPlayerCapturePoint"},
      {"no end camera", [](SmallLevel& l) { l.data->m_kEndCameraPoint = nullptr; }, "m_kEndCameraPoint"},
      {"no star", [](SmallLevel& l) { l.data->m_kCaptureAi = nullptr; }, "no star"},
      {"star past the floor",
       [](SmallLevel& l) {
         // The floor ends at z 42, so z 50 has nothing beneath it.
         l.star->transform().SetLocalPosition({-1, 0, 50});
       },
       "does not stand on walkable floor"},
      {"star in the air",
       [](SmallLevel& l) {
         // Over the floor in x and z, but 3 above its top, which shows that height is checked too.
         l.star->transform().SetLocalPosition({-1, 3, 34});
       },
       "does not stand on walkable floor"},
      {"photo spot beside the road",
       [](SmallLevel& l) {
         // Level with the floor but 3 past its side at x 6.
         l.spot->transform().SetLocalPosition({9, 0, 34});
       },
       "photo spot"},
      {"floor that only blocks", [](SmallLevel& l) { l.floor->GetComponent<sd::NavWalkable>()->walkable = false; },
       "walkable floor"},
      {"no group", [](SmallLevel& l) { sd::DestroyImmediate(l.group); }, "no active enemy group"},
      {"a group without guards", [](SmallLevel& l) { l.group->GetComponent<EnemyGroup>()->settings.m_kEnemyList.clear(); },
       "no active enemy group"},
      {"a group switched off", [](SmallLevel& l) { l.group->SetActive(false); }, "no active enemy group"},
      {"a group's component switched off",
       [](SmallLevel& l) { l.group->GetComponent<EnemyGroup>()->SetEnabled(false); }, "no active enemy group"},
      {"a group under a parent switched off",
       [](SmallLevel& l) {
         // The group's own switch stays on; it is off through its parent alone. The check
         // therefore has to look at the parents between the part and the root.
         sd::GameObject* holder = l.Add("Holder", {});
         holder->SetActive(false);
         l.group->SetParent(holder);
       },
       "no active enemy group"},
      {"a group whose only slot is empty", [](SmallLevel& l) { l.group->GetComponent<EnemyGroup>()->settings.m_kEnemyList = {nullptr}; },
       "no active enemy group"},
      {"a second group switched off beside a live one",
       [](SmallLevel& l) {
         // One live group is enough: an idle one beside it is no error.
         l.Add("Idle", {0, 0, 20})->AddComponent<EnemyGroup>()->SetEnabled(false);
       },
       nullptr},
      {"finish collider switched off", [](SmallLevel& l) { l.finish->GetComponent<sd::BoxCollider>()->SetEnabled(false); },
       "no finish"},
      {"finish component switched off", [](SmallLevel& l) { l.finish->GetComponent<EndTriggle>()->SetEnabled(false); },
       "no finish"},
      {"finish under a parent switched off",
       [](SmallLevel& l) {
         sd::GameObject* holder = l.Add("Holder", {});
         holder->SetActive(false);
         l.finish->SetParent(holder);
       },
       "no finish"},
      {"end light switched off in the template", [](SmallLevel& l) { l.lamp->SetActive(false); }, "holds no active Light"},
      {"end light component switched off", [](SmallLevel& l) { l.lamp->GetComponent<sd::Light>()->SetEnabled(false); },
       "holds no active Light"},
      {"end light on a child of the holder", [](SmallLevel& l) {
         // Moves the light from the holder to a child of it, which still counts, so the search has
         // to reach below the holder.
         sd::DestroyImmediate(l.lamp->GetComponent<sd::Light>());
         l.Add("Bulb", {}, l.lamp)->AddComponent<sd::Light>();
       }, nullptr},
      // The floor's top is y 0; a point stands on it up to 0.35 above or below, and on its
      // edges (x within 6 of the middle, z from -2 to 42).
      {"star just inside the stand tolerance", [](SmallLevel& l) { l.star->transform().SetLocalPosition({-1, 0.34f, 34}); },
       nullptr},
      {"star just outside the stand tolerance", [](SmallLevel& l) { l.star->transform().SetLocalPosition({-1, 0.36f, 34}); },
       "does not stand on walkable floor"},
      {"star just below the floor's top", [](SmallLevel& l) { l.star->transform().SetLocalPosition({-1, -0.34f, 34}); },
       nullptr},
      {"star too far below the floor's top", [](SmallLevel& l) { l.star->transform().SetLocalPosition({-1, -0.36f, 34}); },
       "does not stand on walkable floor"},
      {"photo spot just inside the floor's side", [](SmallLevel& l) { l.spot->transform().SetLocalPosition({5.99f, 0, 34}); },
       nullptr},
      {"photo spot just past the floor's side", [](SmallLevel& l) { l.spot->transform().SetLocalPosition({6.01f, 0, 34}); },
       "photo spot"},
      {"star just inside the floor's end", [](SmallLevel& l) { l.star->transform().SetLocalPosition({-1, 0, 41.99f}); },
       nullptr},
      {"star just past the floor's end", [](SmallLevel& l) { l.star->transform().SetLocalPosition({-1, 0, 42.01f}); },
       "does not stand on walkable floor"},
      {"floor switched off", [](SmallLevel& l) { l.floor->SetActive(false); }, "walkable floor"},
      {"floor component switched off", [](SmallLevel& l) { l.floor->GetComponent<sd::NavWalkable>()->SetEnabled(false); },
       "walkable floor"},
      {"floor under a parent switched off",
       [](SmallLevel& l) {
         // The floor keeps its own switch and its component on, so again the parent alone takes it
         // away.
         sd::GameObject* holder = l.Add("Holder", {});
         holder->SetActive(false);
         l.floor->SetParent(holder);
       },
       "walkable floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case because the changes destroy and move parts.
    SmallLevel l;
    c.breakIt(l);
    std::vector<std::string> errors = l.Errors();
    if (!c.says) {
      // GoogleTest evaluates the streamed text just when the check fails, so front() is not called
      // on an empty list.
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    // Has to stop the test here, as front() is used below.
    ASSERT_FALSE(errors.empty());
    // A match in any of the errors will do, since one change can break several rules: without a
    // floor both the star and the photo spot have nothing to stand on.
    bool named = false;
    for (const std::string& e : errors) named |= e.find(c.says) != std::string::npos;
    EXPECT_TRUE(named) << errors.front();
    EXPECT_NE(errors.front().find("Lv.json"), std::string::npos) << "every error names the level's file";
  }
}

// A FALL zone 2 wide (x -1..1), 1 high (y 0..1) and 1 deep at z 10, and one wall 1 wide,
// 2 high from the floor, whose near side is `gap` away across x. With the runner's radius
// 0.45 a wall needs more than the throw (3) plus 0.45 of clearance.
TEST(LevelRules, AFallZoneKeepsItsThrowClearOfWalls) {
  // The least distance allowed, 3.45 with these values. The first cases lie 0.01 to either side of
  // it, and the third, at 3.2, would pass if the radius were forgotten.
  constexpr float kNeeded = kFallPushDistance + 0.45f;
  struct FallCase {
    const char* name;
    float gap;
    // Runs after the zone and the wall are in place and may change either of them, or the level
    // around them.
    std::function<void(SmallLevel&, sd::GameObject& zone, sd::GameObject& wall)> tweak;
    bool reported;
  };
  auto none = [](SmallLevel&, sd::GameObject&, sd::GameObject&) {};
  // Takes an object out through its parent while its own switch stays on. The holder stands at the
  // origin, so the object's position is not disturbed.
  auto offUnderParent = [](SmallLevel& l, sd::GameObject& o) {
    sd::GameObject* holder = l.Add("Holder", {});
    holder->SetActive(false);
    o.SetParent(holder);
  };
  const FallCase cases[] = {
      {"just clear", kNeeded + 0.01f, none, false},
      {"just short", kNeeded - 0.01f, none, true},
      {"short by the runner's radius alone", kFallPushDistance + 0.2f, none, true},
      {"touching", 0, none, true},
      {"wall top at the step height is floor", 0,
       [](SmallLevel&, sd::GameObject&, sd::GameObject& w) {
         // Flattens the wall and sets it back on the floor: its centre goes from y 1 to 1 + 0.145
         // - 1 = 0.145, so its top is at 0.29. Something this low is stepped on, not run into.
         w.transform().SetLocalScale({1, 0.29f, 1});
         w.transform().SetLocalPosition(w.transform().localPosition() + sd::Vector3{0, 0.145f - 1, 0});
       },
       false},
      {"wall top just over the step height", 0,
       [](SmallLevel&, sd::GameObject&, sd::GameObject& w) {
         // As above with the top at 0.31. The two cases together hold the step height between 0.29
         // and 0.31.
         w.transform().SetLocalScale({1, 0.31f, 1});
         w.transform().SetLocalPosition(w.transform().localPosition() + sd::Vector3{0, 0.155f - 1, 0});
       },
       true},
      {"a beam just over the zone", 0,
       [](SmallLevel&, sd::GameObject&, sd::GameObject& w) {
         // The wall is 2 high with its centre at y 1, so lifting it by 1.01 puts its underside at
         // 1.01, just over the zone's top at 1.
         w.transform().SetLocalPosition(w.transform().localPosition() + sd::Vector3{0, 1.01f, 0});
       },
       false},
      {"a beam reaching just into the zone's height", 0,
       [](SmallLevel&, sd::GameObject&, sd::GameObject& w) {
         // The underside is now at 0.99, which overlaps the zone's height by 0.01 and is enough to
         // count.
         w.transform().SetLocalPosition(w.transform().localPosition() + sd::Vector3{0, 0.99f, 0});
       },
       true},
      {"a SLOW zone", 0, [](SmallLevel&, sd::GameObject& z, sd::GameObject&) {
         // The zone touches the wall, yet no clearance is asked for: the rule is for zones of type
         // FALL.
         z.GetComponent<AbsetTriggle>()->AbsetType = AbsetTriggle::AbSetType::SLOW;
       }, false},
      {"zone switched off", 0, [](SmallLevel&, sd::GameObject& z, sd::GameObject&) { z.SetActive(false); }, false},
      {"zone's obstacle switched off", 0,
       [](SmallLevel&, sd::GameObject& z, sd::GameObject&) { z.GetComponent<AbsetTriggle>()->SetEnabled(false); }, false},
      {"zone's collider switched off", 0,
       [](SmallLevel&, sd::GameObject& z, sd::GameObject&) { z.GetComponent<sd::BoxCollider>()->SetEnabled(false); },
       false},
      {"zone under a parent switched off", 0,
       [&](SmallLevel& l, sd::GameObject& z, sd::GameObject&) { offUnderParent(l, z); }, false},
      {"zone that blocks instead of sensing", 0,
       [](SmallLevel&, sd::GameObject& z, sd::GameObject&) { z.GetComponent<sd::BoxCollider>()->isTrigger = false; },
       false},
      {"wall switched off", 0, [](SmallLevel&, sd::GameObject&, sd::GameObject& w) { w.SetActive(false); }, false},
      {"wall's collider switched off", 0,
       [](SmallLevel&, sd::GameObject&, sd::GameObject& w) { w.GetComponent<sd::BoxCollider>()->SetEnabled(false); },
       false},
      {"wall under a parent switched off", 0,
       [&](SmallLevel& l, sd::GameObject&, sd::GameObject& w) { offUnderParent(l, w); }, false},
      {"a trigger is no wall", 0,
       [](SmallLevel&, sd::GameObject&, sd::GameObject& w) { w.GetComponent<sd::BoxCollider>()->isTrigger = true; },
       false},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    SmallLevel l;
    sd::GameObject* zone = l.Add("Log", {0, 0.5f, 10});
    // Scales a collider of default size: centred at y 0.5, the zone covers x -1 to 1 and y 0 to 1,
    // as the cases assume.
    zone->transform().SetLocalScale({2, 1, 1});
    zone->AddComponent<sd::BoxCollider>()->isTrigger = true;
    zone->AddComponent<AbsetTriggle>()->AbsetType = AbsetTriggle::AbSetType::FALL;
    // The zone's side at x 1, plus the gap, plus half the wall's width gives the centre. With a
    // gap of 3.44 the centre is at 4.94 and the near side at 4.44.
    sd::GameObject* wall = l.Add("Wall", {1 + c.gap + 0.5f, 1, 10});
    wall->transform().SetLocalScale({1, 2, 1});
    wall->AddComponent<sd::BoxCollider>();
    c.tweak(l, *zone, *wall);
    std::vector<std::string> errors;
    // Runs this one rule, so the count of errors below is not affected by the others.
    CheckFallZonesClearOfWalls(*l.root, {"Lv.json", 0.45f}, errors);
    if (!c.reported) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    // Exactly one error is wanted, for the one zone and the one wall beside it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Lv.json (object \"Lv/Log\"): FALL zone is"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("the wall \"Lv/"), std::string::npos) << errors[0];
  }
}

// The end camera sets off 9 over and 11 behind the runner on the finish line at z 30 for
// (0, 6, 40), over the gate there.
TEST(LevelRules, TheEndCameraWayKeepsClearOfEveryMesh) {
  // The ways in which a mesh can be kept from being drawn: by its object, its renderer or a
  // parent. A mesh that is not drawn cannot get in the camera's way.
  enum class Shown { Yes, ObjectOff, RendererOff, ParentOff };
  struct Box {
    const char* name;
    sd::Vector3 at, size;
    // Cases that leave it out get a visible mesh.
    Shown shown = Shown::Yes;
  };
  struct WayCase {
    const char* name;
    std::vector<Box> boxes;
    const char* named;  // in the one error; nullptr: none
  };
  // Its top is at y 3.2 + 0.3 = 3.5. It is part of every case, so the way must pass over it each
  // time without an error.
  const Box gate{"Banner", {0, 3.2f, 30}, {11, 0.6f, 0.3f}};
  const Box sign{"Sign", {0, 10, 35}, {12, 3, 0.2f}};
  // The way ends at the end camera (0, 6, 40); a post 0.1 deep behind it, its near face
  // kEndCameraGap away give or take 0.01.
  const Box postClear{"Post", {0, 6, 40 + kEndCameraGap + 0.01f + 0.05f}, {0.5f, 0.5f, 0.1f}};
  // The 0.05 is half the post's depth, which turns the position of the near face into that of the
  // centre. Moving the face by 0.02 between the two posts is what changes the result.
  const Box postNear{"Post", {0, 6, 40 + kEndCameraGap - 0.01f + 0.05f}, {0.5f, 0.5f, 0.1f}};
  const WayCase cases[] = {
      {"over the gate", {gate}, nullptr},
      {"a backdrop below the end camera", {gate, {"Backdrop", {0, 2.2f, 41}, {10, 4.4f, 0.3f}}}, nullptr},
      {"a sign across the way", {gate, sign}, "Sign"},
      {"the end camera in a backdrop", {gate, {"Backdrop", {0, 3, 40}, {10, 7, 0.5f}}}, "Backdrop"},
      {"a mesh just clear of the end camera", {gate, postClear}, nullptr},
      {"a mesh just inside the end camera's gap", {gate, postNear}, "Post"},
      {"a sign switched off", {gate, {sign.name, sign.at, sign.size, Shown::ObjectOff}}, nullptr},
      {"a sign's renderer switched off", {gate, {sign.name, sign.at, sign.size, Shown::RendererOff}}, nullptr},
      {"a sign under a parent switched off", {gate, {sign.name, sign.at, sign.size, Shown::ParentOff}}, nullptr},
  };
  for (const WayCase& c : cases) {
    SCOPED_TRACE(c.name);
    SmallLevel l;
    l.finish->GetComponent<sd::BoxCollider>()->size = {12, 3, 1};  // the runner may cross anywhere on it
    // Each box becomes one object; the hidden ones are still built in full, with the same place
    // and size as the visible sign, so that the switch is the one difference.
    for (const Box& b : c.boxes) {
      sd::GameObject* parent = nullptr;
      if (b.shown == Shown::ParentOff) {
        // The holder stands at the origin, so `at` means the same place with or without it.
        parent = l.Add("Holder", {});
        parent->SetActive(false);
      }
      sd::GameObject* o = l.Add(b.name, b.at, parent);
      // The size is given as a scale, so the numbers in the table hold for a mesh that is a unit
      // cube.
      o->transform().SetLocalScale(b.size);
      o->AddComponent<sd::MeshRenderer>()->SetEnabled(b.shown != Shown::RendererOff);
      o->SetActive(b.shown != Shown::ObjectOff);
    }
    std::vector<std::string> errors;
    CheckEndCameraWayClear(*l.root, {"Lv.json", 0.45f}, errors);
    if (!c.named) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    ASSERT_EQ(errors.size(), 1u);
    // The gate is in the level too, so the message has to name the right mesh, not merely report
    // one.
    EXPECT_NE(errors[0].find("Lv.json (object \"Lv/" + std::string(c.named) + "\")"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("end camera's way"), std::string::npos) << errors[0];
  }
}


// An obstacle is read against its floor. A floor tile at z 18..26 (shade A) and 26..34 (B),
// a lane line down its middle, and one obstacle made by each case.
TEST(LevelRules, EveryObstacleReadsAgainstItsFloor) {
  // The pale colours are the two floor tiles, A first and B second; the dark blue is the colour
  // that stands out against both.
  const sd::Color paleA{0.74f, 0.8f, 0.87f}, paleB{0.69f, 0.75f, 0.83f}, darkBlue{0.12f, 0.22f, 0.42f};
  struct Part {
    const char* name;
    sd::Vector3 at, size;
    sd::Color colour;
  };
  struct ContrastCase {
    const char* name;
    std::vector<Part> parts;
    bool onTheHolder;  // the zone is a child of the object that carries the look (crates)
    bool shown;
    const char* named;  // the part in the one error; nullptr: none
  };
  // Obstacles at z 22 lie wholly on shade A, while the slick at z 26 covers 24 to 28 and so
  // touches both shades; the poorer contrast decides. The puddle covers 1 square metre beside the
  // slick's 20 and is passed over, whereas the two crates are equal in size and are judged one by
  // one.
  const ContrastCase cases[] = {
      {"dark slush on pale ice", {{"Slick", {0, 0.015f, 22}, {5, 0.01f, 4}, darkBlue}}, false, true, nullptr},
      {"pale-blue slush on pale ice", {{"Slick", {0, 0.015f, 22}, {5, 0.01f, 4}, {0.55f, 0.65f, 0.75f}}}, false, true,
       "Slick"},
      // Grey 0.44 is 3.0:1 against shade A and 2.7:1 against B.
      {"across both shades, too near the second",
       {{"Slick", {0, 0.015f, 26}, {5, 0.01f, 4}, {0.44f, 0.44f, 0.44f}}}, false, true, "Slick"},
      {"a pale puddle is a detail",
       {{"Slick", {0, 0.015f, 22}, {5, 0.01f, 4}, darkBlue}, {"Puddle", {1, 0.03f, 22}, {1, 0.04f, 1}, paleA}},
       false, true, nullptr},
      {"pale crates seen through their bump's holder", {{"CrateL", {-1, 0.75f, 22}, {1.5f, 1.5f, 1.5f}, paleB}}, true,
       true, "CrateL"},
      {"each main part counts", {{"CrateL", {-1, 0.75f, 22}, {1.5f, 1.5f, 1.5f}, darkBlue},
                                  {"CrateR", {1, 0.75f, 22}, {1.5f, 1.5f, 1.5f}, paleB}}, true, true, "CrateR"},
      {"switched off", {{"Slick", {0, 0.015f, 22}, {5, 0.01f, 4}, paleA}}, false, false, nullptr},
      {"an obstacle over a gap has no floor", {{"Slick", {0, 0.015f, 60}, {5, 0.01f, 4}, paleA}}, false, true,
       nullptr},
  };
  for (const ContrastCase& c : cases) {
    SCOPED_TRACE(c.name);
    SmallLevel l;
    // Each tile is 8 long about its centre, which gives z 18 to 26 and 26 to 34, with the top at y
    // 0. The level's own floor has no mesh, so these tiles are the floor that is seen.
    for (auto [z, colour] : {std::pair{22.0f, paleA}, std::pair{30.0f, paleB}}) {
      sd::GameObject* tile = l.Add("Tile", {0, -0.5f, z});
      tile->transform().SetLocalScale({12, 1, 8});
      tile->AddComponent<sd::MeshRenderer>()->color = colour;
    }
    // Runs the length of both tiles and lies right under the obstacles. Were it taken for the
    // floor, the dark slush would fail and the pale one could pass.
    sd::GameObject* lane = l.Add("Lane", {0, 0.01f, 26});  // dark, but too thin to be the floor
    lane->transform().SetLocalScale({0.25f, 0.01f, 16});
    lane->AddComponent<sd::MeshRenderer>()->color = {0.1f, 0.1f, 0.2f};
    sd::GameObject* holder = l.Add("Obstacle", {});
    // For crates the zone sits on a child beside the visible parts, so the check has to go up to
    // the holder to find them; otherwise the zone and its parts share the same object as root.
    sd::GameObject* zone = c.onTheHolder ? l.Add("Bump", {}, holder) : holder;
    zone->AddComponent<AbsetTriggle>();
    for (const Part& p : c.parts) {
      sd::GameObject* o = l.Add(p.name, p.at, holder);
      o->transform().SetLocalScale(p.size);
      o->AddComponent<sd::MeshRenderer>()->color = p.colour;
    }
    // Switched off as the last step, after the parts have been made, so the hidden case has the
    // same parts as a visible one.
    holder->SetActive(c.shown);
    std::vector<std::string> errors;
    CheckObstacleContrast(*l.root, {"Lv.json", 0.45f}, errors);
    if (!c.named) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    // Asks for one error even where a slick lies on two tiles or has several parts beside it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Lv.json (object \"Lv/Obstacle/" + std::string(c.named) + "\")"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("luminance contrast of 3:1"), std::string::npos) << errors[0];
  }
}

// The ratio is (lighter + 0.05) / (darker + 0.05), so white on black gives 1.05 / 0.05 = 21 and
// equal colours give 1. Swapping the two colours must not change it.
TEST(LevelRules, LuminanceContrastRunsFromOneToTwentyOne) {
  EXPECT_NEAR(LuminanceContrast(sd::Color::white(), sd::Color::black()), 21, 1e-3f);
  EXPECT_NEAR(LuminanceContrast(sd::Color::black(), sd::Color::white()), 21, 1e-3f);
  EXPECT_NEAR(LuminanceContrast({0.5f, 0.2f, 0.9f}, {0.5f, 0.2f, 0.9f}), 1, 1e-6f);
  // Luminance is taken from linear light, so the channel is converted first: ((0.5 + 0.055) /
  // 1.055) ^ 2.4 is about 0.214. Averaging the stored values would give 0.5.
  EXPECT_NEAR(RelativeLuminance({0.5f, 0.5f, 0.5f}), 0.2140f, 1e-3f);  // sRGB mid grey
  // Full green alone yields its weight in the sum, 0.7152.
  EXPECT_NEAR(RelativeLuminance({0, 1, 0}), 0.7152f, 1e-4f);
}

// What carries the runner, at the edges of each rule: a pickup's time, a pad's landing on or
// off the floor (which ends at |x| 6 and z -2 .. 42), a ride just short of and just past a
// metre forward, ending at the finish line (z 30) and just past it.
TEST(LevelRules, WhatCarriesTheRunnerGetsItSomewhere) {
  struct RideCase {
    const char* name;
    std::function<void(SmallLevel&)> add;
    const char* says;  // in the one error; nullptr: none
  };
  // Returns the function that adds the item. `seconds` is captured by value because that function
  // runs long after this call has returned.
  auto pickup = [](float seconds) {
    return [seconds](SmallLevel& l) {
      auto* item = l.Add("Take", {0, 0, 8})->AddComponent<ItemTriggle>();
      item->m_ItemType = ItemTriggle::ItemType::GLIDER;
      item->m_DurTime = seconds;
    };
  };
  auto pad = [](JumpType type, sd::Vector3 landing, bool withEnd = true) {
    return [=](SmallLevel& l) {
      auto* p = l.Add("Pad", {0, 0, 6})->AddComponent<JumpStartTriggle>();
      p->jumpType = type;
      // Without an end the pointer is left unset and `landing` goes unused. The end hangs under
      // the root, so `landing` is also the world position.
      if (withEnd) p->m_kJumpEndPoint = l.Add("PadEnd", landing);
    };
  };
  // `moveZ` is the z at which the ride ends and not a distance: the tool starts at z 10, so 10
  // stays on the spot and -5 goes backwards.
  auto ride = [](float moveZ) {
    return [moveZ](SmallLevel& l) {
      sd::GameObject* tool = l.Add("Tool", {0, 0, 10});
      // The component sits on a child of the tool, at the same place, so the start is read from a
      // nested object.
      l.Add("Grip", {}, tool)->AddComponent<FlyToolTriggle>()->moveZ = moveZ;
    };
  };
  // Limits are tried from both sides. A ride has to be longer than kShortestRide, so exactly that
  // length is refused, while ending exactly on the finish line is allowed. A Hard pad may land off
  // the floor but still needs its end point. Not-a-number values are included because each
  // ordering comparison with them is false, so a plain "too small" test would let them through.
  const RideCase cases[] = {
      {"a glider of a tenth of a second", pickup(0.1f), nullptr},
      {"a glider of no time", pickup(0), "m_DurTime is 0; a GLIDER pickup's effect needs a time above 0 s"},
      {"a glider of negative time", pickup(-1), "m_DurTime is -1"},
      {"a glider of no number", pickup(std::nanf("")), "m_DurTime is nan"},
      {"a pad landing on the floor", pad(JumpType::Normal, {0, 0, 24}), nullptr},
      {"a pad landing at the floor's side", pad(JumpType::Normal, {6, 0, 24}), nullptr},
      {"a pad landing just beside the floor", pad(JumpType::Normal, {6.1f, 0, 24}), "is not on a walkable floor"},
      {"a pad landing below the floor", pad(JumpType::Normal, {0, -1, 24}), "is not on a walkable floor"},
      {"a trap pad throwing into the water", pad(JumpType::Hard, {20, 0, 24}), nullptr},
      {"a pad without its end", pad(JumpType::Normal, {}, false), "m_kJumpEndPoint is not set"},
      {"a trap pad without its end", pad(JumpType::Hard, {}, false), "m_kJumpEndPoint is not set"},
      {"a ride of a metre", ride(10 + kShortestRide), "not ahead of where it starts (z 10)"},
      {"a ride of just over a metre", ride(10 + kShortestRide + 0.01f), nullptr},
      {"a ride that stays", ride(10), "moveZ 10 ends the ride at z 10, not ahead"},
      {"a ride backwards", ride(-5), "not ahead of where it starts"},
      {"a ride to the finish line", ride(30), nullptr},
      {"a ride past the finish line", ride(30.1f), "past the finish line (z 30)"},
      {"a ride for ever", ride(1e30f), "moveZ 1e+30 ends the ride at z 1e+30, past the finish line"},
      {"a ride to no number", ride(std::nanf("")), "moveZ nan"},
  };
  for (const RideCase& c : cases) {
    SCOPED_TRACE(c.name);
    SmallLevel l;
    c.add(l);
    std::vector<std::string> errors;
    // The small level has no pickups, pads or rides of its own, so an error can come just from
    // what the case added.
    CheckRidesLand(*l.root, {"Lv.json", 0.45f}, errors);
    if (!c.says) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    // rfind with position 0 returns 0 when the text starts with this prefix, so the file and the
    // object path must come first in the message.
    EXPECT_EQ(errors[0].rfind("Lv.json (object \"Lv/", 0), 0u) << errors[0];
  }
}

}  // namespace
