// --check-content on broken copies of the shipped content: every fault the game would
// meet when it loads is reported, and the check fails. Played, a broken copy gives one
// error and plays what it can, or ends the run: never an empty scene.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/nav/nav_mesh_data.h"
#include "stardash_run.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Throws when the file is missing or is not JSON, which fails the running test. The ordered JSON
// type keeps members in file order, so a broken copy differs from the shipped file only where a
// case changed it.
Json Read(const fs::path& p) {
  std::ifstream in(p);
  return Json::parse(in);
}
// The stream is a temporary that closes at the end of the statement, so the file is complete
// before the program under test is started. The same holds for the text version below.
void Write(const fs::path& p, const Json& j) { std::ofstream(p) << j.dump(1); }
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

// The first object named `name` anywhere below `o`.
Json* Named(Json& o, const std::string& name) {
  // The search is depth first and takes an object before its children. The returned pointer leads
  // into the caller's document, so a change made through it is part of what gets written back.
  if (o.is_object() && o.value("name", "") == name) return &o;
  if (o.is_object() || o.is_array())
    for (auto& v : o)
      if (Json* f = Named(v, name)) return f;
  // Null tells the callers further up to go on with the next branch. At the top it means the name
  // does not occur; the cases that dereference the result at once rely on the shipped content
  // having that object.
  return nullptr;
}
// Returns the first component of the type, or null. The object should have a component list:
// indexing a missing member of a non-const JSON object would add it as null.
Json* ComponentOf(Json& object, const std::string& type) {
  for (auto& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// Sets `field` of the first `type` component of the object `object` in a content file.
void SetField(const fs::path& file, const std::string& object, const std::string& type, const std::string& field,
              const Json& value) {
  // The assignment below replaces the field's value, or adds the field when the component does not
  // have it yet.
  Json j = Read(file);
  (*ComponentOf(*Named(j, object), type))[field] = value;
  Write(file, j);
}

// A mesh whose file header and checksum are right but whose tile, spoiled by `spoil`, Detour
// would refuse.
void BreakTileKeepingTheChecksum(const fs::path& file, const std::function<void(std::vector<uint8_t>&)>& spoil) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // The same path is written again further down, so the reading stream is closed first.
  in.close();
  auto tile = sd::navmesh_file::Unwrap(bytes);
  // Stops before the tile's pointer is used when the shipped mesh itself cannot be unwrapped. It
  // leaves only this function; the case then goes on with an unspoiled file and fails its own
  // expectation too.
  ASSERT_TRUE(tile.ok()) << tile.error;
  // Takes a copy of the tile alone, without the file's own header, so the offsets used by `spoil`
  // count from the start of Detour's data.
  std::vector<uint8_t> payload(tile.value.data, tile.value.data + tile.value.size);
  spoil(payload);
  // Wrapping works out a new checksum over the spoiled bytes. Writing the bytes back under the old
  // header would be refused for the checksum and would not reach the checks of the tile's
  // contents.
  std::vector<uint8_t> rewrapped = sd::navmesh_file::Wrap(payload.data(), payload.size());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(rewrapped.data()),
                                              static_cast<std::streamsize>(rewrapped.size()));
}

// Where Detour's tile keeps its counts, and the first detail triangle: a 100-byte header,
// the vertices (3 floats each), the polygons (32 bytes), links and detail meshes (12 bytes
// each) and the detail vertices (3 floats), each part rounded up to 4 bytes.
int32_t TileInt(const std::vector<uint8_t>& t, size_t at) {
  // Copied byte by byte into an integer, because a cast pointer into a byte vector need not be
  // aligned. The caller has to make sure that four bytes follow the offset.
  int32_t v;
  std::memcpy(&v, t.data() + at, 4);
  return v;
}
size_t FirstDetailTriangle(const std::vector<uint8_t>& t) {
  // Rounds up to a multiple of 4 by adding 3 and clearing the two lowest bits: 12 stays 12, and 13
  // becomes 16.
  auto part = [](int64_t n) { return static_cast<size_t>((n + 3) & ~3); };
  // Byte offsets of the counts inside the tile's header, each a 32-bit integer.
  constexpr size_t kPolyCount = 24, kVertCount = 28, kMaxLinkCount = 32, kDetailMeshCount = 36, kDetailVertCount = 40;
  // Adds up the parts that lie before the detail triangles. With 10 vertices, 4 polygons, 8 links,
  // 4 detail meshes and no detail vertices the result is 100 + 120 + 128 + 96 + 48 + 0 = 492.
  return 100 + part(12 * TileInt(t, kVertCount)) + part(32 * TileInt(t, kPolyCount)) +
         part(12 * TileInt(t, kMaxLinkCount)) + part(12 * TileInt(t, kDetailMeshCount)) +
         part(12 * TileInt(t, kDetailVertCount));
}

// One way to break a fresh copy of the content, with a part of the error the check has to print.
// The function receives the root of the copy and edits files below it.
struct BrokenContent {
  const char* name;
  std::function<void(const fs::path& root)> breakIt;
  const char* error;  // nullptr: the copy passes
};
void PrintTo(const BrokenContent& c, std::ostream* os) { *os << c.name; }

