#pragma once
// The character rig: a humanoid made of primitive parts that clips animate by name.
// Every part is a joint object (the one clips move) with a child "Shape" that carries the
// part's visual (position and scale of a primitive; renderers attach to it).
//
//   Torso (pelvis joint)
//   ├ Head
//   ├ LeftArm  ─ LeftForearm  ─ LeftHand        (left is -x; the rig faces +z)
//   ├ RightArm ─ RightForearm ─ RightHand
//   ├ LeftLeg  ─ LeftShin
//   └ RightLeg ─ RightShin
#include <span>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace sd {

struct RigPart {
  const char* name;
  const char* parent;     // nullptr: directly below the rig root
  Vector3 joint;          // local position of the joint in its parent
  Vector3 shapeCenter;    // the visual's centre, local to the joint
  Vector3 shapeSize;      // box size, or the sphere's diameter on every axis
  const char* primitive;  // "cube" or "sphere"
};

// The humanoid's twelve parts, every parent before its children. Standing height 1.72,
// feet at y 0 of the rig root.
std::span<const RigPart> HumanoidRigParts();

// Name of the visual child of every part.
inline constexpr const char* kRigShapeName = "Shape";

// Builds the parts below `root` (which must live in a world), in the rest pose; returns
// the Torso. Parts that already exist are left alone.
GameObject* BuildHumanoidRig(GameObject& root);

// The same rig as an object template document named `rootName` (content/resources/Rigs/
// Humanoid.json is this document).
Json HumanoidRigTemplate(const std::string& rootName = "Humanoid");

}  // namespace sd
