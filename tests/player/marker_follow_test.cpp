// The UI marker sits where the camera sees the runner's marker point, in every frame.
#include <gtest/gtest.h>

#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "runner_scene.h"
#include "ui/masico_follow.h"

namespace runnertest {
namespace {

// The expected place is projected after the frame is over, so the marker has to be updated once
// both runner and camera have moved. An update made earlier in the frame would show the previous
// view and miss the tolerance of a thousandth.
TEST(MasicoFollow, MarkerFollowsThePointWhileRunnerAndCameraMove) {
  sd::Screen::SetSize(720, 1280);
  RunnerScene s;
  sd::Camera* cam = s.camera->gameObject().AddComponent<sd::Camera>();
  // A child of the runner, so it moves along without being set again.
  sd::GameObject* point = sd::GameObject::Create("MarkerPoint", &s.runner->gameObject());
  point->transform().SetLocalPosition({0, 2.2f, 0});
  s.runner->m_kShowMasicoPoint = point;
  auto* follow = sd::GameObject::Create("MarkerScreen")->AddComponent<MasicoFollow>();
  follow->m_FocusCamera = cam;
  follow->m_masico = sd::GameObject::Create("Marker")->AddComponent<sd::RectTransform>();

  s.Play();
  s.Drag({0.4f, 1});
  s.camera->SetCameraPosMove(1);
  sd::Vector3 first;
  for (int i = 0; i < 30; ++i) {
    s.Frame();
    sd::Vector3 want = cam->WorldToScreenPoint(point->transform().position());
    sd::Vector3 got = follow->m_masico->transform().position();
    ASSERT_NEAR(got.x, want.x, 1e-3f) << "frame " << i;
    ASSERT_NEAR(got.y, want.y, 1e-3f) << "frame " << i;
    // The marker takes x and y from the projection, while its z is held at 0.
    ASSERT_EQ(got.z, 0) << "frame " << i;
    if (i == 0) first = got;
  }
  // Guards against a pass in which neither side moves and the two positions agree trivially.
  EXPECT_GT(sd::Vector3::Distance(first, follow->m_masico->transform().position()), 5);  // it did move
}

// The runner's marker point is left unset here. The follower must then leave the marker alone;
// with three non-zero coordinates, even a write of z alone to 0 would be noticed.
TEST(MasicoFollow, NothingWithoutTheRunnersPoint) {
  RunnerScene s;
  sd::Camera* cam = s.camera->gameObject().AddComponent<sd::Camera>();
  auto* follow = sd::GameObject::Create("MarkerScreen")->AddComponent<MasicoFollow>();
  follow->m_FocusCamera = cam;
  follow->m_masico = sd::GameObject::Create("Marker")->AddComponent<sd::RectTransform>();
  follow->m_masico->transform().SetPosition({5, 6, 7});
  s.Run(0.1f);
  EXPECT_EQ(follow->m_masico->transform().position(), (sd::Vector3{5, 6, 7}));
}

}  // namespace
}  // namespace runnertest