// Kept relative so that it can be joined to the root of each copy; joining an absolute path would
// replace the root instead.
const fs::path kLevel1 = "resources/GameLv/NewGameLv_1.json";

// The first row changes nothing and has to pass. That makes the others meaningful: their errors
// come from the break and not from the copying. Expected texts stop, or start late, where the rest
// depends on the layout of the levels.
const BrokenContent kBroken[] = {
    {"ShippedCopy", [](const fs::path&) {}, nullptr},
    {"Empty",
     [](const fs::path& r) {
       // The folder is made again after it was deleted, so the case is about a root with nothing
       // in it and not about a root that does not exist.
       fs::remove_all(r);
       fs::create_directories(r);
     },
     "scenes: no scene files"},
    {"NoPlayScene", [](const fs::path& r) { fs::remove(r / "scenes/PlayScene.json"); },
     "PlayScene.json: the scene the game plays in does not exist"},
    {"ArtLevelMissing", [](const fs::path& r) { fs::remove(r / "resources/GameLv/NewGameLv_5.json"); },
     "art level 5 is counted by the play scene but its template \"GameLv/NewGameLv_5\" does not exist"},
    {"CountBeyondTheTemplates",
     [](const fs::path& r) {
       Json scene = Read(r / "scenes/PlayScene.json");
       // The object and its component have the same name, hence the two lookups. `count` is a
       // reference into the scene, so raising it changes what is written back.
       Json& count = (*ComponentOf(*Named(scene, "GameTackManager"), "GameTackManager"))["m_iSceneLvCount"];
       count = count.get<int>() + 1;  // one more than the templates there are
       Write(r / "scenes/PlayScene.json", scene);
     },
     "is counted by the play scene but its template \"GameLv/NewGameLv_"},
    {"LevelWithoutLevelData",
     [](const fs::path& r) {
       Json level = Read(r / "resources/GameLv/NewGameLv_2.json");
       auto& comps = level["components"];
       for (size_t i = 0; i < comps.size(); ++i)
         if (comps[i]["type"] == "SceneLevelData") comps.erase(i);
       Write(r / "resources/GameLv/NewGameLv_2.json", level);
     },
     "art level 2 has no SceneLevelData on its root"},
    {"FallZoneAgainstAWall",
     [](const fs::path& r) {
       Json level = Read(r / kLevel1);
       (*Named(level, "Log"))["transform"]["position"][0] = 3.3;  // 0.4 from the right wall
       Write(r / kLevel1, level);
     },
     "FALL zone is 0.40 from the wall \"NewGameLv_1/Course/WallR"},
    {"NumberBeyondADoubleInTheConfiguration",
     [](const fs::path& r) {
       // Written as text because the JSON library refuses to parse this number. The expected
       // column is where the number starts: {"levels":[{"id": takes 17 characters, so 1e400 begins
       // at column 18.
       WriteText(r / "resources/game_data.json", R"({"levels":[{"id":1e400}],"adsConfig":{}})");
     },
     "game_data.json: line 1, column 18: number 1e400 is beyond the range of a number"},
    {"NumberBeyondADoubleInALevel",
     [](const fs::path& r) {
       std::ifstream in(r / kLevel1);
       std::string text((std::istreambuf_iterator<char>(in)), {});
       // Relies on the spacing used in the shipped level file; the check after it fails the case
       // if that text is not found, instead of testing an unbroken level.
       const size_t at = text.find("\"position\": [");
       ASSERT_NE(at, std::string::npos);
       // The search text is 13 characters long, so the number goes in directly behind the opening
       // bracket. The array then has an element too many as well, but the expected error is the
       // one about the number.
       text.insert(at + 13, "4e999, ");
       WriteText(r / kLevel1, text);
     },
     "number 4e999 is beyond the range of a number"},
    {"MistypedConfiguration",
     [](const fs::path& r) {
       WriteText(r / "resources/game_data.json", R"({"levels":[{"id":"1"}],"adsConfig":{"retryAdSeq":[]}})");
     },
     "game_data: /levels/0/id: expected an integer, got a string"},
    {"UnknownMemberInTheConfiguration",
     [](const fs::path& r) {
       // The message says that the member is ignored, and still it counts as an error for the
       // check, which has to end with code 1.
       WriteText(r / "resources/game_data.json", R"({"levels":[],"adsConfig":{"retryAdSeq":[]},"lvls":1})");
     },
     "game_data: /lvls: unknown member \"lvls\" ignored"},
    {"JoystickWithoutADragRadius",
     [](const fs::path& r) {
       Json scene = Read(r / "scenes/PlayScene.json");
       (*ComponentOf(*Named(scene, "Joystick"), "Joystick"))["radius"] = 0;
       Write(r / "scenes/PlayScene.json", scene);
     },
     "(object \"Joystick\" component Joystick): radius is 0; a drag needs one above 0"},
    {"NavMeshIsAFolder",
     [](const fs::path& r) {
       // The file has to go first, since a directory cannot be created where a file of that name
       // exists.
       fs::remove(r / "resources/GameLv/NewGameLv_3.navmesh");
       fs::create_directories(r / "resources/GameLv/NewGameLv_3.navmesh");
     },
     "NewGameLv_3.navmesh: is a folder, not a file"},
    // What the game itself refuses when it loads, the check refuses too.
    {"NavMeshTileOfAnotherVersion",
     [](const fs::path& r) {
       // The tile's Detour version, after its magic.
       BreakTileKeepingTheChecksum(r / "resources/GameLv/NewGameLv_3.navmesh", [](auto& t) { t[4] ^= 0x40; });
     },
     "NewGameLv_3.json (object \"NewGameLv_3\" component SceneLevelData): m_NavMesh: tile data of another Detour "
     "version"},
    {"NavMeshDetailTriangleOutOfRange",
     [](const fs::path& r) {
       // Replaces a vertex number in the first detail triangle of polygon 0 by 255, more than that
       // polygon has. `at` throws if the computed offset lies outside the tile, so a wrong offset
       // cannot write past the end.
       BreakTileKeepingTheChecksum(r / "resources/GameLv/NewGameLv_4.navmesh",
                                   [](auto& t) { t.at(FirstDetailTriangle(t)) = 0xff; });
     },
     "NewGameLv_4.json (object \"NewGameLv_4\" component SceneLevelData): m_NavMesh: tile data polygon 0 has a "
     "detail triangle out of range"},
    {"SceneFileIsAFolder",
     [](const fs::path& r) {
       fs::remove(r / "scenes/PlayScene.json");
       fs::create_directories(r / "scenes/PlayScene.json");
     },
     "scenes/PlayScene.json: is a folder, not a file"},
    {"PlaySceneWithoutItsStateMachine",
     [](const fs::path& r) {
       // Removes only the component and leaves its object in the scene, so what is missed is the
       // state machine itself and not a named object.
       Json scene = Read(r / "scenes/PlayScene.json");
       Json& comps = (*Named(scene, "GameControlManager"))["components"];
       for (size_t i = 0; i < comps.size(); ++i)
         if (comps[i]["type"] == "GameControlManager") comps.erase(i);
       Write(r / "scenes/PlayScene.json", scene);
     },
     "PlayScene.json: no object has the GameControlManager component"},
    {"ClipAnimatesAPartTheRigLacks",
     [](const fs::path& r) {
       // Several places load this clip. The fault is expected once, with the other places given as
       // a number, and not as one error for each of them.
       Json clip = Read(r / "anim/Runner/JumpEnd.clip.json");
       clip["curves"][0]["bone"] = "Tail";
       Write(r / "anim/Runner/JumpEnd.clip.json", clip);
     },
     "anim/Runner/JumpEnd.clip.json: animates a part named \"Tail\" that the rig of controller \"Runner\" lacks (met "
     "in 6 more places that load it)"},
    // Values no course has: they reached the physics as NaN.
    {"GliderFlyingAt1e30",
     [](const fs::path& r) { SetField(r / "resources/Props/Pickup_Glider.json", "Trigger", "ItemTriggle", "m_Height", 1e30); },
     "Pickup_Glider.json: /children/0/children/2/components/1/m_Height (object \"Pickup_Glider/Item/Trigger\" "
     "component ItemTriggle): number 1e+30 is beyond 100000"},
    // A level that places a kind's template gives that kind's effect.
    {"PickupTemplateOfAnotherKind",
     [](const fs::path& r) { SetField(r / "resources/Props/Pickup_Shield.json", "Trigger", "ItemTriggle", "m_ItemType", "SHIRT"); },
     "Pickup_Shield.json: the SHIELD pickup's template has no ItemTriggle with m_ItemType SHIELD (it has SHIRT)"},
    {"PickupTemplateMissing", [](const fs::path& r) { fs::remove(r / "resources/Props/Pickup_Shirt.json"); },
     "resources/Props/Pickup_Shirt.json: the SHIRT pickup's template \"Props/Pickup_Shirt\" does not exist"},
    {"FlyToolCarryingTo1e30",
     [](const fs::path& r) { SetField(r / "resources/Props/FlyTool.json", "Grip", "FlyToolTriggle", "moveZ", 1e30); },
     "number 1e+30 is beyond 100000, the most a value of content may be"},
    {"FontSizeOf100000",
     [](const fs::path& r) {
       Json scene = Read(r / "scenes/PlayScene.json");
       // A std::function because the lambda has to call itself. It walks the scene depth first and
       // ends at the first match.
       std::function<bool(Json&)> first = [&](Json& o) {
         // The comma operator sets the size and then returns true, which stops the search in every
         // level above, so only one label is changed.
         if (o.is_object() && o.value("type", "") == "Text") return o["fontSize"] = 100000, true;
         if (o.is_object() || o.is_array())
           for (auto& v : o)
             if (first(v)) return true;
         return false;
       };
       // Without this a scene that has no Text component would be written back unchanged and the
       // case would fail for an unclear reason.
       ASSERT_TRUE(first(scene));
       Write(r / "scenes/PlayScene.json", scene);
     },
     "component Text): font size 100000 is not from 1 to 1000"},
    {"AbsurdStateSpeed",
     [](const fs::path& r) {
       Json ctl = Read(r / "anim/Runner.controller.json");
       ctl["layers"][0]["states"][0]["speed"] = 5000;
       Write(r / "anim/Runner.controller.json", ctl);
     },
     "states/0/speed: speed must be from 0 to 1000"},
    {"BadFontTable", [](const fs::path& r) { WriteText(r / "fonts/fonts.json", R"({"fonts": [)"); },
     "fonts.json: line 1, column 12: invalid JSON"},
    {"EndCameraThroughASign",
     [](const fs::path& r) {
       // The added sign has a renderer and no collider, so nothing bumps into it; it is a fault
       // only because it stands in the camera's way to its end point.
       const fs::path file = r / "resources/GameLv/NewGameLv_2.json";
       Json level = Read(file);
       (*Named(level, "Course"))["children"].push_back(
           {{"name", "Sign"},
            {"transform", {{"position", {0, 9, 295}}, {"scale", {12, 3, 0.2}}}},
            {"components", {{{"type", "MeshRenderer"}, {"mesh", "Box"}}}}});
       Write(file, level);
     },
     "(object \"NewGameLv_2/Course/Sign\"): the end camera's way from the finish line to m_kEndCameraPoint"},
    {"OilLostOnThePaleIce",
     [](const fs::path& r) {
       // The inner lookup narrows the search to Oil1 before the slick is looked for, so a part of
       // the same name under another object is not hit. The new colour is close to that of the
       // floor tile, which gives the low contrast in the message.
       const fs::path file = r / "resources/GameLv/NewGameLv_3.json";
       Json level = Read(file);
       (*ComponentOf(*Named(*Named(level, "Oil1"), "Slick"), "MeshRenderer"))["color"] = {0.55, 0.65, 0.75, 1};
       Write(file, level);
     },
     "(object \"NewGameLv_3/Course/Oil1/Slick\"): the colour (0.55, 0.65, 0.75) is 1.36:1 against the floor \"NewGameLv_3/Course/Road1/Tile3\""},
    // Every label would be blank: the labels' font has to open, not only exist.
    {"NoFontTable", [](const fs::path& r) { fs::remove(r / "fonts/fonts.json"); },
     "fonts.json: not found, and font \"default\""},
    {"FontFileNotAFont",
     [](const fs::path& r) {
       // The file exists and can be read, and its 4096 bytes are the letter x. Only an attempt to
       // open it as a font can find the fault.
       WriteText(r / "fonts/Broken.ttf", std::string(4096, 'x'));
       WriteText(r / "fonts/fonts.json", R"({"default": ["fonts/Broken.ttf"]})");
     },
     "fonts.json: /default: font \"default\": cannot open"},
    {"NoDefaultFontInTheTable",
     [](const fs::path& r) {
       // The table is valid JSON and has an entry, but under another name than the one the labels
       // ask for.
       WriteText(r / "fonts/fonts.json", R"({"title": ["/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"]})");
     },
     "no font named \"default\" in fonts/fonts.json"},
    {"NoStartScene", [](const fs::path& r) { fs::remove(r / "scenes/Bootstrap.json"); },
     "Bootstrap.json: the scene the program starts on does not exist"},
    // The text table: every text in every language, in the font, inside its label's box.
    {"TextMissingInChinese",
     [](const fs::path& r) {
       Json t = Read(r / "texts/texts.json");
       t["texts"]["win.title"].erase("zh");
       Write(r / "texts/texts.json", t);
     },
     "texts.json: /texts/win.title: no \"zh\" text"},
    {"ChineseLabelTooLongForItsButton",
     [](const fs::path& r) {
       // The text is present and is meant to fail by its width alone, so the error names the
       // label, the language and the screen size at which it does not fit.
       Json t = Read(r / "texts/texts.json");
       t["texts"]["fail.retry"]["zh"] = "再试一次吧，这次一定能跑到终点";
       Write(r / "texts/texts.json", t);
     },
     "Canvas/GameFail/Panel/Retry/Label: \"再试一次吧，这次一定能跑到终点\" (zh) does not fit its box on a 720 x 1280 "
     "screen"},
    {"LabelKeyNotInTheTable",
     [](const fs::path& r) { SetField(r / "scenes/PlayScene.json", "Caption", "Text", "key", "settings.noise"); },
     "Canvas/UISettings/Panel/Sound/Caption: text key \"settings.noise\" is not in texts/texts.json"},
    {"CharacterTheFontLacks",
     [](const fs::path& r) {
       Json t = Read(r / "texts/texts.json");
       t["texts"]["settings.ok"]["zh"] = "鑫";
       Write(r / "texts/texts.json", t);
     },
     "texts.json: /texts/settings.ok/zh: the default font has no \"鑫\""},
    {"TextTheCodeShowsMissing",
     [](const fs::path& r) {
       // Removes the entry in all languages. The expected message speaks of the game showing this
       // text, in contrast to the earlier case where a label in the scene names a key that is not
       // in the table.
       Json t = Read(r / "texts/texts.json");
       t["texts"].erase("toast.no_ads");
       Write(r / "texts/texts.json", t);
     },
     "the game shows \"toast.no_ads\" but the table has no \"en\" text"},
    {"TextTableNotJson", [](const fs::path& r) { WriteText(r / "texts/texts.json", R"({"languages": [)"); },
     "texts.json: line 1, column 16: invalid JSON"},
    {"TemplateChainTooDeep",
     [](const fs::path& r) {
       // Chain0 names Chain1 and so on up to Chain39, which names Chain40. The last file is an
       // ordinary object, so there is neither a loop nor a missing template, and the depth is the
       // only fault.
       for (int i = 0; i < 40; ++i)
         WriteText(r / ("resources/Chain" + std::to_string(i) + ".json"),
                   R"({"template": "Chain)" + std::to_string(i + 1) + "\"}");
       WriteText(r / "resources/Chain40.json", R"({"name": "End"})");
     },
     "templates nested deeper than 16"},
};

