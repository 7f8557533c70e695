#pragma once
// Scene-wide light and fog: put one on any object of the scene.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sd {

// Owned by its object; the one that went live last applies (a level's own look over the
// scene's, the scene's again once the level is gone), the defaults below without any.
// Fields as content names them: ambientLight (added to every lit surface), fog (on/off),
// fogColor, fogStartDistance, fogEndDistance (linear fog by distance from the camera).
class RenderSettings : public Component {
 public:
  Color ambientLight{0.42f, 0.44f, 0.5f, 1};
  bool fog = false;
  Color fogColor{0.75f, 0.82f, 0.9f, 1};
  float fogStartDistance = 30;
  float fogEndDistance = 120;

  // The settings in force: the live component that went live last, or one holding the defaults.
  static const RenderSettings& Active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sd
