#pragma once
// Keeps a marker of the user interface over a point on the runner, by projecting the
// point to the screen after every frame's updates.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

class MasicoFollow : public sd::Component {
 public:
  sd::Ref<sd::RectTransform> m_masico;  // the marker; set by the marker screen
  sd::Ref<sd::Camera> m_FocusCamera;    // projects the point; set in the scene

  // Puts the marker on the screen point (x, y, 0) where m_FocusCamera sees `world`;
  // nothing without a marker or a camera.
  void Place(sd::Vector3 world);
  // Follows the runner's marker point, whether or not the marker shows.
  void LateUpdate() override;
};