class CheckContent : public ::testing::TestWithParam<BrokenContent> {};

TEST_P(CheckContent, ReportsWhatTheGameWouldMeet) {
  // Each case gets a copy of its own, so breaks cannot add up and the shipped files stay
  // untouched.
  const fs::path root = test::CopyOfContent("content");
  GetParam().breakIt(root);
  // The real program runs on the copy as a separate process, so the test sees what a user would:
  // the exit code and the printed output.
  test::ProgramRun r = test::RunStardash("--check-content --content " + root.string());
  if (!GetParam().error) {
    EXPECT_EQ(r.code, 0) << r.output;
    // The comma and the blank belong to the search text. With "0 errors" alone, a line saying "10
    // errors" would match as well.
    EXPECT_NE(r.output.find(", 0 errors"), std::string::npos) << r.output;
  } else {
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(GetParam().error), std::string::npos) << r.output;
    // Makes sure that the summary agrees with the exit code and does not claim a clean result
    // after printing an error.
    EXPECT_EQ(r.output.find(", 0 errors"), std::string::npos) << r.output;
  }
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckContent, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// The component has a type and nothing else, and it goes to the end of the list, so the existing
// ones keep their indices. That is where the expected locations come from: WallL1 has one
// component, so the new one is /components/1.
void AddComponent(const fs::path& file, const std::string& object, const std::string& type) {
  Json j = Read(file);
  (*Named(j, object))["components"].push_back({{"type", type}});
  Write(file, j);
}
// Half of a JSON object has no closing brace, so the result is invalid wherever the cut falls. The
// stream is closed before the same file is written.
void Truncate(const fs::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  WriteText(file, text.substr(0, text.size() / 2));
}

