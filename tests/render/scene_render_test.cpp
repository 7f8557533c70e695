// A lit box and sphere drawn offscreen and written as PNG: the right size, not one flat
// colour, and each shape's pixels where world-to-screen puts them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "render_fixture.h"
#include "test_paths.h"

using namespace sd;
namespace fs = std::filesystem;

namespace {

// One window size in pixels. The suite runs the same scene once in portrait and once in landscape.
struct SizeCase {
  int w, h;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// SizeCase to name the failing size.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class LitScene : public ::testing::TestWithParam<SizeCase> {};

// Ratios between channels rather than exact values, so light and shade may scale the colour. The
// box's own {0.9, 0.15, 0.1} passes with 0.9 > 0.3; below a red of 0.3 a pixel counts as too dark
// to tell.
bool Reddish(Color c) { return c.r > 0.3f && c.r > 2 * c.g && c.r > 2 * c.b; }
// Green gets a looser factor than red because the ball's colour has 0.3 of it: 0.95 > 1.2 * 0.3 =
// 0.36.
bool Bluish(Color c) { return c.b > 0.3f && c.b > 1.5f * c.r && c.b > 1.2f * c.g; }

TEST_P(LitScene, ScreenshotAfterTheLastFrame) {
  const std::string png = test::UniqueTempPath("lit_scene.png");
  // A picture left by an earlier run would otherwise satisfy the load below even if this run wrote
  // none.
  fs::remove(png);
  EngineOptions o;
  o.frames = 3;
  o.fixedDt = 1 / 40.f;
  Engine engine(o);
  RenderSystemSettings s;
  s.screenshotFile = png;
  s.width = GetParam().w;
  s.height = GetParam().h;
  s.headless = true;
  auto sys = RenderSystem::Create(engine, s);
  ASSERT_TRUE(sys.ok()) << sys.error;
  engine.AddSystem(std::move(sys.value));

  auto* camObj = GameObject::Create("Camera");
  camObj->transform().SetPosition({0, 1.5f, -6});
  // Pitched down 12 degrees from a height of 1.5, the view's centre line drops about 1.28 over the
  // 6 units to z = 0, so it passes close to both shapes.
  camObj->transform().SetEulerAngles({12, 0, 0});
  auto* cam = camObj->AddComponent<Camera>();
  cam->clearColor = {0.1f, 0.1f, 0.1f, 1};
  GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, -30, 0});
  auto* box = GameObject::Create("Box");
  box->transform().SetPosition({-1.1f, 0, 0});
  // The mesh stays at its default; the sample points below rely on that being a unit cube centred
  // on the object.
  box->AddComponent<MeshRenderer>()->color = {0.9f, 0.15f, 0.1f, 1};
  auto* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({1.1f, 0, 0});
  auto* ballMesh = ball->AddComponent<MeshRenderer>();
  ballMesh->mesh = PrimitiveMesh::Sphere;
  ballMesh->color = {0.1f, 0.3f, 0.95f, 1};

  EXPECT_EQ(engine.Run(), 0);
  auto [img, error] = Texture::LoadFile(png);
  ASSERT_TRUE(img) << error;
  EXPECT_EQ(img->width(), GetParam().w);
  EXPECT_EQ(img->height(), GetParam().h);

  std::set<uint32_t> colours;
  const auto& px = img->pixels();
  // Packs red, green and blue into one number, so 255, 0, 16 becomes 0x1000FF. Alpha is left out
  // and cannot add to the count.
  for (size_t i = 0; i < px.size(); i += 4) colours.insert(px[i] | px[i + 1] << 8 | px[i + 2] << 16);
  EXPECT_GT(colours.size(), 20u) << "the image is (nearly) one flat colour";

