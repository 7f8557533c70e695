/*
 * Describes a simple humanoid body as one table of parts and turns it into either live objects or
 * a JSON template. Both forms give each part a joint object with a separate shape object below it,
 * and child parts hang from the joint. The shape's scale therefore never reaches the limbs further
 * down.
 */
#include "platform/anim/character_rig.h"

namespace sd {

namespace {

// Positions are relative to the parent's joint: the head sits at 0.72 + 0.6 = 1.32 above the root.
// A parent must come before its children, because BuildHumanoidRig looks it up among the objects
// already made.
constexpr RigPart kParts[] = {
    {"Torso", nullptr, {0, 0.72f, 0}, {0, 0.27f, 0}, {0.46f, 0.58f, 0.28f}, "cube"},
    {"Head", "Torso", {0, 0.6f, 0}, {0, 0.2f, 0}, {0.4f, 0.4f, 0.4f}, "sphere"},
    {"LeftArm", "Torso", {-0.3f, 0.52f, 0}, {0, -0.14f, 0}, {0.13f, 0.3f, 0.13f}, "cube"},
    {"LeftForearm", "LeftArm", {0, -0.29f, 0}, {0, -0.12f, 0}, {0.11f, 0.26f, 0.11f}, "cube"},
    {"LeftHand", "LeftForearm", {0, -0.26f, 0}, {0, -0.05f, 0}, {0.12f, 0.12f, 0.12f}, "sphere"},
    {"RightArm", "Torso", {0.3f, 0.52f, 0}, {0, -0.14f, 0}, {0.13f, 0.3f, 0.13f}, "cube"},
    {"RightForearm", "RightArm", {0, -0.29f, 0}, {0, -0.12f, 0}, {0.11f, 0.26f, 0.11f}, "cube"},
    {"RightHand", "RightForearm", {0, -0.26f, 0}, {0, -0.05f, 0}, {0.12f, 0.12f, 0.12f}, "sphere"},
    {"LeftLeg", "Torso", {-0.12f, 0, 0}, {0, -0.18f, 0}, {0.17f, 0.36f, 0.17f}, "cube"},
    {"LeftShin", "LeftLeg", {0, -0.36f, 0}, {0, -0.18f, 0.03f}, {0.15f, 0.36f, 0.22f}, "cube"},
    {"RightLeg", "Torso", {0.12f, 0, 0}, {0, -0.18f, 0}, {0.17f, 0.36f, 0.17f}, "cube"},
    {"RightShin", "RightLeg", {0, -0.36f, 0}, {0, -0.18f, 0.03f}, {0.15f, 0.36f, 0.22f}, "cube"},
};

Json Vec(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

Json PartObject(const RigPart& p) {
  Json shape = {{"name", kRigShapeName},
                {"transform", {{"position", Vec(p.shapeCenter)}, {"scale", Vec(p.shapeSize)}}}};
  Json children = Json::array({shape});
  // Recurses through the table by parent name, so a cycle of parents would never end.
  for (const RigPart& c : kParts)
    if (c.parent && std::string(c.parent) == p.name) children.push_back(PartObject(c));
  return {{"name", p.name}, {"transform", {{"position", Vec(p.joint)}}}, {"children", children}};
}

}  // namespace

std::span<const RigPart> HumanoidRigParts() { return kParts; }

GameObject* BuildHumanoidRig(GameObject& root) {
  for (const RigPart& p : kParts) {
    GameObject* parent = p.parent ? root.FindDescendant(p.parent) : &root;
    // Parts that already exist are left as they are, so a second call adds nothing and a partial
    // rig is filled in.
    if (!parent || root.FindDescendant(p.name)) continue;
    GameObject* joint = GameObject::Create(p.name, parent);
    joint->transform().SetLocalPosition(p.joint);
    GameObject* shape = GameObject::Create(kRigShapeName, joint);
    shape->transform().SetLocalPosition(p.shapeCenter);
    shape->transform().SetLocalScale(p.shapeSize);
  }
  return root.FindDescendant("Torso");
}

Json HumanoidRigTemplate(const std::string& rootName) {
  // Starts from the first entry, so that must be the torso, and only parts that descend from it
  // get into the template.
  return {{"name", rootName}, {"children", Json::array({PartObject(kParts[0])})}};
}

}  // namespace sd