// A break that is checked twice, by the content check and by a short play run. Both have to print
// the same error text, but their exit codes may differ.
struct PlayedContent {
  const char* name;
  std::function<void(const fs::path& root)> breakIt;
  const char* error;  // part of the one error line, and of what --check-content reports
  int code;           // of the play run
  const char* plays;  // part of the run's last line; nullptr: the run ends before a level
};
void PrintTo(const PlayedContent& c, std::ostream* os) { *os << c.name; }

// The exit codes show the rule: a run goes on with code 0 while some level can still be played,
// and ends with code 1 otherwise. When the first level's file is cut, the run still counts as
// level 1 but shows art level 2 in its place.
const PlayedContent kPlayed[] = {
    {"UnknownComponentInALevel", [](const fs::path& r) { AddComponent(r / kLevel1, "WallL1", "Wobbler"); },
     "NewGameLv_1.json: /children/0/children/5/components/1/type (object \"NewGameLv_1/Course/WallL1\"): unknown "
     "component type \"Wobbler\", left out",
     0, "level 1 (art level 1): still running"},
    {"UnknownComponentInThePlayScene",
     [](const fs::path& r) { AddComponent(r / "scenes/PlayScene.json", "RenderSettings", "CloudMaker"); },
     "(object \"RenderSettings\"): unknown component type \"CloudMaker\", left out", 0,
     "level 1 (art level 1): still running"},
    {"UnknownComponentInATemplateOfThePlayScene",
     [](const fs::path& r) { AddComponent(r / "resources/Player/Runner_Red.json", "Runner_Red", "Glitter"); },
     "Runner_Red.json: /components/3/type (object \"Runner_Red\"): unknown component type \"Glitter\", left out", 0,
     "level 1 (art level 1): still running"},
    {"LevelNotJson", [](const fs::path& r) { Truncate(r / kLevel1); }, "NewGameLv_1.json: line", 0,
     "level 1 (art level 2): still running"},
    {"NoLevelNotJson",
     [](const fs::path& r) {
       // Cuts every level document and leaves the other files in the folder alone, so no level is
       // left to fall back on.
       for (const auto& f : fs::directory_iterator(r / "resources/GameLv"))
         if (f.path().extension() == ".json") Truncate(f.path());
     },
     "NewGameLv_1.json: line", 1, nullptr},
    {"PlaySceneNotJson", [](const fs::path& r) { Truncate(r / "scenes/PlayScene.json"); }, "PlayScene.json: line", 1,
     nullptr},
    {"NoPlayScene", [](const fs::path& r) { fs::remove(r / "scenes/PlayScene.json"); }, "PlayScene.json", 1, nullptr},
};

