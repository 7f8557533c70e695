// Projection between the world and the screen, without drawing anything.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/screen.h"

using namespace sd;

namespace {

// One row places a camera in a screen of w by h pixels and names the pixel where `world` must
// land. `camEuler` is in degrees.
struct ProjectCase {
  const char* name;
  int w, h;
  Vector3 camPos, camEuler;
  float fov;
  Vector3 world;
  Vector3 screen;  // expected pixels, and distance in front
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProjectCase.
void PrintTo(const ProjectCase& c, std::ostream* os) { *os << c.name; }

const float kT30 = std::tan(30 * kDeg2Rad);  // half of a 60 degree view

// `fov` spans the height; the width follows from the aspect. At distance 10 the half height is 10
// * 0.577 = 5.77, so y = 5.77 lands on pixel 1280, and x = 5.77 * 720 / 1280 = 3.25 lands on pixel
// 720.
const ProjectCase kProject[] = {
    {"AheadIsTheCentre", 720, 1280, {0, 0, 0}, {}, 60, {0, 0, 10}, {360, 640, 10}},
    {"UpIsUpOnScreen", 720, 1280, {0, 0, 0}, {}, 60, {0, 10 * kT30, 10}, {360, 1280, 10}},
    {"RightIsRight", 720, 1280, {0, 0, 0}, {}, 60, {10 * kT30 * 720 / 1280, 0, 10}, {720, 640, 10}},
    {"BottomLeftCorner", 400, 200, {0, 0, 0}, {}, 60, {-5 * kT30 * 2, -5 * kT30, 5}, {0, 0, 5}},
    {"CameraMoved", 720, 1280, {3, 2, -4}, {}, 60, {3, 2, 6}, {360, 640, 10}},
    {"TurnedRight", 720, 1280, {0, 0, 0}, {0, 90, 0}, 60, {7, 0, 0}, {360, 640, 7}},
    {"LookingDown", 720, 1280, {0, 10, 0}, {90, 0, 0}, 60, {0, 0, 0}, {360, 640, 10}},
    {"LookingDownForwardIsUp", 720, 1280, {0, 10, 0}, {90, 0, 0}, 60, {0, 0, 10 * kT30}, {360, 1280, 10}},
    {"NarrowView", 720, 1280, {0, 0, 0}, {}, 30, {0, 10 * std::tan(15 * kDeg2Rad), 10}, {360, 1280, 10}},
};

class WorldToScreen : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(WorldToScreen, PixelsFromTheBottomLeft) {
  const ProjectCase& c = GetParam();
  Engine engine;
  // The projection call takes no size, so the screen must have its size before the camera is
  // asked.
  Screen::SetSize(c.w, c.h);
  auto* o = GameObject::Create("cam");
  o->transform().SetPosition(c.camPos);
  o->transform().SetEulerAngles(c.camEuler);
  auto* cam = o->AddComponent<Camera>();
  cam->fieldOfView = c.fov;
  const Vector3 p = cam->WorldToScreenPoint(c.world);
  EXPECT_NEAR(p.x, c.screen.x, 0.05f);
  EXPECT_NEAR(p.y, c.screen.y, 0.05f);
  EXPECT_NEAR(p.z, c.screen.z, 1e-3f);
  // And back again.
  const Vector3 back = cam->ScreenToWorldPoint(p);
  // The way back starts from the computed `p`, whose z tells how far along the view ray the point
  // lies.
  EXPECT_NEAR(back.x, c.world.x, 1e-3f);
  EXPECT_NEAR(back.y, c.world.y, 1e-3f);
  EXPECT_NEAR(back.z, c.world.z, 1e-3f);
  // The size is static and outlasts this test. The EXPECT checks do not return early, so this line
  // is reached even after a failed one.
  Screen::SetSize(720, 1280);
}

// The prefix makes the suite Table/WorldToScreen, which lets the plain TEST below use the bare
// name.
INSTANTIATE_TEST_SUITE_P(Table, WorldToScreen, ::testing::ValuesIn(kProject),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorldToScreen, BehindTheCameraHasNegativeDistance) {
  Engine engine;
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, -3}).z, -3, 1e-4f);
  EXPECT_NEAR(cam->WorldToViewportPoint({0, 0, 4}).x, 0.5f, 1e-5f);
}

// The camera leaves the list in three ways: inactive object, disabled component, destroyed object.
TEST(CameraList, MainIsTheLiveCameraWithTheLowestDepth) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* a = GameObject::Create("a")->AddComponent<Camera>();
  auto* b = GameObject::Create("b")->AddComponent<Camera>();
  auto* c = GameObject::Create("c")->AddComponent<Camera>();
  a->depth = 1;
  b->depth = -1;
  c->depth = 1;
  EXPECT_EQ(Camera::main(), b);
  // b comes first with -1; a and c tie at 1 and keep the order they were created in.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c}));
  b->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{c}));
  DestroyImmediate(&c->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
