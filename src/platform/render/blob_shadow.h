#pragma once
// A soft dark disc on the ground under a character: the cheap shadow of a mobile game.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sd {

// Owned by its object; drawn while live. The disc lies flat at the object's x and z. Its
// height is the object's own plus `heightOffset`, or, with `useGroundHeight`, the fixed
// `groundHeight` (then it stays on the ground during a jump and fades as the object rises,
// gone at `fadeHeight` above it).
// Fields as content names them: radius, opacity, heightOffset, useGroundHeight,
// groundHeight, fadeHeight.
class BlobShadow : public Component {
 public:
  float radius = 0.5f;
  float opacity = 0.5f;
  float heightOffset = 0.02f;
  bool useGroundHeight = false;
  float groundHeight = 0;
  float fadeHeight = 3;

  // Where the disc lies and how dark it is this frame.
  Vector3 ShadowCenter() const;
  float ShadowOpacity() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sd
