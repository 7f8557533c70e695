// Content loading: what a good file builds, and the one clear error each bad file gives.
#include "platform/core/content_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/resources.h"
#include "test_paths.h"

using namespace sd;

namespace {

// ANGRY is set to 5, so values and places in the list differ: SLEEPY is third but follows 5. A
// reader that counted places instead of looking up names would get it wrong.
SD_ENUM(Mood, int, CALM = 0, ANGRY = 5, SLEEPY)

struct Waypoint {
  Vector3 at;
  float wait = 0;
  // Gives the names content may use inside one entry of a route. A name not listed here, such as
  // "wiat" in the table below, is an error at its own path.
  static void Reflect(RecordBuilder<Waypoint>& r) {
    r.Field("at", &Waypoint::at);
    r.Field("wait", &Waypoint::wait);
  }
};

// One component with a field of each kind the loader tests need: numbers, a flag, text, an enum, a
// colour, a list of records, and references to an object, a component and a list of objects. The
// defaults of hp and speed are not zero, so a value left alone can be told from one read as zero.
class Guard : public Component {
 public:
  int hp = 3;
  float speed = 1.5f;
  bool alert = false;
  std::string label;
  Mood mood = Mood::CALM;
  Color tint;
  std::vector<Waypoint> route;
  Ref<GameObject> m_kTarget;
  Ref<Guard> m_kBuddy;
  std::vector<Ref<GameObject>> m_kPoints;
  // Not registered as a field, so content cannot set it. It only counts the calls that arrive
  // through the registered method.
  int pokes = 0;
  void Poke() { ++pokes; }
};
// Content reaches the component only through the names given here, and they are looked up as text:
// renaming one breaks the JSON in these tests, not the build.
SD_COMPONENT(Guard) {
  t.Field("hp", &Guard::hp);
  t.Field("speed", &Guard::speed);
  t.Field("alert", &Guard::alert);
  t.Field("label", &Guard::label);
  t.Field("mood", &Guard::mood);
  t.Field("tint", &Guard::tint);
  t.Field("route", &Guard::route);
  t.Field("m_kTarget", &Guard::m_kTarget);
  t.Field("m_kBuddy", &Guard::m_kBuddy);
  t.Field("m_kPoints", &Guard::m_kPoints);
  t.Method("Poke", &Guard::Poke);
}

// Parses and builds in one go. A parse error is turned into a LoadResult with that single error,
// so the tables below can check broken JSON and bad content in the same way.
LoadResult Scene(const std::string& text) {
  Result<Json> doc = ContentLoader::ParseJson(text, "test.json");
  if (!doc.ok()) {
    LoadResult r;
    r.errors.push_back(doc.error);
    return r;
  }
  return ContentLoader::BuildScene(doc.value, "test.json");
}

TEST(ContentLoader, BuildsObjectsFieldsEnumsRecordsAndReferences) {
  // Runner comes before Buddy yet refers to it, so references can only be resolved once all
  // objects exist. It also refers to itself in m_kPoints, and to Group1 under a parent that is
  // switched off.
  auto r = Scene(R"({"objects":[
    {"name":"Course","note":"laid by hand","children":[
      {"name":"Road2","active":false,"transform":{"position":[1,2,3],"rotation":[0,90,0],"scale":2},
       "children":[{"name":"Group1"}]}]},
    {"name":"Runner","components":[{"type":"Guard","hp":5,"speed":2,"alert":true,"label":"关卡 1",
       "mood":"SLEEPY","tint":"#FF000080","route":[{"at":[1,0,2],"wait":0.5}],
       "m_kTarget":"#/Course/Road2/Group1","m_kBuddy":"#/Buddy:Guard",
       "m_kPoints":["#/Course","#/Runner"]}]},
    {"name":"Buddy","components":[{"type":"Guard","enabled":false}]}]})");
  ASSERT_TRUE(r.ok()) << r.message();
  ASSERT_EQ(r.roots.size(), 3u);
  GameObject& runner = *r.roots[1];
  auto* g = runner.GetComponent<Guard>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->hp, 5);
  EXPECT_FLOAT_EQ(g->speed, 2);
  EXPECT_TRUE(g->alert);
  EXPECT_EQ(g->label, "关卡 1");
  EXPECT_EQ(g->mood, Mood::SLEEPY);
  // The last two hex digits of #FF000080 are the alpha: 80 in hex is 128, so 128/255, about 0.502.
  EXPECT_NEAR(g->tint.a, 128 / 255.f, 1e-6);
  ASSERT_EQ(g->route.size(), 1u);
  EXPECT_EQ(g->route[0].at, Vector3(1, 0, 2));
  EXPECT_EQ(g->m_kTarget.get(), r.roots[0]->FindChild("Road2/Group1"));
  EXPECT_EQ(g->m_kBuddy.get(), r.roots[2]->GetComponent<Guard>());
  EXPECT_FALSE(r.roots[2]->GetComponent<Guard>()->enabled());
  ASSERT_EQ(g->m_kPoints.size(), 2u);
  EXPECT_EQ(g->m_kPoints[1].get(), &runner);
  GameObject* road = r.roots[0]->FindChild("Road2");
  EXPECT_FALSE(road->activeSelf());
  EXPECT_EQ(road->transform().localPosition(), Vector3(1, 2, 3));
  // The single number 2 given as the scale stands for all three axes.
  EXPECT_EQ(road->transform().localScale(), Vector3(2, 2, 2));
  // Calls a registered method by its name on whichever component of the object has it. An unknown
  // name gives false and changes nothing.
  EXPECT_TRUE(TypeRegistry::Invoke(runner, "Poke"));
  EXPECT_EQ(g->pokes, 1);
  EXPECT_FALSE(TypeRegistry::Invoke(runner, "NoSuchMethod"));
}

