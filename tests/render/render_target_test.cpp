// Off-screen render targets: a fixed size, read back (resolved when multisampled) into
// textures, cut into rectangles and sprites.
#include "platform/render/render_target.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "render_fixture.h"

using namespace sd;

namespace {

// A camera looking at a red quad that fills the left half of its view, over a green clear,
// whatever the target's shape.
struct HalfScene : test::RenderScene {
  // Builds the whole scene for every test here. The window is 32 x 32, and the targets differ from
  // it in size, so an image drawn at the window's size would not pass for the target's.
  HalfScene() : RenderScene(32, 32) {
    cam = AddCamera({0, 0, -1}, {}, {0, 1, 0, 1});
    cam->fieldOfView = 90;   // the view is 2 units wide and high at distance 1
    cam->SetEnabled(false);  // drawn only into targets
    // Scaled to 20 units and centred at x = -10, the quad spans x = -20..0, so its right edge sits
    // on the camera's axis and lands on the middle column. A 300 x 120 target sees 5 x 2 units,
    // still well within the quad's left, top and bottom edges.
    auto* m = AddMesh(PrimitiveMesh::Quad, {-10, 0, 0}, {1, 0, 0, 1});
    // The scene has no light, and the tests compare against plain red.
    m->lit = false;
    m->transform().SetLocalScale({20, 20, 1});
  }
  Camera* cam;
};

// One target shape. `samples` is what the test asks for; the target may end up with fewer.
struct TargetCase {
  const char* name;
  int w, h, samples;
};
// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class RenderTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RenderTargets, FixedSizeReadBackOfTheWholeImage) {
  HalfScene s;
  RenderTarget rt(GetParam().w, GetParam().h, 24, GetParam().samples);
  ASSERT_EQ(s.cam->RenderToTexture(rt).error, "");
  EXPECT_TRUE(rt.hasImage());
  // The request may be lowered to the renderer's maximum; max(1, ...) keeps the bound valid when
  // that maximum is 0.
  EXPECT_LE(rt.samples(), std::max(1, s.render->maxSamples()));
  // Compares yes or no, not counts: 8 asked with a maximum of 4 is multisampled on both sides,
  // while a maximum of 1 makes both false.
  EXPECT_EQ(rt.samples() > 1, GetParam().samples > 1 && s.render->maxSamples() > 1);
  // The camera reports the target's size while drawing into it, and the window's after.
  EXPECT_EQ(s.cam->pixelWidth(), 32);

