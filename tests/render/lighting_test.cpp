// Lights follow their objects' activation; ambient light, unlit materials, distance fog
// and blob shadows change the pixels as they should.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/blob_shadow.h"
#include "platform/render/render_settings.h"
#include "render_fixture.h"

using namespace sd;

namespace {

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// A white wall facing the camera, no sun, no ambient light: black until something lights it.
struct DarkWall : test::RenderScene {
  DarkWall() : RenderScene(64, 64) {
    cam = AddCamera({0, 0, -4}, {}, {0, 0, 0, 1});
    settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
    settings->ambientLight = Color::black();
    wall = AddMesh(PrimitiveMesh::Box, {0, 0, 0.5f}, Color::white());
    wall->transform().SetLocalScale({6, 6, 0.2f});
  }
  float Centre() { return Brightness(Frame()->GetPixel(32, 32)); }
  Camera* cam;
  RenderSettings* settings;
  MeshRenderer* wall;
};

TEST(Lights, PointLightShinesOnlyWhileActiveAndEnabled) {
  DarkWall s;
  EXPECT_LT(s.Centre(), 0.02f);
  auto* lamp = GameObject::Create("Lamp");
  lamp->transform().SetPosition({0, 0, -1});
  auto* l = lamp->AddComponent<Light>();
  l->type = LightType::Point;
  l->range = 5;
  l->color = {1, 0.5f, 0.25f, 1};
  const float lit = s.Centre();
  EXPECT_GT(lit, 0.3f);
  lamp->SetActive(false);
  EXPECT_LT(s.Centre(), 0.02f);
  lamp->SetActive(true);
  EXPECT_NEAR(s.Centre(), lit, 0.02f);
  l->SetEnabled(false);
  EXPECT_LT(s.Centre(), 0.02f);
  l->SetEnabled(true);
  // Out of range, a point light adds nothing.
  lamp->transform().SetPosition({0, 0, -10});
  EXPECT_LT(s.Centre(), 0.02f);
}

// A mesh flattened to nothing along one axis (a scale tween through 0, a sheet made from a
// box) still has faces to see; they are lit like those of a thin one. A scale of 0 on every
// axis leaves nothing to draw, and the frame after it is as before.
TEST(Lights, AWallFlattenedToASheetIsLitLikeAThinOne) {
  DarkWall s;
  auto* lamp = GameObject::Create("Lamp");
  lamp->transform().SetPosition({0, 0, -1});
  auto* l = lamp->AddComponent<Light>();
  l->type = LightType::Point;
  l->range = 5;
  const float thin = s.Centre();
  ASSERT_GT(thin, 0.3f);
  s.wall->transform().SetLocalScale({6, 6, 0});
  EXPECT_NEAR(s.Centre(), thin, 0.02f) << "a sheet";
  s.wall->transform().SetLocalScale({0, 0, 0});
  EXPECT_LT(s.Centre(), 0.02f) << "nothing left to light";
  s.wall->transform().SetLocalScale({6, 6, 0.2f});
  EXPECT_NEAR(s.Centre(), thin, 0.02f) << "grown back";
  const MeshRenderer::WorldPose& pose = s.wall->worldPose();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(std::isfinite(pose.normal[c][r]));
}

// A point light reaches whatever part of a mesh is within its range, however far the rest
// of the mesh goes, whatever the material: here a wall from x = -1 to 21, seen at x = 0.
struct ReachCase {
  const char* name;
  float alpha;
  bool textured;
  sd::Vector3 lamp;
  bool lit;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class PointLightReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(PointLightReach, LightsTheNearPartOfALongWall) {
  const ReachCase& c = GetParam();
  DarkWall s;
  s.wall->transform().SetPosition({10, 0, 0.5f});
  s.wall->transform().SetLocalScale({22, 6, 0.2f});
  s.wall->color.a = c.alpha;
  if (c.textured) {
    auto white = Texture::Create(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) white->SetPixel(x, y, Color::white());
    white->Apply();
    s.wall->SetTexture(white);
  }
  auto* lamp = GameObject::Create("Lamp");
  lamp->transform().SetPosition(c.lamp);
  auto* l = lamp->AddComponent<Light>();
  l->type = LightType::Point;
  l->range = 3;
  const float seen = s.Centre();
  if (c.lit)
    EXPECT_GT(seen, 0.15f);
  else
    EXPECT_LT(seen, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Materials, PointLightReach,
                         ::testing::Values(ReachCase{"Opaque", 1, false, {0, 0, -1}, true},
                                           ReachCase{"Textured", 1, true, {0, 0, -1}, true},
                                           ReachCase{"Translucent", 0.6f, false, {0, 0, -1}, true},
                                           ReachCase{"TranslucentTextured", 0.6f, true, {0, 0, -1}, true},
                                           ReachCase{"OutOfReachInFront", 1, false, {0, 0, -4}, false},
                                           ReachCase{"InReachOfTheFarEndOnly", 1, false, {22, 0, -1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lights, TheFirstLiveDirectionalLightIsTheMainLight) {
  DarkWall s;
  auto* head = GameObject::Create("HeadOn");  // shines along +z, straight at the wall's face
  auto* a = head->AddComponent<Light>();
  auto* side = GameObject::Create("Grazing");
  side->transform().SetEulerAngles({0, 90, 0});  // shines along +x: grazes the face
  side->AddComponent<Light>();
  EXPECT_GT(s.Centre(), 0.9f);  // the first one wins
  head->SetActive(false);
  EXPECT_LT(s.Centre(), 0.05f);
  head->SetActive(true);  // now second in line
  EXPECT_LT(s.Centre(), 0.05f);
  a->intensity = 0.5f;
  side->SetActive(false);
  EXPECT_NEAR(s.Centre(), 0.5f, 0.03f);
}

TEST(Lights, AmbientLightAndUnlitMaterials) {
  DarkWall s;
  s.settings->ambientLight = {0.25f, 0.25f, 0.25f, 1};
  EXPECT_NEAR(s.Centre(), 0.25f, 0.02f);
  s.wall->lit = false;
  EXPECT_NEAR(s.Centre(), 1.0f, 0.01f);
  // Without any RenderSettings the defaults apply.
  s.settings->SetEnabled(false);
  s.wall->lit = true;
  EXPECT_NEAR(s.Centre(), Brightness(RenderSettings::Active().ambientLight), 0.02f);
}

TEST(Lights, TheSettingsThatWentLiveLastApply) {
  DarkWall s;  // the scene's settings: no ambient light
  auto* level = GameObject::Create("LevelLook");
  level->AddComponent<RenderSettings>()->ambientLight = {0.5f, 0.5f, 0.5f, 1};
  EXPECT_NEAR(s.Centre(), 0.5f, 0.02f);
  level->SetActive(false);  // the level goes: the scene's look is back
  EXPECT_LT(s.Centre(), 0.02f);
  level->SetActive(true);
  EXPECT_NEAR(s.Centre(), 0.5f, 0.02f);
}

TEST(Fog, FarThingsTakeTheFogColour) {
  test::RenderScene s(64, 64);
  s.AddCamera({0, 0, 0}, {}, {0, 0, 0, 1});
  auto* rs = GameObject::Create("Settings")->AddComponent<RenderSettings>();
  rs->fog = true;
  rs->fogColor = {0, 0, 1, 1};
  rs->fogStartDistance = 10;
  rs->fogEndDistance = 30;
  rs->ambientLight = Color::white();
  auto* m = s.AddMesh(PrimitiveMesh::Quad, {0, 0, 5}, {1, 0, 0, 1});
  m->transform().SetLocalScale({50, 50, 1});
  Color near = s.Frame()->GetPixel(32, 32);
  EXPECT_TRUE(test::Near(near, {1, 0, 0}));
  m->transform().SetPosition({0, 0, 20});  // halfway into the fog
  EXPECT_TRUE(test::Near(s.Frame()->GetPixel(32, 32), {0.5f, 0, 0.5f}, 0.04f));
  m->transform().SetPosition({0, 0, 40});
  EXPECT_TRUE(test::Near(s.Frame()->GetPixel(32, 32), {0, 0, 1}));
  rs->fog = false;
  EXPECT_TRUE(test::Near(s.Frame()->GetPixel(32, 32), {1, 0, 0}));
}

TEST(BlobShadows, DarkUnderTheObjectAndFadingAsItRises) {
  test::RenderScene s(64, 64);
  s.AddCamera({0, 6, 0}, {90, 0, 0}, {0, 0, 0, 1});  // straight down at the ground
  GameObject::Create("Settings")->AddComponent<RenderSettings>()->ambientLight = Color::white();
  auto* ground = s.AddMesh(PrimitiveMesh::Plane, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
  ground->transform().SetLocalScale({20, 1, 20});
  auto* runner = GameObject::Create("Runner");
  auto* blob = runner->AddComponent<BlobShadow>();
  blob->radius = 1;
  blob->opacity = 0.6f;
  blob->useGroundHeight = true;
  blob->fadeHeight = 2;

  const float ground0 = Brightness(s.Frame()->GetPixel(2, 2));
  const float under = Brightness(s.Frame()->GetPixel(32, 32));
  EXPECT_NEAR(ground0, 0.8f, 0.02f);
  EXPECT_NEAR(under, 0.8f * 0.4f, 0.03f);      // full opacity at the centre
  runner->transform().SetPosition({0, 1, 0});  // halfway to the fade height
  EXPECT_NEAR(Brightness(s.Frame()->GetPixel(32, 32)), 0.8f * 0.7f, 0.03f);
  runner->SetActive(false);
  EXPECT_NEAR(Brightness(s.Frame()->GetPixel(32, 32)), 0.8f, 0.02f);
}

}  // namespace