// A type's own field and method registered after same-named ones of its base class's helper.
class Shadowing : public Component {
 public:
  float baseSpeed = 0, ownSpeed = 0;
  int basePokes = 0, ownPokes = 0;
  void BasePoke() { ++basePokes; }
  void OwnPoke() { ++ownPokes; }
};
// The order of registration is what is tested: "speed" and "Poke" are each registered twice, and
// the second registration must win for both.
SD_COMPONENT(Shadowing) {
  t.Field("speed", &Shadowing::baseSpeed);
  t.Method("Poke", &Shadowing::BasePoke);
  t.Field("speed", &Shadowing::ownSpeed);
  t.Method("Poke", &Shadowing::OwnPoke);
}

TEST(ContentLoader, TheLaterOfTwoSameNamedFieldsOrMethodsIsUsed) {
  auto r = Scene(R"({"objects":[{"name":"A","components":[{"type":"Shadowing","speed":4}]}]})");
  ASSERT_TRUE(r.ok()) << r.message();
  auto* c = r.roots[0]->GetComponent<Shadowing>();
  // Only the later field takes the 4. The earlier one keeps its 0, so the value is not written to
  // both.
  EXPECT_EQ(c->ownSpeed, 4);
  EXPECT_EQ(c->baseSpeed, 0);
  // Content that names a method means the same member as content that names a field.
  EXPECT_TRUE(TypeRegistry::Invoke(*c, "Poke"));
  // Invoke takes either one component or a whole object. Both calls must land on OwnPoke, which
  // makes two.
  EXPECT_TRUE(TypeRegistry::Invoke(c->gameObject(), "Poke"));
  EXPECT_EQ(c->ownPokes, 2);
  EXPECT_EQ(c->basePokes, 0);
}

// What the level sets kept apart from what the component writes, under the flat names content uses.
class Patrol : public Component {
 public:
  struct Settings {
    float pace = 1;
    Ref<GameObject> post;
  } settings;
  struct State {
    int laps = 0;
  } state;
};
// The first pointer picks the struct inside the component, the second the member inside that
// struct. Content sees just the name, with no trace of the struct.
SD_COMPONENT(Patrol) {
  t.Field("pace", &Patrol::settings, &Patrol::Settings::pace);
  t.Field("post", &Patrol::settings, &Patrol::Settings::post);
  t.Field("laps", &Patrol::state, &Patrol::State::laps);
}

