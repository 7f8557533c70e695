#pragma once
// A level's sky: while the level lives, the game camera clears to the level's own colour, so
// that the sky meets the level's fog at the horizon. The previous colour comes back with
// the level's end.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sd {
class Camera;
}

// On a level's root or any object of it. Without a level manager or a camera it does nothing.
class LevelSky : public sd::Component {
 public:
  sd::Color skyColor{0.62f, 0.78f, 0.95f, 1};

  void OnEnable() override;
  void OnDisable() override;

 private:
  sd::Ref<sd::Camera> m_camera;  // the camera this sky was put on
  sd::Color m_before;            // its colour before
};
