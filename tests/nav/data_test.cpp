// The navigation-mesh asset: its file form, its checks, its field in content, and what
// adding a bad one does.
#include <gtest/gtest.h>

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
    {"cut_short", [](auto& b) { b.resize(b.size() - 7); }, "cut short"},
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