TEST(ContentLoader, MembersOfAComponentsStructsAreReadCheckedAndClonedByTheirFlatNames) {
  Engine engine;
  // Within a template, paths begin with the template's own name, so "#/T/Post" is the child Post
  // of T.
  auto r = ContentLoader::BuildTemplate(Json::parse(R"({"name":"T","children":[{"name":"Post"}],
      "components":[{"type":"Patrol","pace":2.5,"post":"#/T/Post","laps":3}]})"),
                                        "t.json");
  ASSERT_TRUE(r.ok()) << r.message();
  GameObject& t = *r.roots[0];
  auto* p = t.GetComponent<Patrol>();
  EXPECT_FLOAT_EQ(p->settings.pace, 2.5f);
  EXPECT_EQ(p->settings.post.get(), t.FindChild("Post"));
  EXPECT_EQ(p->state.laps, 3);

  // A copy's reference points into the copy, as a plain field's does.
  GameObject* copy = Instantiate(t);
  // The prototype's laps of 3 is copied along with the settings: a clone takes over all registered
  // fields, including those the component itself writes.
  auto* q = copy->GetComponent<Patrol>();
  EXPECT_FLOAT_EQ(q->settings.pace, 2.5f);
  EXPECT_EQ(q->state.laps, 3);
  EXPECT_EQ(q->settings.post.get(), copy->FindChild("Post"));

  // Text where a whole number belongs. The error path ends in the flat name "laps" and does not
  // mention the struct "state".
  auto bad = Scene(R"({"objects":[{"name":"A","components":[{"type":"Patrol","laps":"many"}]}]})");
  ASSERT_EQ(bad.errors.size(), 1u) << bad.message();
  EXPECT_NE(bad.errors[0].find("/objects/0/components/0/laps"), std::string::npos) << bad.errors[0];
}

struct BadCase {
  const char* name;
  std::string text;
  std::string expected;  // a piece of the one error
};
// GoogleTest finds this function by the argument's type and uses it to print the parameter.
// Without it a failure would show the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadContent : public ::testing::TestWithParam<BadCase> {};

// Exactly one error is asked for, so a fault that also sets off follow-up errors fails here. The
// roots must be empty even when part of the scene was good.
TEST_P(BadContent, GivesOneErrorWithLocationAndNoObjects) {
  auto r = Scene(GetParam().text);
  ASSERT_EQ(r.errors.size(), 1u) << r.message();
  EXPECT_NE(r.errors[0].find(GetParam().expected), std::string::npos) << r.errors[0];
  EXPECT_NE(r.errors[0].find("test.json"), std::string::npos);
  EXPECT_TRUE(r.roots.empty());
}

// Nests n arrays as the value of "objects". With 200 it goes far past the limit of 64, so the
// loader has to stop with an error instead of recursing on.
std::string Deep(int n) { return R"({"objects":)" + std::string(n, '[') + std::string(n, ']') + "}"; }