  auto [tex, why] = rt.ToTexture();
  ASSERT_TRUE(tex) << why;
  EXPECT_EQ(tex->width(), GetParam().w);
  EXPECT_EQ(tex->height(), GetParam().h);
  EXPECT_TRUE(tex->pointFilter());
  const int w = GetParam().w, h = GetParam().h;
  // The quarter points stay clear of the edge at w / 2, where resolving may blend the colours: for
  // 300 x 120 they are x = 75 and x = 225.
  EXPECT_TRUE(test::Near(tex->GetPixel(w / 4, h / 2), {1, 0, 0}));
  EXPECT_TRUE(test::Near(tex->GetPixel(3 * w / 4, h / 2), {0, 1, 0}));
  // Opposite corners show that the full image was copied; a copy of only a window-sized block
  // would miss the far one.
  EXPECT_TRUE(test::Near(tex->GetPixel(0, 0), {1, 0, 0}));
  EXPECT_TRUE(test::Near(tex->GetPixel(w - 1, h - 1), {0, 1, 0}));
  // Near ignores alpha, so it is checked separately.
  EXPECT_EQ(tex->GetPixel(w / 4, h / 2).a, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderTargets,
                         ::testing::Values(TargetCase{"Square", 64, 64, 1}, TargetCase{"Wide", 300, 120, 1},
                                           TargetCase{"TallMultisampled", 90, 200, 8},
                                           TargetCase{"PhotoSize", 400, 400, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderTargetCuts, RectanglesIntoTexturesAtAnOffset) {
  HalfScene s;
  RenderTarget rt(40, 20, 24, 8);
  ASSERT_TRUE(s.cam->RenderToTexture(rt).ok());
  auto tex = Texture::Create(16, 8);
  // Columns 15..24 straddle the red/green edge at x = 20.
  ASSERT_EQ(rt.ReadPixels(*tex, 15, 5, 10, 4, 3, 2).error, "");
  // Source columns 15..24 go to 3..12 and rows 5..8 to 2..5. The edge at 20 therefore lands on 3 +
  // (20 - 15) = 8: red up to column 7, green from 8.
  EXPECT_EQ(tex->GetPixel(2, 2), Color::clear());  // untouched
  EXPECT_TRUE(test::Near(tex->GetPixel(3, 2), {1, 0, 0}));
  EXPECT_TRUE(test::Near(tex->GetPixel(7, 5), {1, 0, 0}));
  EXPECT_TRUE(test::Near(tex->GetPixel(8, 2), {0, 1, 0}));
  EXPECT_TRUE(test::Near(tex->GetPixel(12, 5), {0, 1, 0}));
  // Column 13 and row 6 are the first ones past the copied block.
  EXPECT_EQ(tex->GetPixel(13, 2), Color::clear());
  EXPECT_EQ(tex->GetPixel(3, 6), Color::clear());
}

// A read that must fail: the source rectangle, then where it would go in the texture. `message` is
// only a part of the expected error.
struct BadRead {
  const char* name;
  int x, y, w, h, dx, dy;
  const char* message;
};
void PrintTo(const BadRead& c, std::ostream* os) { *os << c.name; }

class RenderTargetBadReads : public ::testing::TestWithParam<BadRead> {};

TEST_P(RenderTargetBadReads, RefusedAndTheTextureUnchanged) {
  HalfScene s;
  RenderTarget rt(40, 20);
  ASSERT_TRUE(s.cam->RenderToTexture(rt).ok());
  auto tex = Texture::Create(16, 8);
  // Kept from before the call, so that a read which copied some rows and then failed would show
  // up.
  const auto before = tex->pixels();
  const BadRead& c = GetParam();
  const std::string why = rt.ReadPixels(*tex, c.x, c.y, c.w, c.h, c.dx, c.dy).error;
  EXPECT_NE(why.find(c.message), std::string::npos) << why;
  EXPECT_EQ(tex->pixels(), before);
}

// The first three break the source side: 35 + 10 passes column 40, row -1 is below the image, and
// a zero width counts as outside. The last two are valid in the source but not in the 16 x 8
// texture: 20 columns are too many, and 14 + 4 = 18 runs past its right side.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderTargetBadReads,
    ::testing::Values(BadRead{"PastTheRight", 35, 0, 10, 4, 0, 0, "is not inside the 40 x 20 render target"},
                      BadRead{"BelowTheBottom", 0, -1, 4, 4, 0, 0, "is not inside"},
                      BadRead{"Empty", 0, 0, 0, 4, 0, 0, "is not inside"},
                      BadRead{"TooBigForTheTexture", 0, 0, 20, 4, 0, 0, "does not fit the 16 x 8 texture"},
                      BadRead{"OffsetPastTheTexture", 0, 0, 4, 4, 14, 0, "does not fit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderTargetCuts, NothingToReadBeforeTheFirstRender) {
  HalfScene s;
  RenderTarget rt(8, 8);
  auto tex = Texture::Create(8, 8);
  EXPECT_EQ(rt.ReadPixels(*tex, 0, 0, 8, 8, 0, 0).error,
            "the render target has no image yet (render a camera into it first)");
  // A null texture, not a blank one.
  EXPECT_FALSE(rt.ToTexture().value);
}

TEST(RenderTargetCuts, WithoutARenderSystemNothingDraws) {
  // A bare engine, because RenderScene would add a render system.
  Engine engine;
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  RenderTarget rt(8, 8);
  EXPECT_EQ(cam->RenderToTexture(rt).error, "nothing draws in this run (no render system)");
  EXPECT_FALSE(rt.hasImage());
}

TEST(RenderTargetCuts, SpriteRectanglesWithAPivot) {
  HalfScene s;
  RenderTarget rt(400, 400, 24, 8);
  ASSERT_TRUE(s.cam->RenderToTexture(rt).ok());
  auto tex = rt.ToTexture().value;
  ASSERT_TRUE(tex);
  const Sprite photo = Sprite::Create(tex, 50, 50, 300, 300, {0, 0});
  EXPECT_TRUE(photo);
  // The sprite refers to the same texture object, not to a copy.
  EXPECT_EQ(photo.texture, tex);
  EXPECT_EQ(photo.x, 50);
  EXPECT_EQ(photo.w, 300);
  EXPECT_EQ(photo.pivot, (Vector2{0, 0}));
  // 50 / 400 = 0.125 on the left, and (50 + 300) / 400 = 0.875 at the top.
  EXPECT_FLOAT_EQ(photo.u0(), 0.125f);
  EXPECT_FLOAT_EQ(photo.v1(), 0.875f);

  // A rectangle larger than the image is cut to it, with one error line.
  auto small = Texture::Create(64, 48);
  LogCapture log;
  const Sprite cut = Sprite::Create(small, 50, 40, 300, 300, {0, 0});
  // What is left of the image from (50, 40): 64 - 50 = 14 columns and 48 - 40 = 8 rows.
  EXPECT_EQ(cut.w, 14);
  EXPECT_EQ(cut.h, 8);
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("does not fit a 64 x 48 texture"), std::string::npos);
  // (100, 100) is already outside the image, so cutting leaves nothing and the sprite tests false.
  // The error count was checked above, before these calls.
  EXPECT_FALSE(Sprite::Create(small, 100, 100, 5, 5));
  EXPECT_FALSE(Sprite::Create(nullptr, 0, 0, 5, 5));
}

}  // namespace
