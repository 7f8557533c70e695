// The humanoid rig, its template, its clips and the sample controller playing on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "anim_fixture.h"
#include "platform/anim/character_rig.h"
#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

using namespace sd;

namespace {

// Walks both trees together, comparing children by index, so a different child order fails as
// well. The trace carries the path, which tells where in the tree a mismatch lies.
void ExpectSameTree(const GameObject& a, const GameObject& b, const std::string& path) {
  SCOPED_TRACE(path);
  EXPECT_EQ(a.name(), b.name());
  EXPECT_LT((a.transform().localPosition() - b.transform().localPosition()).magnitude(), 1e-5f);
  EXPECT_LT((a.transform().localScale() - b.transform().localScale()).magnitude(), 1e-5f);
  // An ASSERT, because the loop indexes b by a's count: it leaves this call before reading a child
  // that b lacks.
  ASSERT_EQ(a.childCount(), b.childCount());
  for (size_t i = 0; i < a.childCount(); ++i)
    ExpectSameTree(*a.GetChild(i), *b.GetChild(i), path + "/" + a.GetChild(i)->name());
}

TEST(HumanoidRig, BuildsTwelveJointsEachWithAShape) {
  Engine engine(animtest::Options());
  GameObject* root = GameObject::Create("Hero");
  GameObject* torso = BuildHumanoidRig(*root);
  ASSERT_TRUE(torso);
  EXPECT_EQ(torso->parent(), root);
  EXPECT_EQ(HumanoidRigParts().size(), 12u);
  for (const RigPart& p : HumanoidRigParts()) {
    SCOPED_TRACE(p.name);
    GameObject* part = root->FindDescendant(p.name);
    ASSERT_TRUE(part);
    // A null parent marks the part that hangs directly on the root, here named Hero.
    EXPECT_EQ(part->parent()->name(), p.parent ? p.parent : "Hero");
    EXPECT_EQ(part->transform().localPosition(), p.joint);
    GameObject* shape = part->FindChild(kRigShapeName);
    ASSERT_TRUE(shape);
    // The size sits on the shape child and not on the joint, as a scaled joint would also scale
    // and shift every joint below it.
    EXPECT_EQ(shape->transform().localScale(), p.shapeSize);
  }
  // Hands hang below the shoulders, feet reach the ground.
  EXPECT_LT(root->FindDescendant("LeftHand")->transform().position().y, 0.8f);
  EXPECT_NEAR(root->FindDescendant("LeftShin")->transform().position().y - 0.36f, 0, 1e-5);
  EXPECT_LT(root->FindDescendant("LeftArm")->transform().position().x, 0);  // left is -x
  BuildHumanoidRig(*root);                                                  // again: nothing doubles
  // Building on a root that already has the rig leaves one torso.
  EXPECT_EQ(root->childCount(), 1u);
}

// The rig exists twice, as code and as a JSON file. Whoever changes a joint or shape in one has to
// change the other, or this comparison fails.
TEST(HumanoidRig, TemplateFileIsTheBuiltRig) {
  LoadResult file =
      ContentLoader::LoadTemplateFile(std::string(STARDASH_CONTENT_DIR) + "/resources/Rigs/Humanoid.json");
  ASSERT_TRUE(file.ok()) << file.message();
  LoadResult built = ContentLoader::BuildTemplate(HumanoidRigTemplate(), "built");
  ASSERT_TRUE(built.ok()) << built.message();
  ExpectSameTree(*file.roots[0], *built.roots[0], "Humanoid");
}

// Every shipped humanoid clip animates rig parts only, and moves them (the idle the least).
TEST(HumanoidRig, ClipsAnimateItsPartsVisibly) {
  Resources::SetContentRoot(STARDASH_CONTENT_DIR);
  std::set<std::string> parts;
  for (const RigPart& p : HumanoidRigParts()) parts.insert(p.name);
  int clips = 0;
  // Reads the folder itself, so a new clip file is checked without an edit here.
  for (auto& entry : std::filesystem::directory_iterator(std::string(STARDASH_CONTENT_DIR) + "/anim/Humanoid")) {
    std::string name = entry.path().filename().string();
    // Cuts at the first dot, which drops an extension of several parts whole: a file starting with
    // "Idle." becomes "Humanoid/Idle".
    name = "Humanoid/" + name.substr(0, name.find('.'));
    SCOPED_TRACE(name);
    auto loaded = AnimAssets::LoadClip(name);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const std::shared_ptr<const AnimClip>& clip = loaded.value;
    ++clips;
    float widest = 0;
    for (const AnimCurve& c : clip->curves) {
      EXPECT_TRUE(parts.count(c.bone)) << c.bone;
      // Other curves have had their part name checked above but do not count as turning.
      if (c.property != AnimProperty::Rotation) continue;
      // 21 even samples with both ends included; a 2 s clip is read every 0.1 s.
      for (int i = 0; i <= 20; ++i) {
        AnimValue v = c.Sample(clip->length * i / 20);
        // A sampled rotation is a quaternion, and its angle to identity is the size of the turn in
        // degrees about whatever axis.
        widest = std::max(widest, Quaternion::Angle({v.x, v.y, v.z, v.w}, Quaternion::identity()));
      }
    }
    // The widest turn over all parts counts, so one part that moves far enough is sufficient.
    EXPECT_GT(widest, name == "Humanoid/Idle" ? 5.0f : 25.0f) << "no part turns far enough to read on screen";
  }
  // Also guards against an empty folder, where the loop would pass without checking anything.
  EXPECT_GE(clips, 7);  // idle, walk, run, dance, fall, jump, hit, pose
}

// The engine is declared first, so it is built before the objects made in the constructor and
// destroyed after the other members.
struct SampleScene {
  Engine engine{animtest::Options()};
  GameObject* hero = nullptr;
  Animator* anim = nullptr;
  SampleScene() {
    engine.AddSystem(std::make_unique<AnimSystem>(&engine.world()));
    hero = GameObject::Create("Hero");
    // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor. The rig comes before the animator so that the parts its clips name exist by the
    // first step.
    EXPECT_TRUE(Resources::Instantiate("Rigs/Humanoid", hero));
    anim = hero->AddComponent<Animator>();
    anim->SetController("Sample");
  }
  void Run(float seconds) {
    // The added 0.5 rounds to the nearest step, so 0.3 s is 12 steps even if the product falls
    // just below 12.
    for (int i = 0; i < static_cast<int>(seconds * 40 + 0.5f); ++i) engine.Step(0.025f);
  }
  float PitchOf(const char* part) {
    Vector3 e = hero->FindDescendant(part)->transform().localEulerAngles();
    // Maps angles above 180 to negative ones, so a swing to either side of zero can be compared by
    // sign: 330 becomes -30.
    return e.x > 180 ? e.x - 360 : e.x;
  }
};

TEST(SampleController, DrivesTheHumanoidThroughItsStates) {
  // Stands before the scene, so the check at the end also covers loading the rig and the
  // controller.
  LogCapture log;
  SampleScene s;
  s.Run(0.5f);
  EXPECT_TRUE(s.anim->IsCurrentState("Idle"));
  s.anim->SetBool("Moving", true);
  s.Run(0.5f);
  EXPECT_TRUE(s.anim->IsCurrentState("Walk"));
  s.anim->SetFloat("Speed", 1);
  s.Run(0.3f);
  ASSERT_TRUE(s.anim->IsCurrentState("Run"));
  // Running: the legs swing against each other.
  s.anim->Play("Run");
  // The jump restarts Run from its beginning, so 0.15 s is a fixed point of the stride, no matter
  // how long the change from Walk took.
  s.Run(0.15f);
  EXPECT_LT(s.PitchOf("LeftLeg"), -30);
  EXPECT_GT(s.PitchOf("RightLeg"), 10);
  // Moving and Speed keep their values through the hit, and the return to Run relies on that.
  s.anim->SetTrigger("Hit");
  s.Run(0.1f);
  EXPECT_TRUE(s.anim->IsCurrentState("Hit"));
  s.Run(1.0f);  // the hit ends, and still moving at speed 1 it runs again
  EXPECT_TRUE(s.anim->IsCurrentState("Run"));
  s.anim->SetTrigger("Dance");
  s.Run(0.5f);
  EXPECT_TRUE(s.anim->IsCurrentState("Dance"));
  // Pose names both an integer parameter and a state; here the parameter leads into the state.
  s.anim->SetInteger("Pose", 1);
  s.Run(0.5f);
  EXPECT_TRUE(s.anim->IsCurrentState("Pose"));
  EXPECT_GT(s.hero->FindDescendant("RightHand")->transform().position().y, 1.6f);  // the arm is up
  s.anim->speed = 0;                                                               // the photo: the pose holds
  Vector3 hand = s.hero->FindDescendant("RightHand")->transform().position();
  s.Run(1.0f);
  // Exact equality is meant: with the time held, a second of further steps must not shift the hand
  // at all.
  EXPECT_EQ(s.hero->FindDescendant("RightHand")->transform().position(), hand);
  EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
}

}  // namespace