// The columns count from 1 and point at the character that breaks the syntax: in the first text
// the closing brace after the comma is the 25th character. Three kinds of number are refused: a
// fraction for an integer, one beyond a float (1e39, where a float ends near 3.4e38), and one
// beyond the content limit of 100000. The path names the place down to the element, such as
// position/1 for y.
const BadCase kBad[] = {
    {"invalid_json", "{\"objects\":[{\"name\":\"A\",}]}", "line 1, column 25: invalid JSON"},
    {"invalid_json_on_a_later_line", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
     "line 3, column 18: invalid JSON"},
    {"unknown_field", R"({"objects":[{"name":"A","components":[{"type":"Guard","hpp":1}]}]})",
     "/objects/0/components/0/hpp (object \"A\" component Guard): unknown field \"hpp\""},
    {"wrong_kind", R"({"objects":[{"name":"A","components":[{"type":"Guard","hp":"three"}]}]})",
     "/objects/0/components/0/hp (object \"A\" component Guard): expected an integer, got a string"},
    {"fraction_for_int", R"({"objects":[{"name":"A","components":[{"type":"Guard","hp":1.5}]}]})",
     "expected an integer, got a number"},
    {"bad_enum", R"({"objects":[{"name":"A","components":[{"type":"Guard","mood":"HAPPY"}]}]})",
     "unknown Mood \"HAPPY\" (one of CALM, ANGRY, SLEEPY)"},
    {"broken_reference", R"({"objects":[{"name":"A","components":[{"type":"Guard","m_kTarget":"#/B/C"}]}]})",
     "/objects/0/components/0/m_kTarget (object \"A\" component Guard): broken reference: no object at #/B/C"},
    {"reference_wrong_component",
     R"({"objects":[{"name":"A","components":[{"type":"Guard","m_kBuddy":"#/B"}]},{"name":"B"}]})",
     "broken reference: #/B: the object has no component of the field's type"},
    {"bad_vector", R"({"objects":[{"name":"A","transform":{"position":[1,2]}}]})",
     "/objects/0/transform/position (object \"A\"): expected [x, y, z]"},
    {"nested_record_field",
     R"({"objects":[{"name":"A","components":[{"type":"Guard","route":[{"at":[0,0,0],"wiat":1}]}]}]})",
     "/objects/0/components/0/route/0/wiat"},
    {"missing_name", R"({"objects":[{"active":true}]})", "/objects/0: object has no \"name\""},
    {"unknown_member", R"({"objects":[{"name":"A","colour":1}]})", "/objects/0/colour (object \"A\"): unknown member"},
    {"note_not_text", R"({"objects":[{"name":"A","note":["laid","by hand"]}]})",
     "/objects/0/note (object \"A\"): expected a string, got an array"},
    // Members are read in name order: both come after "children", and name the object, not its child.
    {"unknown_member_after_children", R"({"objects":[{"name":"A","children":[{"name":"B"}],"colour":1}]})",
     "/objects/0/colour (object \"A\"): unknown member"},
    {"too_deep", Deep(200), "nested deeper than 64"},
    {"missing_template", R"({"objects":[{"template":"Nope/Missing"}]})", "/objects/0/template"},
    // The object being built, not its sibling before it.
    {"missing_template_names_its_object", R"({"objects":[{"name":"A"},{"template":"Nope/Missing","name":"B"}]})",
     "/objects/1/template (object \"B\")"},
    {"missing_template_of_a_child_names_its_object",
     R"({"objects":[{"name":"A","children":[{"template":"Nope/Missing"}]}]})",
     "/objects/0/children/0/template (object \"A/Missing\")"},
    {"template_escape", R"({"objects":[{"template":"../../etc/passwd"}]})", "not a path inside the content folder"},
    // Finite as a double yet beyond a float: read as infinity it would poison every pose it touches.
    {"float_overflow", R"({"objects":[{"name":"A","components":[{"type":"Guard","speed":1e39}]}]})",
     "/objects/0/components/0/speed (object \"A\" component Guard): number 1e+39 is beyond a float's range"},
    {"vector_overflow", R"({"objects":[{"name":"A","transform":{"position":[0,-1e39,0]}}]})",
     "/objects/0/transform/position/1 (object \"A\"): number -1e+39 is beyond a float's range"},
    {"scale_overflow", R"({"objects":[{"name":"A","transform":{"scale":1e39}}]})",
     "/objects/0/transform/scale (object \"A\"): number 1e+39 is beyond a float's range"},
    // Finite as a float, but no distance, speed or time of a course: it would reach the physics as NaN.
    {"speed_beyond_the_content_limit", R"({"objects":[{"name":"A","components":[{"type":"Guard","speed":1e30}]}]})",
     "/objects/0/components/0/speed (object \"A\" component Guard): number 1e+30 is beyond 100000, the most a value "
     "of content may be"},
    {"position_beyond_the_content_limit", R"({"objects":[{"name":"A","transform":{"position":[0,0,-100001]}}]})",
     "/objects/0/transform/position/2 (object \"A\"): number -100001 is beyond 100000"},
    {"record_field_beyond_the_content_limit",
     R"({"objects":[{"name":"A","components":[{"type":"Guard","route":[{"at":[0,0,0],"wait":2e5}]}]}]})",
     "/objects/0/components/0/route/0/wait (object \"A\" component Guard): number 200000 is beyond 100000"},
};

// The case's name becomes part of the test's name. GoogleTest wants such names unique and made of
// letters, digits and underscores, so a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Table, BadContent, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// A component of a type this build does not know costs that component only.
struct LeftOutCase {
  const char* name;
  std::string text;
  std::string expected;  // a piece of the one error
  int guardHp;           // of the Guard on "A/B" that is built beside it
};
void PrintTo(const LeftOutCase& c, std::ostream* os) { *os << c.name; }

