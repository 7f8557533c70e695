// The navigation-mesh asset: its file form, its checks, its field in content, and what
// adding a bad one does.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "nav_scene.h"
#include "platform/core/content_loader.h"
#include "platform/core/log.h"

using namespace sd;
using test::NavScene;

namespace {

std::vector<uint8_t> ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& file, const std::vector<uint8_t>& b) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct FileCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> spoil;  // applied to a good file; null keeps it
  const char* message;                               // "" when it must load
};

class NavFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(NavFiles, LoadOrSayWhy) {
  const FileCase& c = GetParam();
  Resources::SetContentRoot(test::BakedContent());
  std::vector<uint8_t> bytes = ReadAll(NavMeshData{"Levels/Plain", nullptr}.FilePath());
  ASSERT_GT(bytes.size(), 16u);
  if (c.spoil) c.spoil(bytes);
  std::string name = std::string("Levels/case_") + c.name;
  WriteAll(NavMeshData{name, nullptr}.FilePath(), bytes);
  auto loaded = NavMeshData{name, nullptr}.Load();
  const std::string& why = loaded.error;
  if (*c.message == 0) {
    EXPECT_TRUE(loaded.value) << why;
  } else {
    EXPECT_FALSE(loaded.value);
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
    EXPECT_NE(why.find(name), std::string::npos) << "the message names the asset: " << why;
  }
}

const FileCase kFileCases[] = {
    {"good", nullptr, ""},
    {"flipped_byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "damaged"},
    {"cut_short", [](auto& b) { b.erase(b.end() - 7, b.end()); }, "cut short"},
    {"foreign_file", [](auto& b) { b[0] = 'P'; }, "not a navigation mesh"},
    {"empty", [](auto& b) { b.clear(); }, "too short"},
    {"other_version", [](auto& b) { b[4] = 99; }, "another version"},
};

INSTANTIATE_TEST_SUITE_P(Table, NavFiles, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavFiles, MissingOrOutsideTheContentFolder) {
  Resources::SetContentRoot(test::BakedContent());
  auto missing = NavMeshData{"Levels/Nowhere", nullptr}.Load();
  EXPECT_FALSE(missing.value);
  EXPECT_NE(missing.error.find("not found"), std::string::npos) << missing.error;
  auto outside = NavMeshData{"../../etc/passwd", nullptr}.Load();
  EXPECT_FALSE(outside.value);
  EXPECT_NE(outside.error.find("not a path inside the content folder"), std::string::npos) << outside.error;
  EXPECT_FALSE(NavMeshData{}.Load().value);
}

TEST(NavFiles, AddingABadAssetLogsOnceAndLeavesNoMesh) {
  NavScene s;
  ASSERT_TRUE(s.nav->AddData(NavMeshData{"Levels/Plain", nullptr}));
  LogCapture log;
  NavMeshDataInstance bad = s.nav->AddData(NavMeshData{"Levels/Nowhere", nullptr});
  EXPECT_FALSE(bad);
  EXPECT_FALSE(s.nav->hasData());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Levels/Nowhere"), std::string::npos) << log.errors()[0];
}

// Tile data behind a correct file header, spoiled where Detour reads counts and indices as
// given: refused with one error, no mesh, no read outside the data.
struct TileCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> spoil;  // applied to the tile data
  const char* message;
};

// Where Detour's tile header keeps its counts (ints), and where the first polygon's
// corners are: a 100-byte header, the vertices (3 floats each), then the polygons
// (a 4-byte link, 6 corner and 6 neighbour indices, flags, the corner count, the kind).
constexpr size_t kPolyCount = 24, kVertCount = 28, kMaxLinkCount = 32, kDetailMeshCount = 36, kDetailVertCount = 40,
                 kDetailTriCount = 44;
constexpr size_t kTileHeader = 100, kPolyCorner0 = 4, kPolyCornerCount = 30;

int32_t TileInt(const std::vector<uint8_t>& t, size_t at) {
  int32_t v;
  std::memcpy(&v, t.data() + at, 4);
  return v;
}
void SetTileInt(std::vector<uint8_t>& t, size_t at, int32_t v) { std::memcpy(t.data() + at, &v, 4); }
size_t FirstPoly(const std::vector<uint8_t>& t) { return kTileHeader + ((12 * TileInt(t, kVertCount) + 3) & ~3); }
// After the polygons (32 bytes each): links and detail meshes (12 bytes each), the detail
// vertices (3 floats), then the detail triangles (4 bytes each).
size_t FirstDetailTriangle(const std::vector<uint8_t>& t) {
  auto part = [](int64_t n) { return static_cast<size_t>((n + 3) & ~3); };
  return FirstPoly(t) + part(32 * TileInt(t, kPolyCount)) + part(12 * TileInt(t, kMaxLinkCount)) +
         part(12 * TileInt(t, kDetailMeshCount)) + part(12 * TileInt(t, kDetailVertCount));
}

class NavTiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(NavTiles, RefuseWhatPointsOutside) {
  NavScene s;
  std::vector<uint8_t> file = ReadAll(NavMeshData{"Levels/Plain", nullptr}.FilePath());
  ASSERT_GT(file.size(), 16 + kTileHeader);
  std::vector<uint8_t> tile(file.begin() + 16, file.end());
  GetParam().spoil(tile);
  NavMeshData data;
  data.bytes = std::make_shared<const std::vector<uint8_t>>(navmesh_file::Wrap(tile.data(), tile.size()));
  LogCapture log;
  EXPECT_FALSE(s.nav->AddData(data));
  EXPECT_FALSE(s.nav->hasData());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find(GetParam().message), std::string::npos) << log.errors()[0];
}

const TileCase kTileCases[] = {
    {"more_polygons_than_bytes", [](auto& t) { SetTileInt(t, kPolyCount, 100000); }, "shorter than its counts say"},
    {"negative_count", [](auto& t) { SetTileInt(t, kDetailTriCount, -1); }, "negative count"},
    {"no_room_for_links", [](auto& t) { SetTileInt(t, kMaxLinkCount, 0); }, "no room for links"},
    {"corner_out_of_range", [](auto& t) { t[FirstPoly(t) + kPolyCorner0] = t[FirstPoly(t) + kPolyCorner0 + 1] = 0xff; },
     "polygon 0 names a vertex out of range"},
    {"too_many_corners", [](auto& t) { t[FirstPoly(t) + kPolyCornerCount] = 200; }, "polygon 0 has a bad kind"},
    {"cut_short", [](auto& t) { t.erase(t.end() - 40, t.end()); }, "shorter than its counts say"},
    // Detour's nearest-point search then finds no edge and reads through a null pointer.
    {"degenerate_detail_triangle", [](auto& t) { t[FirstDetailTriangle(t) + 1] = t[FirstDetailTriangle(t)]; },
     "polygon 0 has a degenerate detail triangle"},
    {"no_detail_edge_on_the_outline",
     [](auto& t) {
       for (int i = 0; i < TileInt(t, kDetailTriCount); ++i) t[FirstDetailTriangle(t) + 4 * i + 3] = 0;
     },
     "polygon 0 has no detail edge on its outline"},
    {"vertex_far_out",
     [](auto& t) {
       const float far = 1e30f;
       std::memcpy(t.data() + kTileHeader, &far, 4);
     },
     "has a vertex out of range"},
};

INSTANTIATE_TEST_SUITE_P(Table, NavTiles, ::testing::ValuesIn(kTileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A component with the field, as level data carries it.
struct CodecCase {
  const char* name;
  const char* json;  // the field's value
  const char* path;  // read path; nullptr when the template must be refused
};

class NavMeshField : public ::testing::TestWithParam<CodecCase> {};

TEST_P(NavMeshField, ReadsAPathOrRefuses) {
  const CodecCase& c = GetParam();
  Resources::SetContentRoot(test::BakedContent());
  Json doc =
      Json::parse(std::string(R"({"name": "L", "components": [{"type": "LevelStub", "m_NavMesh": )") + c.json + "}]}");
  LoadResult r = ContentLoader::BuildTemplate(doc, "level.json");
  if (!c.path) {
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message().find("m_NavMesh"), std::string::npos) << r.message();
    return;
  }
  ASSERT_TRUE(r.ok()) << r.message();
  auto* stub = r.roots.front()->GetComponent<test::LevelStub>();
  EXPECT_EQ(stub->m_NavMesh.path, c.path);
  // A copy (an instance of the template) names the same asset.
  auto copy = CloneTree(*r.roots.front());
  EXPECT_EQ(copy->GetComponent<test::LevelStub>()->m_NavMesh.path, c.path);
}

const CodecCase kCodecCases[] = {
    {"level_path", R"("GameLv/NewGameLv_1")", "GameLv/NewGameLv_1"},
    {"not_baked_yet_is_fine", R"("Levels/NotBakedYet")", "Levels/NotBakedYet"},
    {"null_is_none", "null", ""},
    {"number", "3", nullptr},
    {"empty_text", R"("")", nullptr},
    {"leaving_the_content_folder", R"("../outside")", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, NavMeshField, ::testing::ValuesIn(kCodecCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
