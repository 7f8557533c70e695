/*
 * Keeps the list of live cameras and turns their fields into view and projection matrices, point
 * conversions and off-screen renders. Enabling and disabling a component edits the shared live
 * list, from which the drawing order and the main camera are worked out on request. Every
 * conversion depends on the pixel size, which is the window's unless an override is set, so a
 * render into a texture sets the override around its draw.
 */
#include "platform/render/camera.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/screen.h"
#include "platform/render/live_list.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"

namespace sd {

SD_COMPONENT(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("clearColor", &Camera::clearColor);
  t.Field("clearFlags", &Camera::clearFlags);
  t.Field("depth", &Camera::depth);
}

void Camera::OnEnable() { LiveList<Camera>::Add(this); }
void Camera::OnDisable() { LiveList<Camera>::Remove(this); }

const std::vector<Camera*>& Camera::allCameras() {
  static std::vector<Camera*> sorted;
  const auto& live = LiveList<Camera>::items();
  // Refilled in the order cameras went live on every call, so a changed depth counts from the next
  // call.
  sorted.assign(live.begin(), live.end());
  // A handful of cameras: an insertion sort keeps equal depths in order and, unlike
  // stable_sort, needs no buffer every frame.
  for (size_t i = 1; i < sorted.size(); ++i)
    for (size_t j = i; j > 0 && sorted[j]->depth < sorted[j - 1]->depth; --j) std::swap(sorted[j], sorted[j - 1]);
  return sorted;
}

Camera* Camera::main() {
  Camera* best = nullptr;
  // The strict comparison keeps the earliest live camera among equal depths, matching the first
  // entry of allCameras.
  for (Camera* c : LiveList<Camera>::items())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

int Camera::pixelWidth() const { return overrideW_ > 0 ? overrideW_ : Screen::width(); }
int Camera::pixelHeight() const { return overrideH_ > 0 ? overrideH_ : Screen::height(); }

glm::mat4 Camera::worldToCameraMatrix() const {
  // Our camera space looks along +z (left-handed); GL's looks along -z: flip z last.
  const glm::mat4 rot = glm::mat4_cast(transform().rotation().inverse().glm());
  // Only position and rotation enter, so the object's own scale cannot distort the view.
  const glm::mat4 view = rot * glm::translate(glm::mat4(1.0f), (-transform().position()).glm());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * view;
}

glm::mat4 Camera::projectionMatrix() const {
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  const float n = std::max(nearClipPlane, 1e-4f);
  // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives far 0.3003.
  const float f = std::max(farClipPlane, n * 1.001f);
  return glm::perspective(fov * kDeg2Rad, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world.glm(), 1);
  const glm::vec4 clip = projectionMatrix() * eye;
  const float distance = -eye.z;
  // A point in the camera's plane has no projection; put it far off-screen, not at infinity.
  const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  // Behind the camera w is negative and x and y come out mirrored, so check the sign of z before
  // using them.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  // Through the view frustum at distance z: x and y scale with the half-extents there.
  const float tanHalf = std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
  const float ndcX = screen.x / float(pixelWidth()) * 2 - 1;
  const float ndcY = screen.y / float(pixelHeight()) * 2 - 1;
  // With a 60 degree view at z = 10, the top edge lies 10 * tan(30°) = 5.77 up.
  const Vector3 local{ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

bool Camera::RenderingOn() { return Renderer::Current() != nullptr; }

Status Camera::RenderToTexture(RenderTarget& target) {
  Renderer* r = Renderer::Current();
  if (!r) return Status::Fail("nothing draws in this run (no render system)");
  // Must succeed before the override is set, as this early return would not clear it.
  if (Status bound = target.BeginDraw(); !bound.ok()) return bound;
  SetTargetSizeOverride(target.width(), target.height());
  r->DrawView(*this, target.width(), target.height());
  // Zeros bring back the window's size; otherwise later conversions would keep the target's
  // aspect.
  SetTargetSizeOverride(0, 0);
  target.EndDraw();
  return {};
}

}  // namespace sd