class LeftOutContent : public ::testing::TestWithParam<LeftOutCase> {};

// A left-out component is reported in leftOut, not in errors, and so does not stop the build. The
// scenes in the table share one shape for these checks: roots A and C, with B under A holding a
// Guard that points at C.
TEST_P(LeftOutContent, LeavesOutTheComponentWithOneErrorAndBuildsTheRest) {
  auto r = Scene(GetParam().text);
  EXPECT_TRUE(r.errors.empty()) << r.message();
  ASSERT_EQ(r.leftOut.size(), 1u) << r.message();
  EXPECT_NE(r.leftOut[0].find("test.json: " + GetParam().expected), std::string::npos) << r.leftOut[0];
  EXPECT_EQ(r.message(), r.leftOut[0]);
  ASSERT_EQ(r.roots.size(), 2u);
  GameObject& a = *r.roots[0];
  // In all rows A itself ends up bare: either its only component is the unknown one, or it had
  // none to begin with.
  EXPECT_TRUE(a.components().empty()) << "nothing stands in for the left-out one";
  GameObject* b = a.FindChild("B");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->GetComponent<Guard>(), nullptr);
  EXPECT_EQ(b->GetComponent<Guard>()->hp, GetParam().guardHp);
  EXPECT_EQ(b->GetComponent<Guard>()->m_kTarget.get(), r.roots[1].get()) << "references still resolve";
  EXPECT_EQ(r.roots[1]->name(), "C");
}

// The second row gives no hp, so its expected 3 is the Guard's default. In the third the unknown
// component sits on B before the Guard, which must still be read after it.
const LeftOutCase kLeftOut[] = {
    {"on_an_object",
     R"({"objects":[{"name":"A","components":[{"type":"Nope","speed":2}],
        "children":[{"name":"B","components":[{"type":"Guard","hp":4,"m_kTarget":"#/C"}]}]},{"name":"C"}]})",
     "/objects/0/components/0/type (object \"A\"): unknown component type \"Nope\", left out", 4},
    // Members are read in name order: after "children", the error still names the object, not its child.
    {"after_the_children",
     R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Guard","m_kTarget":"#/C"}]}],
        "components":[{"type":"No"}]},{"name":"C"}]})",
     "/objects/0/components/0/type (object \"A\"): unknown component type \"No\", left out", 3},
    {"beside_a_known_one",
     R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Wobbler"},
        {"type":"Guard","hp":6,"m_kTarget":"#/C"}]}]},{"name":"C"}]})",
     "/objects/0/children/0/components/0/type (object \"A/B\"): unknown component type \"Wobbler\", left out", 6},
};

INSTANTIATE_TEST_SUITE_P(Table, LeftOutContent, ::testing::ValuesIn(kLeftOut),
                         [](const auto& info) { return std::string(info.param.name); });

// "colour" is a real error and "Nope" a left-out component. The error alone decides that nothing
// is built, and the message lists errors before left-out components, one to a line.
TEST(ContentLoader, AnErrorBesideALeftOutComponentStillBuildsNothing) {
  auto r = Scene(R"({"objects":[{"name":"A","colour":1,"components":[{"type":"Nope"}]}]})");
  EXPECT_TRUE(r.roots.empty());
  ASSERT_EQ(r.errors.size(), 1u);
  ASSERT_EQ(r.leftOut.size(), 1u);
  EXPECT_EQ(r.message(), r.errors[0] + "\n" + r.leftOut[0]) << "both are told";
}

TEST(ContentLoader, MissingFileIsOneError) {
  // The path is absolute and does not exist, so the outcome does not depend on a content folder.
  auto r = ContentLoader::LoadSceneFile("/nonexistent/scene.json");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("/nonexistent/scene.json: file not found"), std::string::npos);
}

