#include "ui/masico_follow.h"

#include "flow/level_calls.h"
#include "platform/core/reflection.h"

SD_COMPONENT(MasicoFollow) {
  t.Field("m_masico", &MasicoFollow::m_masico);
  t.Field("m_FocusCamera", &MasicoFollow::m_FocusCamera);
}

void MasicoFollow::Place(sd::Vector3 world) {
  sd::RectTransform* marker = m_masico.get();
  sd::Camera* camera = m_FocusCamera.get();
  if (!marker || !camera) return;
  // The depth is dropped: a screen point of (540, 960, 12) places the marker at (540, 960, 0).
  sd::Vector3 screen = camera->WorldToScreenPoint(world);
  // Elements below a canvas sit in screen pixels, so the world position is the screen point.
  marker->transform().SetPosition({screen.x, screen.y, 0});
}

void MasicoFollow::LateUpdate() {
  LevelCalls* level = LevelCalls::Current();
  sd::GameObject* point = level ? level->RunnerMarkerPoint() : nullptr;
  if (point) Place(point->transform().position());
}
