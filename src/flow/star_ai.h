#pragma once
// The star of the win photo: dances while the runner walks over, then strikes a pose.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sd {
class Animator;
}

// On the star character of an art level, next to its animator.
class StarAi : public sd::Component {
 public:
  sd::Ref<sd::Animator> m_Animator;  // code: the animator on the star's own object
  sd::Vector3 baselEulerAngles;      // code: the local rotation it was made with

  // Faces back along the course (local yaw 180) and dances.
  void PlayDance();
  // Back to the rotation it was made with, and the photo pose.
  void PlayCapture();

  void Awake() override;
};
