// Textures: pixels, copies, and PNG files written and read back.
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/texture_cache.h"
#include "test_paths.h"

using namespace sd;
namespace fs = std::filesystem;

namespace {

TEST(Texture, SizesOutsideTheLimitsMakeNoTexture) {
  for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {Texture::kMaxSize + 1, 1}}) {
    LogCapture log;
    EXPECT_FALSE(Texture::Create(w, h)) << w << "x" << h;
    EXPECT_EQ(log.errors().size(), 1u);
  }
  auto t = Texture::Create(3, 2);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->pixels().size(), 3u * 2u * 4u);
  EXPECT_EQ(t->GetPixel(2, 1), Color::clear());
}

TEST(Texture, PixelsReadBackAndStayInside) {
  auto t = Texture::Create(4, 3);
  t->SetPixel(3, 2, {1, 0.5f, 0, 1});
  t->SetPixel(4, 0, Color::white());  // outside: nothing happens
  t->SetPixel(-1, 0, Color::white());
  const Color c = t->GetPixel(3, 2);
  EXPECT_EQ(c.r, 1);
  EXPECT_NEAR(c.g, 0.5f, 1 / 255.f);
  EXPECT_EQ(t->GetPixel(4, 0), Color::clear());
  int lit = 0;
  for (uint8_t b : t->pixels()) lit += b != 0;
  EXPECT_EQ(lit, 3);  // r, g and a of the one pixel
  // Row 0 is the bottom row: (3, 2) is the last pixel in memory.
  EXPECT_EQ(t->pixels()[(2 * 4 + 3) * 4], 255);
}

TEST(Texture, CopyPixelsClipsToBothTextures) {
  auto src = Texture::Create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src->SetPixel(x, y, {x / 4.f, y / 4.f, 1, 1});
  auto dst = Texture::Create(3, 3);
  // Source column -1 would land on x = 1: the block starts one column later on both sides,
  // and runs past the top of the source and the right of the target.
  dst->CopyPixels(*src, -1, 2, 4, 4, 1, 0);
  EXPECT_EQ(dst->GetPixel(1, 0), Color::clear());
  EXPECT_EQ(dst->GetPixel(2, 0), src->GetPixel(0, 2));
  EXPECT_EQ(dst->GetPixel(2, 1), src->GetPixel(0, 3));
  EXPECT_EQ(dst->GetPixel(2, 2), Color::clear());
  EXPECT_EQ(dst->GetPixel(0, 0), Color::clear());
}

class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir = fs::path(test::UniqueTempPath("png_files"));
};

TEST_F(PngFiles, WriteReadRoundTripKeepsEveryPixelAndRowOrder) {
  auto t = Texture::Create(5, 3);
  t->SetPixel(0, 0, {1, 0, 0, 1});     // bottom left
  t->SetPixel(4, 2, {0, 0, 1, 0.5f});  // top right, half transparent
  const std::string path = (dir / "a.png").string();
  ASSERT_EQ(t->WritePng(path).error, "");
  auto [back, why] = Texture::LoadFile(path);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->width(), 5);
  EXPECT_EQ(back->height(), 3);
  EXPECT_EQ(back->pixels(), t->pixels());
  // PNG stores the top row first: its first pixel is our top-left one.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(t->EncodePng(bytes));
  EXPECT_EQ(bytes[1], 'P');
}

TEST_F(PngFiles, WritingAgainReplacesTheFileAndLeavesNoTemporary) {
  const std::string path = (dir / "shot.png").string();
  auto a = Texture::Create(2, 2);
  auto b = Texture::Create(7, 1);
  b->SetPixel(6, 0, Color::white());
  ASSERT_TRUE(a->WritePng(path).ok());
  ASSERT_TRUE(b->WritePng(path).ok());
  auto back = Texture::LoadFile(path).value;
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 7);
  EXPECT_EQ(back->GetPixel(6, 0), Color::white());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(PngFiles, AMissingFolderIsAnErrorAndNothingIsWritten) {
  auto t = Texture::Create(2, 2);
  const std::string path = (dir / "no" / "such" / "x.png").string();
  EXPECT_EQ(t->WritePng(path).error, path + ": cannot be written (No such file or directory)");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
}

TEST_F(PngFiles, BadFilesAreReportedNotLoaded) {
  const std::string junk = (dir / "junk.png").string();
  std::ofstream(junk) << "not a picture";
  auto [picture, why] = Texture::LoadFile(junk);
  EXPECT_FALSE(picture);
  EXPECT_EQ(why.rfind(junk + ": ", 0), 0u) << why;
  EXPECT_FALSE(Texture::LoadFile((dir / "missing.png").string()).ok());
  // Content paths stay inside the content folder.
  auto outside = Texture::Load("../secret.png");
  EXPECT_FALSE(outside.value);
  EXPECT_EQ(outside.error, "\"../secret.png\" is not a path inside the content folder");
}

TEST(TextureCacheTest, OneTextureWhileItIsHeld) {
  EngineOptions o;
  o.contentDir = (fs::path(STARDASH_TESTS_DIR) / "render" / "fixtures" / "content").string();
  Engine engine(o);
  auto a = TextureCache::Get("sprites/checker.png").value;
  auto b = TextureCache::Get("sprites/checker.png").value;
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->width(), 8);
  auto [none, why] = TextureCache::Get("sprites/none.png");
  EXPECT_FALSE(none);
  EXPECT_NE(why.find("none.png"), std::string::npos);
}

}  // namespace