class PlayedBrokenContent : public ::testing::TestWithParam<PlayedContent> {};

TEST_P(PlayedBrokenContent, GivesOneErrorAndPlaysWhatItCanOrEnds) {
  const PlayedContent& c = GetParam();
  const fs::path root = test::CopyOfContent("content");
  c.breakIt(root);
  test::ProgramRun check = test::RunStardash("--check-content --content " + root.string());
  // The check fails for every row, even for those where the game itself plays on and returns 0.
  EXPECT_EQ(check.code, 1) << check.output;
  EXPECT_NE(check.output.find(c.error), std::string::npos) << check.output;
  // The first and the last place where the text occurs are the same only when it occurs once.
  EXPECT_EQ(check.output.find(c.error), check.output.rfind(c.error)) << "told once: " << check.output;

  // Ten fixed steps of 0.025 s are enough to see whether a level starts. The data folder lies
  // inside the copy, so the run does not read progress stored by another run, and it is removed
  // together with the copy.
  test::ProgramRun r = test::RunStardash("--no-render --mute --fixed-dt 0.025 --frames 10 --content " + root.string() +
                                         " --data-dir " + (root / "data").string());
  EXPECT_EQ(r.code, c.code) << r.output;
  size_t errors = 0;
  // Counts the error marks by searching again one character behind each hit. Exactly one is
  // allowed, whatever its text; the next check ties it to the expected fault.
  for (size_t at = 0; (at = r.output.find("[error]", at)) != std::string::npos; ++at) ++errors;
  EXPECT_EQ(errors, 1u) << r.output;
  EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
  // With an expected level the run has to report it. Without one, the output must not mention a
  // level at all, which would mean that play had begun.
  if (c.plays)
    EXPECT_NE(r.output.find(c.plays), std::string::npos) << r.output;
  else
    EXPECT_EQ(r.output.find("level 1 (art level"), std::string::npos) << r.output;
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayedBrokenContent, ::testing::ValuesIn(kPlayed),
                         [](const auto& info) { return std::string(info.param.name); });

