#pragma once
// The picture every capture test takes: a red quad over the left half of a camera's view
// (the camera at the origin looking along +z with a 90 degree view), green behind it.
#include "capture/camera_capture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "player/charactor_controller.h"

namespace capturetest {

inline sd::GameObject* RedLeftHalf() {
  auto* quad = sd::GameObject::Create("Red");
  quad->transform().SetPosition({-10, 0, 0});
  quad->transform().SetLocalScale({20, 20, 1});
  auto* m = quad->AddComponent<sd::MeshRenderer>();
  m->mesh = sd::PrimitiveMesh::Quad;
  m->color = {1, 0, 0, 1};
  m->lit = false;
  return quad;
}

// The runner's capture camera as the play scene has it, kept disabled, seeing RedLeftHalf
// from just behind the origin, with a fixed-size capture; made the runner's.
inline CameraCapture* CaptureCameraOf(CharactorController& runner) {
  auto* camObj = sd::GameObject::Create("CaptureCamera", &runner.gameObject());
  camObj->transform().SetPosition({0, 0, -1});
  auto* cam = camObj->AddComponent<sd::Camera>();
  cam->fieldOfView = 90;
  cam->clearColor = {0, 1, 0, 1};
  cam->SetEnabled(false);
  auto* capture = camObj->AddComponent<CameraCapture>();
  capture->targetCamera = cam;
  capture->captureSize = CaptureSize::FixedSize;
  runner.m_CaptureCamera = cam;
  return capture;
}

}  // namespace capturetest