TEST(ContentLoader, CloneRemapsInternalReferencesAndKeepsExternalOnes) {
  Engine engine;
  auto outside = GameObject::Create("outside");
  auto r = ContentLoader::BuildTemplate(Json::parse(R"({"name":"T","children":[{"name":"Eye"}],
      "components":[{"type":"Guard","hp":9,"m_kTarget":"#/T/Eye","m_kBuddy":"#/T:Guard"}]})"),
                                        "t.json");
  ASSERT_TRUE(r.ok()) << r.message();
  // Set by hand on the prototype, since this object is not part of the template's tree. It is the
  // one reference that cloning must leave as it is.
  r.roots[0]->GetComponent<Guard>()->m_kPoints = {outside};
  GameObject* a = Instantiate(*r.roots[0]);
  // A second clone is needed to show that each copy points at its own Eye, not at the prototype's
  // or at the other copy's.
  GameObject* b = Instantiate(*r.roots[0]);
  auto* ga = a->GetComponent<Guard>();
  auto* gb = b->GetComponent<Guard>();
  EXPECT_EQ(ga->hp, 9);
  EXPECT_EQ(ga->m_kTarget.get(), a->FindChild("Eye"));
  EXPECT_EQ(gb->m_kTarget.get(), b->FindChild("Eye"));
  EXPECT_EQ(ga->m_kBuddy.get(), ga);
  EXPECT_EQ(ga->m_kPoints[0].get(), outside);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_FALSE(r.roots[0]->activeInHierarchy());  // the prototype never wakes
}

TEST(ContentLoader, TemplatesLoadByPathAndNestOnceCached) {
  namespace fs = std::filesystem;
  ::test::ScratchDir root("content");
  fs::create_directories(root.path / "resources/Others");
  std::ofstream(root.path / "resources/Others/Coin.json")
      << R"({"name":"Coin","components":[{"type":"Guard","hp":2}]})";
  // The same template twice: the first instance is renamed Coin1, the second gives no name and
  // keeps the template's own, Coin. Both can therefore be found below the bag.
  std::ofstream(root.path / "resources/Others/Bag.json")
      << R"({"name":"Bag","children":[{"template":"Others/Coin","name":"Coin1"},{"template":"Others/Coin"}]})";
  // Loading Loop needs Loop itself. The loader must notice this and give an error instead of
  // recursing without end.
  std::ofstream(root.path / "resources/Others/Loop.json")
      << R"({"name":"Loop","children":[{"template":"Others/Loop"}]})";
  // What a template brings is addressable below the name the instance is given.
  std::ofstream(root.path / "resources/Others/Spot.json")
      << R"({"name":"Spot","children":[{"name":"Mark","children":[{"name":"Deep"}]},{"template":"Others/Coin"}]})";
  // The instance of Spot is called Here, so paths go through Here: "#/Level/Here/Mark/Deep"
  // reaches an object two levels inside the template, and "#/Level/Here/Coin:Guard" a component in
  // a template nested within it.
  std::ofstream(root.path / "resources/Others/Level.json") << R"({"name":"Level","components":[{"type":"Guard",
      "m_kTarget":"#/Level/Here/Mark/Deep","m_kBuddy":"#/Level/Here/Coin:Guard"}],
      "children":[{"template":"Others/Spot","name":"Here"}]})";
  // The same instance, but the path uses the template's name Spot. No object in the tree has that
  // name, so the load has to fail.
  std::ofstream(root.path / "resources/Others/Wrong.json") << R"({"name":"Wrong","components":[{"type":"Guard",
      "m_kTarget":"#/Wrong/Spot/Mark"}],"children":[{"template":"Others/Spot","name":"Here"}]})";
  EngineOptions opt;
  // Template names are taken relative to the resources folder in here: "Others/Bag" is
  // resources/Others/Bag.json.
  opt.contentDir = root.str();
  Engine engine(opt);
  GameObject* bag = Resources::Instantiate("Others/Bag");
  ASSERT_NE(bag, nullptr);
  EXPECT_NE(bag->FindChild("Coin1"), nullptr);
  EXPECT_EQ(bag->FindChild("Coin")->GetComponent<Guard>()->hp, 2);
  GameObject* level = Resources::Instantiate("Others/Level");
  ASSERT_NE(level, nullptr);
  auto* g = level->GetComponent<Guard>();
  EXPECT_EQ(g->m_kTarget.get(), level->FindChild("Here/Mark/Deep"));
  EXPECT_EQ(g->m_kBuddy.get(), level->FindChild("Here/Coin")->GetComponent<Guard>());
  auto wrong = Resources::LoadPrototype("Others/Wrong");
  EXPECT_EQ(wrong.value, nullptr) << "the template's own name is not the path";
  EXPECT_NE(wrong.error.find("no object at #/Wrong/Spot/Mark"), std::string::npos) << wrong.error;
  auto loop = Resources::LoadPrototype("Others/Loop");
  EXPECT_EQ(loop.value, nullptr);
  EXPECT_NE(loop.error.find("contains itself"), std::string::npos) << loop.error;
  // A path that climbs out of the content folder is refused for plain text as well, not just for
  // templates.
  EXPECT_FALSE(Resources::LoadText("../secret").ok());
  // The bag and the level are still alive here, but they are copies and hold no prototype in use,
  // so the cache empties completely.
  Resources::UnloadUnused();
  EXPECT_EQ(Resources::cachedCount(), 0u);
}