// Without its state machine no level starts: a run went on with no level and no word, an
// --autoplay run until it was killed. Now it ends at once with one error and code 1.
TEST(PlayedBrokenContent, APlaySceneWithoutItsStateMachineEndsTheRunWithOneError) {
  const fs::path root = test::CopyOfContent("content");
  Json scene = Read(root / "scenes/PlayScene.json");
  Json& comps = (*Named(scene, "GameControlManager"))["components"];
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i]["type"] == "GameControlManager") comps.erase(i);
  Write(root / "scenes/PlayScene.json", scene);
  // Both runs have a frame limit, so the test comes to an end even if the program fails to stop by
  // itself. The second covers autoplay.
  for (const char* how : {"--frames 200", "--autoplay --frames 20000"}) {
    test::ProgramRun r = test::RunStardash("--no-render --mute --fixed-dt 0.025 " + std::string(how) + " --content " +
                                           root.string() + " --data-dir " + (root / "data").string());
    EXPECT_EQ(r.code, 1) << how << "\n" << r.output;
    EXPECT_NE(r.output.find("play scene: no active object has the GameControlManager component beside the level "
                            "manager: no level can start"),
              std::string::npos)
        << how << "\n" << r.output;
  }
  fs::remove_all(root);
}

// A count far beyond the templates, with a stored art level that has none: the art levels
// are tried one by one up to a game's most, not two billion of them (the run hung, deaf
// even to SIGTERM).
TEST(PlayedBrokenContent, ACountFarBeyondTheTemplatesIsCappedAndTheGamePlays) {
  const fs::path root = test::CopyOfContent("content");
  Json scene = Read(root / "scenes/PlayScene.json");
  Json& count = (*ComponentOf(*Named(scene, "GameTackManager"), "GameTackManager"))["m_iSceneLvCount"];
  // Read before the count is overwritten through the same reference. Stored art levels count from
  // 0, so with five templates, 0 to 4, the value 5 is the first without one.
  const int past = count.get<int>();  // the first art level without a template, from 0
  count = 2000000000;
  Write(root / "scenes/PlayScene.json", scene);
  fs::create_directories(root / "data");
  // Doubled braces stand for literal ones in the format string, and {0} is used twice, so that the
  // level and its art level both point past the last template.
  WriteText(root / "data/settings.json", fmt::format(R"({{"ints": {{"Level": {0}, "GameArtLevel": {0}}}}})", past));
  test::ProgramRun r = test::RunStardash("--no-render --mute --fixed-dt 0.025 --frames 10 --content " + root.string() +
                                         " --data-dir " + (root / "data").string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("m_iSceneLvCount is 2000000000; a game has 1 to 1000 art levels"), std::string::npos)
      << r.output;
  // Messages count from 1, hence the added one: the stored value 5 is reported as art level 6.
  EXPECT_NE(r.output.find(fmt::format("art level {} not loaded", past + 1)), std::string::npos) << r.output;
  // The player's level number is kept, and only the art falls back to the first template.
  EXPECT_NE(r.output.find(fmt::format("level {} (art level 1): still running", past + 1)), std::string::npos)
      << r.output;
  fs::remove_all(root);
}

