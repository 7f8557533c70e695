// Reading controllers and clips: every fault is one message with the file and the JSON
// location; good assets are cached and shared; scenes check the controllers they name.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/core/content_check.h"
#include "platform/core/content_loader.h"
#include "platform/core/resources.h"

using namespace sd;

namespace {

// The broken assets lie beside the tests and outside the shipped content directory, so a check or
// a load with the shipped root does not come across them. Tests that need them switch the content
// root to this path and back.
const std::string kFixtures = std::string(STARDASH_CONTENT_DIR) + "/../tests/anim/fixtures";

// One table row: a controller document with a fault, and the text that has to follow the file name
// in the error. The text is looked up as a substring, so a row may stop early where the rest of
// the message does not matter.
struct BadCase {
  const char* name;
  Json doc;
  const char* message;  // "location: text" expected in the error
};

// gtest finds this overload through the argument's namespace and prints the case's name when a
// test fails. Without it the report would dump the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Wraps one state in the smallest controller that holds it, so the state's faults are at
// /layers/0/states/0. The parameter list defaults to an explicit empty array because a bare {}
// would become null in this JSON library.
Json WithState(Json state, Json params = Json::array()) {
  return {{"parameters", params}, {"layers", {{{"name", "Base"}, {"states", {state}}}}}};
}
// Gives state A the transition under test and adds a state B as a valid target, so a row that goes
// to "B" fails for its own fault and not for a missing state. The transition is at
// /layers/0/states/0/transitions/0.
Json WithTransition(Json transition, Json params) {
  return {
      {"parameters", params},
      {"layers", {{{"name", "Base"}, {"states", {{{"name", "A"}, {"transitions", {transition}}}, {{"name", "B"}}}}}}}};
}
// The clip may be a path, an inline object or something that is neither; whatever is passed ends
// up at /layers/0/states/0/clip.
Json WithClip(Json clip) { return WithState({{"name", "A"}, {"clip", clip}}); }
// These shared pieces have to stand above the table that uses them: objects at namespace scope in
// one source file are initialized in the order of their definitions, and the rows copy them while
// the table is built.
const Json kBool = Json::array({{{"name", "On"}, {"type", "bool"}}});
const Json kInt = Json::array({{{"name", "N"}, {"type", "int"}}});
// A valid curve with one key at time 0. A key is a pair that begins with a number, so the braces
// make it an array [0, [0, 0, 0]] and not an object with a member.
const Json kCurve = {{"bone", "Arm"}, {"property", "position"}, {"keys", {{0, {0, 0, 0}}}}};

class BadControllers : public ::testing::TestWithParam<BadCase> {};

// Runs the reader directly on a document in memory, with a made-up file name that only serves to
// label the error. The result unpacks into the value and the error text, in that order.
TEST_P(BadControllers, OneMessageWithTheLocation) {
  auto [ctl, why] = AnimAssets::ControllerFromJson(GetParam().doc, "bad.controller.json");
  EXPECT_FALSE(ctl);
  // The file name and the row's location are joined into one search text, so the test also fails
  // if the right message comes with another file or a different JSON path.
  EXPECT_NE(why.find(std::string("bad.controller.json: ") + GetParam().message), std::string::npos) << why;
  // A line break would mean that a second message was appended. Together with the search above,
  // this makes each row prove that the reader reports the expected fault and nothing else.
  EXPECT_EQ(why.find('\n'), std::string::npos) << "more than one message:\n" << why;
}

// Some rows hold a second fault on purpose or by brevity: "trigger_default" has no layers and
// "parameter_type" has an empty list of them, yet both expect only the parameter's message, so
// parameters have to be read before layers are judged. The speed rows separate two limits: 5000 is
// an ordinary content value but above the 1000 a speed may have, while 1e17 already fails the
// general limit of 100000. For keys at 0.5 and then 0.2 the location is keys/1, the later entry of
// the pair.
const BadCase kBadCases[] = {
    {"no_layers", {{"parameters", Json::array()}}, "/: a controller needs \"layers\""},
    {"empty_layers", {{"layers", Json::array()}}, "/layers: a controller needs"},
    {"unknown_member",
     {{"layers", {{{"name", "L"}, {"states", {{{"name", "A"}}}}}}}, {"bogus", 1}},
     "/bogus: unknown member"},
    {"not_an_object", Json::array(), "/: expected an object, got an array"},
    {"parameter_type",
     {{"parameters", {{{"name", "P"}, {"type", "number"}}}}, {"layers", Json::array()}},
     "/parameters/0/type: unknown type \"number\" (one of bool, float, int, trigger)"},
    {"parameter_twice",
     {{"parameters", {{{"name", "P"}, {"type", "bool"}}, {{"name", "P"}, {"type", "int"}}}}, {"layers", Json::array()}},
     "/parameters/1: a second parameter named \"P\""},
    {"trigger_default",
     {{"parameters", {{{"name", "T"}, {"type", "trigger"}, {"default", true}}}}},
     "/parameters/0/default: a trigger has no default"},
    {"default_of_wrong_kind",
     {{"parameters", {{{"name", "F"}, {"type", "float"}, {"default", "fast"}}}}},
     "/parameters/0/default: expected a number, got a string"},
    {"layer_weight",
     {{"layers", {{{"name", "L"}, {"weight", 2}, {"states", {{{"name", "A"}}}}}}}},
     "/layers/0/weight: a layer's weight lies from 0 to 1"},
    {"layer_without_states", {{"layers", {{{"name", "L"}}}}}, "/layers/0: a layer needs \"states\""},
    {"state_without_name", WithState({{"clip", nullptr}}), "/layers/0/states/0: missing \"name\""},
    {"state_twice",
     {{"layers", {{{"name", "L"}, {"states", {{{"name", "A"}}, {{"name", "A"}}}}}}}},
     "/layers/0/states/1: a second state named \"A\""},
    {"negative_speed", WithState({{"name", "A"}, {"speed", -1}}),
     "/layers/0/states/0/speed: speed must be from 0 to 1000"},
    {"absurd_speed", WithState({{"name", "A"}, {"speed", 5000}}),
     "/layers/0/states/0/speed: speed must be from 0 to 1000"},
    {"speed_beyond_any_content_value", WithState({{"name", "A"}, {"speed", 1e17}}),
     "/layers/0/states/0/speed: number 1e+17 is beyond 100000"},
    {"default_state_unknown",
     {{"layers", {{{"name", "L"}, {"defaultState", "Z"}, {"states", {{{"name", "A"}}}}}}}},
     "/layers/0/defaultState: no state \"Z\" in layer \"L\""},
    {"transition_to_nowhere", WithTransition({{"to", "Z"}, {"exitTime", 1}}, Json::array()),
     "/layers/0/states/0/transitions/0/to: no state \"Z\""},
    {"transition_never_waits", WithTransition({{"to", "B"}}, Json::array()),
     "/layers/0/states/0/transitions/0: a transition needs conditions or an exit time"},
    {"negative_duration", WithTransition({{"to", "B"}, {"exitTime", 1}, {"duration", -0.1}}, Json::array()),
     "/layers/0/states/0/transitions/0/duration: duration must not be negative"},
    {"condition_on_unknown_parameter",
     WithTransition({{"to", "B"}, {"conditions", {{{"parameter", "Q"}, {"mode", "if"}}}}}, kBool),
     "/layers/0/states/0/transitions/0/conditions/0/parameter: no parameter \"Q\""},
    {"mode_unknown", WithTransition({{"to", "B"}, {"conditions", {{{"parameter", "On"}, {"mode", "is"}}}}}, kBool),
     "/layers/0/states/0/transitions/0/conditions/0/mode: unknown mode \"is\""},
    {"mode_of_wrong_kind",
     WithTransition({{"to", "B"}, {"conditions", {{{"parameter", "On"}, {"mode", "greater"}, {"threshold", 1}}}}},
                    kBool),
     "/layers/0/states/0/transitions/0/conditions/0/mode: mode \"greater\" does not apply to the bool parameter "
     "\"On\""},
    {"threshold_missing",
     WithTransition({{"to", "B"}, {"conditions", {{{"parameter", "N"}, {"mode", "equals"}}}}}, kInt),
     "/layers/0/states/0/transitions/0/conditions/0/mode: mode \"equals\" needs a \"threshold\""},
    {"threshold_not_whole",
     WithTransition({{"to", "B"}, {"conditions", {{{"parameter", "N"}, {"mode", "less"}, {"threshold", 1.5}}}}}, kInt),
     "/layers/0/states/0/transitions/0/conditions/0/threshold: the threshold of an int parameter must be a whole "
     "number"},
    {"behaviour_unknown", WithState({{"name", "A"}, {"behaviours", {{{"type", "Nope"}}}}}),
     "/layers/0/states/0/behaviours/0/type: unknown state behaviour \"Nope\""},
    {"behaviour_field_unknown", WithState({{"name", "A"}, {"behaviours", {{{"type", "JumpTo"}, {"sate", "B"}}}}}),
     "/layers/0/states/0/behaviours/0/sate: unknown field \"sate\""},
    {"behaviour_field_kind", WithState({{"name", "A"}, {"behaviours", {{{"type", "JumpTo"}, {"state", 3}}}}}),
     "/layers/0/states/0/behaviours/0/state: expected a string, got an integer"},
    {"clip_file_missing", WithClip("Nope/Missing"), "/layers/0/states/0/clip: clip \"Nope/Missing\" not loaded: "},
    {"clip_path_escapes", WithClip("../secrets"), "/layers/0/states/0/clip: clip \"../secrets\" not loaded: clip path"},
    {"clip_not_a_clip", WithClip(3), "/layers/0/states/0/clip: expected a clip path or a clip object"},
    {"clip_keys_backwards",
     WithClip(
         {{"length", 1},
          {"curves", {{{"bone", "Arm"}, {"property", "position"}, {"keys", {{0.5, {0, 0, 0}}, {0.2, {1, 0, 0}}}}}}}}),
     "/layers/0/states/0/clip/curves/0/keys/1: key times must increase"},
    {"clip_key_shape",
     WithClip({{"length", 1}, {"curves", {{{"bone", "Arm"}, {"property", "scale"}, {"keys", {{0, {1, 1}}}}}}}}),
     "/layers/0/states/0/clip/curves/0/keys/0/1: expected [x, y, z], got an array"},
    {"clip_curve_not_an_object", WithClip({{"length", 1}, {"curves", {3}}}),
     "/layers/0/states/0/clip/curves/0: expected an object, got an integer"},
    {"clip_no_keys",
     WithClip({{"length", 1}, {"curves", {{{"bone", "Arm"}, {"property", "position"}, {"keys", Json::array()}}}}}),
     "/layers/0/states/0/clip/curves/0/keys: expected an array of one or more keys"},
    {"clip_property_unknown",
     WithClip({{"length", 1}, {"curves", {{{"bone", "Arm"}, {"property", "colour"}, {"keys", {{0, {0, 0, 0}}}}}}}}),
     "/layers/0/states/0/clip/curves/0/property: unknown property \"colour\" (one of position, rotation, scale)"},
    {"clip_moves_its_own_object",
     WithClip({{"length", 1}, {"curves", {{{"bone", ""}, {"property", "position"}, {"keys", {{0, {0, 0, 0}}}}}}}}),
     "/layers/0/states/0/clip/curves/0/bone: a curve animates a named part below the animator's object"},
    {"clip_curve_twice", WithClip({{"length", 1}, {"curves", {kCurve, kCurve}}}),
     "/layers/0/states/0/clip/curves/1: a second curve for the same part and property"},
    {"clip_key_after_end",
     WithClip({{"length", 1}, {"curves", {{{"bone", "Arm"}, {"property", "position"}, {"keys", {{2, {0, 0, 0}}}}}}}}),
     "/layers/0/states/0/clip/curves/0: a key lies after the clip's end"},
    {"clip_without_length", WithClip({{"curves", {kCurve}}}),
     "/layers/0/states/0/clip/length: a clip needs a \"length\" above 0 seconds"},
    {"clip_length_zero", WithClip({{"length", 0}}),
     "/layers/0/states/0/clip/length: a clip's length must be above 0 seconds"},
    {"event_after_end", WithClip({{"length", 1}, {"events", {{{"time", 1.5}, {"function", "F"}}}}}),
     "/layers/0/states/0/clip/events/0: event time is after the clip's end"},
    {"event_two_arguments",
     WithClip({{"length", 1}, {"events", {{{"time", 0.5}, {"function", "F"}, {"int", 1}, {"float", 2}}}}}),
     "/layers/0/states/0/clip/events/0: an event takes at most one of"},
    {"event_without_method", WithClip({{"length", 1}, {"events", {{{"time", 0.5}, {"function", ""}}}}}),
     "/layers/0/states/0/clip/events/0: an event needs a method name"},
    {"event_int_not_whole", WithClip({{"length", 1}, {"events", {{{"time", 0.5}, {"function", "F"}, {"int", 0.5}}}}}),
     "/layers/0/states/0/clip/events/0/int: expected an integer, got a number"},
};

// The generator turns each row's name into the end of the test's name, so names have to be unique
// in the table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadControllers, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The path is the name given to the loader, without folder or ending; the message is a part of the
// error it should give.
struct FileCase {
  const char* path;
  const char* message;
};

// The content root and the asset cache belong to the whole process, so the test sets the root,
// empties the cache to force real reads, and puts the root back at the end.
TEST(AnimAssetFiles, BrokenFilesNameTheFileAndTheFault) {
  Resources::SetContentRoot(kFixtures);
  AnimAssets::ClearCache();
  // Three stages at which a load can fail: text that is not JSON is located by line and column, a
  // readable controller with a bad clip by its JSON path, and a file that is not there by the name
  // that was asked for.
  const FileCase cases[] = {
      {"Broken", "Broken.controller.json: line 3, column"},
      {"BadClip", "BadClip.controller.json: /layers/0/states/0/clip: clip \"Clips/Backwards\" not loaded: "},
      {"Missing", "Missing.controller.json: controller \"Missing\" not found"},
  };
  for (const FileCase& c : cases) {
    auto [ctl, why] = AnimAssets::LoadController(c.path);
    EXPECT_FALSE(ctl);
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
  }
  // Loading the same controller again has to fail again with the full text. The message nests:
  // after the controller's own location comes the clip file's name with a path counted from the
  // root of that clip file, /curves/0/keys/1, not from the controller.
  const std::string why = AnimAssets::LoadController("BadClip").error;
  EXPECT_NE(why.find("Backwards.clip.json: /curves/0/keys/1: key times must increase"), std::string::npos) << why;
  // Later tests in this process expect the shipped root. Only non-fatal checks come before this
  // line, so a failed one does not skip it.
  Resources::SetContentRoot(STARDASH_CONTENT_DIR);
}

// Follows one controller through the cache: loaded, shared by a second request, kept while in use,
// dropped when nobody holds it, and loaded anew.
TEST(AnimAssetFiles, LoadedOnceAndShared) {
  Resources::SetContentRoot(STARDASH_CONTENT_DIR);
  // The cache has to start empty, because the count of 0 expected further down covers everything
  // in it, including what earlier tests may have loaded.
  AnimAssets::ClearCache();
  auto [a, why] = AnimAssets::LoadController("Sample");
  // This one is fatal because the following lines look into the controller.
  ASSERT_TRUE(a) << why;
  // Compares pointers, not contents: the second request has to return the very same object.
  EXPECT_EQ(AnimAssets::LoadController("Sample").value, a);
  // Every state names a shipped clip; the clips are shared with direct loads.
  EXPECT_EQ(a->layers[0].states[a->layers[0].FindState(AnimHash("Run"))].clip,
            AnimAssets::LoadClip("Humanoid/Run").value);
  // The other handles in this test were temporaries that ended with their statements, so `a` is
  // the only one the test still holds when the count is taken.
  const size_t cached = AnimAssets::cachedCount();
  AnimAssets::UnloadUnused();
  EXPECT_EQ(AnimAssets::cachedCount(), cached);  // all in use by `a`
  // Drops the last handle outside the cache. The single call that follows has to empty the cache
  // completely, although the clips were in use by a controller that is itself only now being
  // released.
  a.reset();
  AnimAssets::UnloadUnused();
  EXPECT_EQ(AnimAssets::cachedCount(), 0u);
  EXPECT_TRUE(AnimAssets::LoadController("Sample").ok());  // and loads again
}

// Builds the same small template twice, once naming a controller that fails to load and once a
// good one, to show that the fault surfaces when the object is built and not when it first plays.
TEST(AnimAssetFiles, ScenesCheckTheControllersTheyName) {
  Resources::SetContentRoot(kFixtures);
  // The document differs only in the controller's name, so the different outcomes below can only
  // come from that controller.
  auto doc = [](const char* controller) {
    return Json{{"name", "Hero"},
                {"components",
                 {{{"type", "Animator"}, {"controller", controller}, {"speed", 0.5}, {"applyRootMotion", true}}}}};
  };
  LoadResult bad = ContentLoader::BuildTemplate(doc("BadClip"), "hero.json");
  EXPECT_TRUE(bad.roots.empty());
  // Fatal, because the next check reads the first error. Exactly one is expected although the
  // cause is nested: the component's controller fails because a clip of it fails.
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_NE(bad.errors[0].find("hero.json: /components/0/controller (object \"Hero\" component Animator): controller "
                               "\"BadClip\" not loaded"),
            std::string::npos)
      << bad.errors[0];

  // Controller names are resolved against the root in force when the template is built, so it has
  // to change before "Sample" is asked for.
  Resources::SetContentRoot(STARDASH_CONTENT_DIR);
  LoadResult good = ContentLoader::BuildTemplate(doc("Sample"), "hero.json");
  ASSERT_TRUE(good.ok()) << good.message();
  // A plain pointer into the object owned by `good.roots`; it stays usable because `good` lives to
  // the end of the test, past the comparison with the copy.
  auto* anim = good.roots[0]->GetComponent<Animator>();
  ASSERT_TRUE(anim);
  EXPECT_FLOAT_EQ(anim->speed, 0.5f);
  EXPECT_TRUE(anim->applyRootMotion);
  // A copy of the template plays the same shared controller.
  auto copy = CloneTree(*good.roots[0]);
  // The clone has its own Animator component but has to point at the same loaded asset, and it
  // keeps the name the asset was loaded by.
  EXPECT_EQ(copy->GetComponent<Animator>()->controller.asset, anim->controller.asset);
  EXPECT_EQ(copy->GetComponent<Animator>()->controller.path, "Sample");
}

// Runs the whole-content check on the good and the broken folder, to show that animation files are
// read there too and that one fault does not hide the others.
TEST(AnimAssetFiles, ContentCheckReadsAnimationAssets) {
  Resources::SetContentRoot(STARDASH_CONTENT_DIR);
  ContentCheckResult shipped = CheckContent(STARDASH_CONTENT_DIR);
  // Only errors that mention an animation path count here, so a fault elsewhere in the shipped
  // content does not fail this test.
  for (auto& e : shipped.errors) EXPECT_EQ(e.find("/anim/"), std::string::npos) << e;
  ContentCheckResult bad = CheckContent(kFixtures);
  // Searches every error of the broken folder, since the order in which the check visits files is
  // not part of what is tested.
  auto reported = [&](const std::string& text) {
    for (auto& e : bad.errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  };
  // All three have to be present in one run. The faulty clip shows up twice, under the controller
  // that uses it and under its own file name.
  EXPECT_TRUE(reported("Broken.controller.json: line 3"));
  EXPECT_TRUE(reported("BadClip.controller.json: /layers/0/states/0/clip"));
  EXPECT_TRUE(reported("Backwards.clip.json: /curves/0/keys/1: key times must increase"));
  // The check was just given another folder as its argument; it has to leave the process-wide root
  // as it was set at the top.
  EXPECT_EQ(Resources::contentRoot(), STARDASH_CONTENT_DIR);
}

}  // namespace