  // Centres and a point just inside each silhouette land on the shapes' colours...
  const Vector3 b = cam->WorldToScreenPoint({-1.1f, 0, 0});
  // On the front face (z = -0.5), 0.1 in from the right and top edges of the half-unit extents.
  const Vector3 bEdge = cam->WorldToScreenPoint({-1.1f + 0.4f, 0.4f, -0.5f});
  const Vector3 sp = cam->WorldToScreenPoint({1.1f, 0, 0});
  // Screen points and texture rows both count from the bottom, so y is used without flipping.
  EXPECT_TRUE(Reddish(img->GetPixel(int(b.x), int(b.y)))) << "box centre at " << b.x << "," << b.y;
  EXPECT_TRUE(Reddish(img->GetPixel(int(bEdge.x), int(bEdge.y))));
  EXPECT_TRUE(Bluish(img->GetPixel(int(sp.x), int(sp.y)))) << "sphere centre at " << sp.x << "," << sp.y;
  // ...and just outside them is the clear colour.
  const Vector3 out = cam->WorldToScreenPoint({-1.1f - 0.75f, 0, -0.5f});
  // The point lies 0.75 left of the box's centre, 0.25 beyond its side.
  EXPECT_TRUE(test::Near(img->GetPixel(int(out.x), int(out.y)), {0.1f, 0.1f, 0.1f}));
  const Vector3 above = cam->WorldToScreenPoint({1.1f, 0.8f, 0});
  EXPECT_TRUE(test::Near(img->GetPixel(int(above.x), int(above.y)), {0.1f, 0.1f, 0.1f}));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LitScene, ::testing::Values(SizeCase{240, 360}, SizeCase{360, 240}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(Screenshots, EveryNFramesIntoAFolderItMakes) {
  const fs::path dir = fs::path(test::UniqueTempPath("shots_every")) / "sub";
  // Removes the parent too, so both folder levels have to be made by the run.
  fs::remove_all(dir.parent_path());
  RenderSystemSettings s;
  s.screenshotEvery = 4;
  s.screenshotDir = dir.string();
  test::RenderScene scene(64, 96, s);
  scene.AddCamera();
  // Ten frames at one shot every four give frames 4 and 8; frame 12 is never reached.
  for (int i = 0; i < 10; ++i) scene.engine.Step(1 / 40.f);
  EXPECT_TRUE(fs::exists(dir / "frame_000004.png"));
  EXPECT_TRUE(fs::exists(dir / "frame_000008.png"));
  EXPECT_FALSE(fs::exists(dir / "frame_000012.png"));
  EXPECT_EQ(scene.render->screenshotsWritten(), 2);
  auto [img, why] = Texture::LoadFile((dir / "frame_000004.png").string());
  ASSERT_TRUE(img) << why;
  EXPECT_EQ(img->width(), 64);
  EXPECT_EQ(img->height(), 96);
}

TEST(Screenshots, AMissingFolderIsRefusedBeforeTheRunInTheCallersWords) {
  struct Case {
    const char* name;  // nullptr: the engine's own name of the setting
    const char* why;
  };
  for (Case c : {Case{nullptr, "screenshot file: folder /nonexistent-folder does not exist"},
                 Case{"--screenshot", "--screenshot: folder /nonexistent-folder does not exist"}}) {
    EngineOptions o;
    // The error text starts with whatever name the caller gave the setting, so a command line can
    // report its own flag.
    if (c.name) o.names.screenshotFile = c.name;
    Engine engine(o);
    RenderSystemSettings s;
    s.headless = true;
    s.screenshotFile = "/nonexistent-folder/shot.png";
    auto sys = RenderSystem::Create(engine, s);
    EXPECT_FALSE(sys.value);
    EXPECT_EQ(sys.error, c.why);
  }
}

TEST(Screenshots, TheDemoSceneRenders) {
  // The scene in tests/render/fixtures: a course with walls, a runner with its blob shadow
  // and light, shapes, a textured sign, fog and sparkles. Written beside the build to look at.
  EngineOptions o;
  o.contentDir = (fs::path(STARDASH_TESTS_DIR) / "render" / "fixtures" / "content").string();
  Engine engine(o);
  RenderSystemSettings s;
  s.width = 360;
  s.height = 640;
  s.headless = true;
  auto sys = RenderSystem::Create(engine, s);
  ASSERT_TRUE(sys.ok()) << sys.error;
  RenderSystem* render = engine.AddSystem(std::move(sys.value));
  // Must exist before the scene loads, so that errors from loading are captured along with those
  // from the frames.
  LogCapture log;
  ASSERT_EQ(engine.LoadSceneNow("RenderTest").error, "");
  for (int i = 0; i < 20; ++i) engine.Step(1 / 40.f);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
  const std::string png = std::string(STARDASH_BIN_DIR) + "/render_test_scene.png";
  ASSERT_EQ(render->WriteScreenshot(png).error, "");
  auto [img, error] = Texture::LoadFile(png);
  ASSERT_TRUE(img) << error;
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  // The runner's orange body, and its shadow darker than the road beside it.
  const Vector3 body = cam->WorldToScreenPoint({0, 0.7f, -0.3f});
  const Color c = img->GetPixel(int(body.x), int(body.y));
  EXPECT_GT(c.r, 0.6f);
  EXPECT_LT(c.b, 0.5f);
  const Vector3 shadow = cam->WorldToScreenPoint({0, 0.02f, -0.35f});
  const Vector3 road = cam->WorldToScreenPoint({0, 0, -1.0f});
  // The shadow's green must be lower by more than 0.08: with the road at 0.50 it has to be under
  // 0.42.
  EXPECT_LT(img->GetPixel(int(shadow.x), int(shadow.y)).g + 0.08f, img->GetPixel(int(road.x), int(road.y)).g);
}

}  // namespace