// Levels that load without a word and cannot be won: the check plays every counted art level
// with the good bot and fails, naming the level; a plain content fault is told first by a
// rule naming the object. Each case breaks the first art level that has what it breaks, so
// that the table holds whatever the levels' layout.
struct LevelFile {
  // Tells a case which level was broken, so that it can build the expected text. The default
  // number 0 belongs to no level and is what remains when none was found.
  fs::path file;
  std::string name;  // "NewGameLv_3"
  int number = 0;    // as people count
};
// Reads the count from the copy's play scene, the same number that tells the game how many art
// levels there are.
int CountedLevels(const fs::path& root) {
  Json scene = Read(root / "scenes/PlayScene.json");
  return (*ComponentOf(*Named(scene, "GameTackManager"), "GameTackManager"))["m_iSceneLvCount"].get<int>();
}
// Every object below `o` (itself included) with a component of `type` that `keep` accepts.
void WithComponent(Json& o, const std::string& type, const std::function<bool(Json&)>& keep, std::vector<Json*>& out) {
  // Collects parents before their children and in file order, so the first entry is the first
  // match in the document. Of each object only the first component of the type is shown to `keep`.
  // The pointers lead into `o` and hold only until its arrays are changed.
  if (!o.is_object()) return;
  if (o.contains("components"))  // asked for, a missing member would be added as null
    if (Json* c = ComponentOf(o, type); c && keep(*c)) out.push_back(&o);
  if (o.contains("children"))
    for (auto& child : o["children"]) WithComponent(child, type, keep, out);
}
// Breaks the first art level with an object of `type` (that `keep` accepts) by `change`,
// given the level's root and that object.
LevelFile BreakFirst(const fs::path& root, const std::string& type, const std::function<bool(Json&)>& keep,
                     const std::function<void(Json& level, Json& object)>& change) {
  // Goes through the art levels in order, changes the first match in the first level that has one,
  // and writes that file only. Later levels stay intact, which lets the cases insist on a single
  // error.
  for (int n = 1; n <= CountedLevels(root); ++n) {
    LevelFile l{root / ("resources/GameLv/NewGameLv_" + std::to_string(n) + ".json"),
                "NewGameLv_" + std::to_string(n), n};
    Json level = Read(l.file);
    std::vector<Json*> found;
    WithComponent(level, type, keep, found);
    if (found.empty()) continue;
    change(level, *found.front());
    Write(l.file, level);
    return l;
  }
  // Marks the test as failed without stopping it, because a function that returns a value cannot
  // use a fatal check. The caller gets an empty record.
  ADD_FAILURE() << "no art level has a " << type;
  return {};
}
// Accepts every component, for cases where the type alone decides.
auto Any = [](Json&) { return true; };
// The named object's path inside its level, for an error line's "(object ...)".
std::string PathIn(Json& o, const Json& target, const std::string& above = "") {
  const std::string here = above.empty() ? o.value("name", "") : above + "/" + o.value("name", "");
  // Compares addresses and not names, since several objects in a level may share a name. For this
  // the target has to be part of the same document and not a copy.
  if (&o == &target) return here;
  if (o.contains("children"))
    for (auto& c : o["children"])
      if (std::string p = PathIn(c, target, here); !p.empty()) return p;
  // An empty path means that the target is not in this branch; the loop above then tries the next
  // child.
  return {};
}
// Returns a reference for direct assignment, so the object has to have the component, as the ones
// picked by `BreakFirst` do.
Json& ComponentIn(Json& object, const std::string& type) { return *ComponentOf(object, type); }

// Unlike in the tables above, the expected text is found out while breaking, because the level and
// the object that get broken depend on the content.
struct Unwinnable {
  const char* name;
  // Breaks the copy and gives back what the check's error has to hold.
  std::function<std::vector<std::string>(const fs::path& root)> breakIt;
};
void PrintTo(const Unwinnable& c, std::ostream* os) { *os << c.name; }

// The fragments of the error for a level the bot cannot finish. The position and the name of the
// nearest object depend on the layout, so only the words around them are required.
std::vector<std::string> Played(const LevelFile& l) {
  return {l.name + ".json: art level " + std::to_string(l.number) +
              " cannot be won: the good bot (seeds 1 to 3; seed 1)",
          "at z ",
          "nearest object \"" + l.name + "/"};
}
// `object`: the object's path and what follows it, up to the component's name.
std::vector<std::string> Located(const LevelFile& l, const std::string& object, const std::string& what) {
  // The quote before the object's path is left open here; the caller's text closes it and adds the
  // component's name.
  return {l.name + ".json (object \"" + object, what};
}

// Sets the distance of the first fly tool in the levels and notes the object's path while the
// document is still in memory, as the error has to name it.
std::vector<std::string> FlyTool(const fs::path& root, double moveZ, const std::string& what) {
  std::string object;
  const LevelFile l = BreakFirst(root, "FlyToolTriggle", Any, [&](Json& level, Json& grip) {
    ComponentIn(grip, "FlyToolTriggle")["moveZ"] = moveZ;
    object = PathIn(level, grip);
  });
  return Located(l, object + "\" component FlyToolTriggle", what);
}