// A path below a template's instance names the first object of that path in the tree's order,
// whether the template brought it or the instance added it, as with objects built in place.
TEST(ContentLoader, PathsBelowATemplateFindTheFirstOfTheirName) {
  namespace fs = std::filesystem;
  ::test::ScratchDir root("content");
  fs::create_directories(root.path / "resources/Others");
  // Two children share the name Dup and only the second has an X. A search that settled for the
  // first Dup would find no X.
  std::ofstream(root.path / "resources/Others/Twins.json")
      << R"({"name":"Twins","children":[{"name":"Dup"},{"name":"Dup","children":[{"name":"X"}]}]})";
  // The instance adds a third Dup, holding Y, to the two from the template. The bare path "Dup"
  // therefore has three candidates, while "Dup/X" and "Dup/Y" have one each.
  std::ofstream(root.path / "resources/Others/Pair.json") << R"({"name":"Pair","components":[{"type":"Guard",
      "m_kTarget":"#/Pair/T/Dup/X","m_kPoints":["#/Pair/T/Dup","#/Pair/T/Dup/Y","#/Pair/T"]}],
      "children":[{"template":"Others/Twins","name":"T","children":[{"name":"Dup","children":[{"name":"Y"}]}]}]})";
  EngineOptions opt;
  opt.contentDir = root.str();
  Engine engine(opt);
  GameObject* pair = Resources::Instantiate("Others/Pair");
  ASSERT_NE(pair, nullptr);
  GameObject* t = pair->FindChild("T");
  ASSERT_NE(t, nullptr);
  // The template's children come first and the instance's own after them: 0 and 1 are from Twins,
  // 2 was added. The indices in the checks below rest on this order.
  ASSERT_EQ(t->childCount(), 3u);
  auto* g = pair->GetComponent<Guard>();
  EXPECT_EQ(g->m_kTarget.get(), t->GetChild(1)->FindChild("X")) << "the second Dup, the first with an X";
  ASSERT_EQ(g->m_kPoints.size(), 3u);
  // With nothing after Dup in the path, the first of the three is the one meant.
  EXPECT_EQ(g->m_kPoints[0].get(), t->GetChild(0));
  EXPECT_EQ(g->m_kPoints[1].get(), t->GetChild(2)->FindChild("Y")) << "a child the instance added";
  EXPECT_EQ(g->m_kPoints[2].get(), t);
}

