#pragma once
// A light that shines while its object is active and the component enabled.
#include "platform/core/component.h"
#include "platform/core/enum_table.h"
#include "platform/core/math.h"

namespace sd {

SD_ENUM(LightType, int, Directional, Point)

// Owned by its object. Directional: shines along the object's forward from infinitely far;
// the first live one lights the scene (the main light). Point: shines from the object's
// position, fading to nothing at `range`; the eight nearest the camera are used.
// Fields as content names them: lightType ("Directional", "Point"), color, intensity, range.
class Light : public Component {
 public:
  static constexpr int kMaxPointLights = 8;

  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sd