// Two kinds of fault: some are seen by a rule that names the object, and others only by playing
// the level. The helpers that build the expected text, `Located` and `Played`, show which one a
// case is meant to meet.
const Unwinnable kUnwinnable[] = {
    {"WallAcrossTheRoadBeforeTheFinish",
     [](const fs::path& r) {
       // The place of the wall is taken from the finish before the wall is added, because adding
       // to the children can move the objects stored there. It goes 8 before the finish, as a
       // collider that is not a trigger.
       return Played(BreakFirst(r, "EndTriggle", Any, [](Json& level, Json& finish) {
         // Deeper than a guard's grab throws the runner (2.2 m, through walls and the floor),
         // and reaching below the floor.
         const double z = finish["transform"]["position"][2].get<double>() - 8;
         (*Named(level, "Course"))["children"].push_back(
             {{"name", "Blocker"},
              {"transform", {{"position", {0, 0, z}}}},
              {"components", {{{"type", "BoxCollider"}, {"size", {60, 10, 4}}, {"isTrigger", false}}}}});
       }));
     }},
    {"GliderThatLastsNoTime",
     [](const fs::path& r) {
       std::string object;
       // Accepts only a pickup of the glider kind, so the search goes past the other pickups and
       // even past whole levels that have no glider.
       const LevelFile l = BreakFirst(
           r, "ItemTriggle", [](Json& c) { return c["m_ItemType"] == "GLIDER"; },
           [&](Json& level, Json& take) {
             ComponentIn(take, "ItemTriggle")["m_DurTime"] = 0;
             object = PathIn(level, take);
           });
       return Located(l, object + "\" component ItemTriggle",
                      "m_DurTime is 0; a GLIDER pickup's effect needs a time above 0 s");
     }},
    {"FlyToolThatDoesNotMove", [](const fs::path& r) { return FlyTool(r, 0, "moveZ 0 ends the ride at z"); }},
    {"FlyToolThatGoesBack", [](const fs::path& r) { return FlyTool(r, -20, "not ahead of where it starts"); }},
    {"FlyToolThatGoesForEver",
     // Beyond any value of content: refused as the level loads, before any rule of the level.
     [](const fs::path& r) {
       // Used only for the change it makes. The text it returns is dropped, because this value is
       // refused during loading, with a JSON location in place of the level rule's wording.
       FlyTool(r, 1e30, "");
       return std::vector<std::string>{"moveZ (object", "component FlyToolTriggle): number 1e+30 is beyond 100000"};
     }},
    {"FlyToolWithoutItsTrigger",
     [](const fs::path& r) {
       return Played(BreakFirst(r, "FlyToolTriggle", Any, [](Json& level, Json& grip) {
         // With its components gone the grip is an empty object, so no component is left for a
         // rule to judge and the fault shows only when the level is played.
         grip["components"] = Json::array();  // the tool stands there, nothing takes the runner on
         grip["name"] = "NoGrip";
         (void)level;
       }));
     }},
    {"JumpPadLandingInTheWater",
     [](const fs::path& r) {
       std::string object;
       const LevelFile l = BreakFirst(
           r, "JumpStartTriggle", [](Json& c) { return c["jumpType"] == "Normal"; },
           [&](Json& level, Json& pad) {
             // The reference is a path, and the part behind its last slash is the name of the end
             // point. If there is no slash, rfind gives npos, adding one makes it 0, and the whole
             // text is used.
             const std::string ref = ComponentIn(pad, "JumpStartTriggle")["m_kJumpEndPoint"];
             Json* end = Named(level, ref.substr(ref.rfind('/') + 1));
             // Checked before the pointer is used. A failure leaves only this callback, and the
             // message shows the reference that could not be followed.
             ASSERT_NE(end, nullptr) << ref;
             (*end)["transform"]["position"][0] = 40;  // beside the road, over the water
             object = PathIn(level, pad);
           });
       return Located(l, object + "\" component JumpStartTriggle", "is not on a walkable floor");
     }},
    {"JumpPadWithoutItsEndPoint",
     [](const fs::path& r) {
       std::string object;
       const LevelFile l = BreakFirst(r, "JumpStartTriggle", Any, [&](Json& level, Json& pad) {
         // Takes the member out altogether, which is a different fault from the case before, where
         // the end point is set but lies in a bad place.
         ComponentIn(pad, "JumpStartTriggle").erase("m_kJumpEndPoint");
         object = PathIn(level, pad);
       });
       return Located(l, object + "\" component JumpStartTriggle", "m_kJumpEndPoint is not set");
     }},
};

class UnwinnableContent : public ::testing::TestWithParam<Unwinnable> {};

TEST_P(UnwinnableContent, FailsTheCheckNamingTheLevel) {
  const fs::path root = test::CopyOfContent("content");
  // Breaking comes first, since it also returns what the output has to contain for the level that
  // was hit.
  const std::vector<std::string> expected = GetParam().breakIt(root);
  test::ProgramRun r = test::RunStardash("--check-content --content " + root.string());
  EXPECT_EQ(r.code, 1) << r.output;
  for (const std::string& part : expected)
    EXPECT_NE(r.output.find(part), std::string::npos) << part << "\n" << r.output;
  // A level that is broken in one place must not be reported both by a rule and by the bot's
  // failed run, so the total has to be exactly one.
  EXPECT_NE(r.output.find(", 1 errors"), std::string::npos) << "one fault, one error: " << r.output;
  fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Table, UnwinnableContent, ::testing::ValuesIn(kUnwinnable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