TEST(ContentLoader, ATemplatesLeftOutComponentIsToldByTheLoadThatReadsIt) {
  namespace fs = std::filesystem;
  ::test::ScratchDir root("content");
  fs::create_directories(root.path / "resources/Others");
  std::ofstream(root.path / "resources/Others/Odd.json")
      << R"({"name":"Odd","components":[{"type":"Sparkle"},{"type":"Guard","hp":7}]})";
  EngineOptions opt;
  opt.contentDir = root.str();
  Engine engine(opt);
  // Two instances of one template. Its unknown component is told once for the file, not once for
  // each instance.
  auto scene = Scene(R"({"objects":[{"template":"Others/Odd","name":"Odd1"},{"template":"Others/Odd"}]})");
  // ok() is about errors only. A scene with something left out still counts as loaded, so leftOut
  // has to be looked at separately.
  ASSERT_TRUE(scene.ok()) << scene.message();
  ASSERT_EQ(scene.leftOut.size(), 1u) << "the file is read once";
  EXPECT_NE(scene.leftOut[0].find("Odd.json: /components/0/type (object \"Odd\"): unknown component type \"Sparkle\""),
            std::string::npos)
      << scene.leftOut[0];
  ASSERT_EQ(scene.roots.size(), 2u);
  EXPECT_EQ(scene.roots[1]->GetComponent<Guard>()->hp, 7);
  EXPECT_TRUE(Resources::LoadPrototype("Others/Odd").leftOut.empty()) << "a cached template tells it no more";
  // The scene's objects are let go before the cache is cleared, so that the next use has to read
  // the file again and tell of the component anew.
  scene.roots.clear();
  Resources::UnloadUnused();
  LogCapture log;
  // Instantiate returns just the object and has no list to report through, so what was left out
  // goes to the log as an error.
  GameObject* odd = Resources::Instantiate("Others/Odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->GetComponent<Guard>()->hp, 7);
  ASSERT_EQ(log.errors().size(), 1u) << "read anew, it is told anew";
  EXPECT_NE(log.errors()[0].find("\"Sparkle\", left out"), std::string::npos) << log.errors()[0];
  // The second instance comes from the cache. Nothing is read, so the count of errors stays at
  // one.
  Resources::Instantiate("Others/Odd");
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace

TEST(ContentLoader, AReloadReadsTheTemplateAndWhatItUsesAfreshOrKeepsTheLastGoodOnes) {
  namespace fs = std::filesystem;
  ::test::ScratchDir root("content");
  fs::create_directories(root.path / "resources/Others");
  // Replaces the whole file. The unnamed stream closes at the end of the statement, so the text is
  // on disk before the next load reads it.
  auto write = [&](const char* name, const std::string& json) {
    std::ofstream(root.path / "resources/Others" / (std::string(name) + ".json")) << json;
  };
  write("Coin", R"({"name":"Coin","components":[{"type":"Guard","hp":2}]})");
  write("Bag", R"({"name":"Bag","children":[{"template":"Others/Coin"}]})");
  EngineOptions opt;
  opt.contentDir = root.str();
  Engine engine(opt);
  // Reads the hp of the Coin nested in a Bag, which shows which version of Coin that Bag was built
  // with. It does not check the value, so it is only for loads that succeeded.
  auto hp = [](const PrototypeLoad& p) { return p.value->FindChild("Coin")->GetComponent<Guard>()->hp; };
  // Kept to the end of the test: it holds the first prototype while the cache moves on to a newer
  // one.
  auto first = Resources::LoadPrototype("Others/Bag");
  ASSERT_TRUE(first.ok()) << first.error;

  // Only the nested file changes and Bag.json stays as it was, so a reload that read just the
  // named file would still show 2.
  write("Coin", R"({"name":"Coin","components":[{"type":"Guard","hp":5}]})");
  EXPECT_EQ(hp(Resources::LoadPrototype("Others/Bag")), 2) << "a plain load takes the cached one";
  auto fresh = Resources::Reload("Others/Bag");
  ASSERT_TRUE(fresh.ok()) << fresh.error;
  EXPECT_EQ(hp(fresh), 5) << "the template it uses is read again too";
  EXPECT_EQ(hp(Resources::LoadPrototype("Others/Bag")), 5);
  // The reload builds new prototypes beside the old ones and does not alter them in place, so
  // holders of an earlier load see no change.
  EXPECT_EQ(hp(first), 2) << "what was handed out before stays as it was";

  // The text breaks off after "hp":, as when a file is read while half saved.
  write("Coin", R"({"name":"Coin","components":[{"type":"Guard","hp":)");
  auto broken = Resources::Reload("Others/Bag");
  EXPECT_FALSE(broken.ok());
  // The error names the nested file that is broken, not the Bag that was asked for.
  EXPECT_NE(broken.error.find("Coin.json"), std::string::npos) << broken.error;
  // A failed reload must not empty or replace the cache: the 5 from the last good reload is still
  // served, neither nothing nor the older 2.
  EXPECT_EQ(hp(Resources::LoadPrototype("Others/Bag")), 5) << "the last good one stays";
}
