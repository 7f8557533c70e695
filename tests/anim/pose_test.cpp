// The pose written onto the rig: curve sampling, cross-fades, the rest pose, layers and
// binding to parts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "anim_fixture.h"
#include "platform/anim/anim_assets.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"

using namespace sd;
using animtest::AnimScene;
using animtest::Clip;
using animtest::OneLayer;

namespace {

// Builds one curve in the form the clip files use. The part may be a plain name or a path such as
// "Body/Arm", and interpolation is linear unless a case asks for something else.
Json Curve(const char* bone, const char* property, Json keys, const char* interp = "linear") {
  return {{"bone", bone}, {"property", property}, {"interp", interp}, {"keys", std::move(keys)}};
}
// A state that plays one inline clip and has no transitions, so it stays current until a test
// calls Play. It loops by default, which lets a test run longer than the clip.
Json Holding(const char* name, Json curves, float length = 1.0f, bool loop = true) {
  return {{"name", name}, {"clip", Clip(length, loop, std::move(curves))}};
}

// Holds a curve for Arm, a clip time in seconds and the expected result. Which of the two vectors
// is compared depends on the curve's property; the other is left at zero.
struct SampleCase {
  const char* name;
  Json curve;
  float at;
  Vector3 position;  // expected local position of Arm, or
  Vector3 euler;     // expected rotation, when the curve is a rotation
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class CurveSampling : public ::testing::TestWithParam<SampleCase> {};

// Samples one curve through the whole animator: the pose is read back from Arm's transform and not
// from the curve itself.
TEST_P(CurveSampling, WritesTheValueAtTheClipTime) {
  const SampleCase& c = GetParam();
  // The clip lasts 2 seconds and does not loop, so a time past a curve's last key at 1 second
  // still lies inside the clip and can show that the last value is held.
  AnimScene s(OneLayer(Json::array(), Json::array({Holding("A", Json::array({c.curve}), 2.0f, false)})));
  // Play takes the start as a share of the clip's length, so a time in seconds is divided by the 2
  // seconds: 0.5 s becomes 0.25.
  s.anim->Play("A", 0, c.at / 2.0f);
  // A frame of zero length writes the pose without moving the clip on, so the sample is taken at
  // exactly the requested time.
  s.Frame(0);
  const Transform& t = s.arm->transform();
  if (c.curve["property"] == "rotation") {
    // Rotations are compared by the angle between them, in degrees, because different Euler angles
    // can describe the same rotation: 350 and -10 about one axis are equal.
    EXPECT_LT(Quaternion::Angle(t.localRotation(), Quaternion::Euler(c.euler)), 0.05f)
        << t.localEulerAngles().x << " " << t.localEulerAngles().y << " " << t.localEulerAngles().z;
  } else {
    EXPECT_NEAR(t.localPosition().x, c.position.x, 1e-4);
    EXPECT_NEAR(t.localPosition().y, c.position.y, 1e-4);
    EXPECT_NEAR(t.localPosition().z, c.position.z, 1e-4);
  }
}

const Json kLine = {{0, {0, 0, 0}}, {1, {2, 4, 0}}};
// The smooth row expects the easing 3u² - 2u³: at u = 0.25 that is 0.1875 - 0.03125 = 0.15625, so
// x is 0.3125 and y is 0.625. In the row with three keys, 1.5 s is halfway from the second key to
// the third, which gives y = 1.5 while x stays 1. The step row at 0.9 s still shows the key at 0.
const SampleCase kSampleCases[] = {
    {"linear_halfway", Curve("Arm", "position", kLine), 0.5f, {1, 2, 0}, {}},
    {"linear_quarter", Curve("Arm", "position", kLine), 0.25f, {0.5f, 1, 0}, {}},
    {"smooth_eases", Curve("Arm", "position", kLine, "smooth"), 0.25f, {2 * 0.15625f, 4 * 0.15625f, 0}, {}},
    {"step_holds_the_key", Curve("Arm", "position", kLine, "step"), 0.9f, {0, 0, 0}, {}},
    {"after_the_last_key", Curve("Arm", "position", kLine), 1.5f, {2, 4, 0}, {}},
    {"three_keys", Curve("Arm", "position", {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {1, 3, 0}}}), 1.5f, {1, 1.5f, 0}, {}},
    {"rotation_halfway", Curve("Arm", "rotation", {{0, {0, 0, 0}}, {1, {0, 90, 0}}}), 0.5f, {}, {0, 45, 0}},
    // Through quaternions: 350 -> 10 degrees goes the short way, by 0 at the middle.
    {"rotation_short_way", Curve("Arm", "rotation", {{0, {0, 350, 0}}, {1, {0, 10, 0}}}), 0.5f, {}, {0, 0, 0}},
    {"rotation_two_axes", Curve("Arm", "rotation", {{0, {30, 0, 0}}, {1, {30, 0, 0}}}), 0.7f, {}, {30, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Table, CurveSampling, ::testing::ValuesIn(kSampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pose, ScaleCurvesAndLoopingWrap) {
  AnimScene s(
      OneLayer(Json::array(),
               Json::array({Holding("A", Json::array({Curve("Body", "scale", {{0, {1, 1, 1}}, {1, {3, 3, 3}}})}))})));
  s.Run(1.25f, 40);  // a second loop, a quarter in
  // 1.25 s into a looping clip of 1 s is 0.25 s into its curve, so the scale is 1 + 2 * 0.25 =
  // 1.5. Without the wrap it would stand at the last key, 3.
  EXPECT_NEAR(s.body->transform().localScale().x, 1.5f, 1e-3);
}

// The parameter is the frame rate. The same fade is played at each rate, and the poses at the
// checked times have to agree.
class CrossFade : public ::testing::TestWithParam<int> {};

TEST_P(CrossFade, BlendsByTheElapsedShare) {
  const int fps = GetParam();
  AnimScene s(OneLayer(
      Json::array({{{"name", "Go"}, {"type", "trigger"}}}),
      Json::array({{{"name", "A"},
                    {"clip", Clip(1, true, Json::array({Curve("Arm", "position", {{0, {0, 0, 0}}, {1, {0, 0, 0}}})}))},
                    {"transitions",
                     {{{"to", "B"}, {"duration", 0.4}, {"conditions", {{{"parameter", "Go"}, {"mode", "if"}}}}}}}},
                   Holding("B", {Curve("Arm", "position", {{0, {1, 0, 0}}, {1, {1, 0, 0}}}),
                                 Curve("Arm", "rotation", {{0, {0, 90, 0}}, {1, {0, 90, 0}}})})})));
  // Set before the first frame, so that frame already takes the transition and starts the fade.
  // The times below are counted from there.
  s.anim->SetTrigger("Go");
  s.Frame(1.0f / fps);  // the fade starts at weight 0
  EXPECT_NEAR(s.arm->transform().localPosition().x, 0, 1e-4);
  // Half of the 0.4 s fade. A holds x = 0 and B holds x = 1, so the weight 0.5 can be read
  // directly off the arm.
  s.Run(0.2f, fps);
  EXPECT_NEAR(s.arm->transform().localPosition().x, 0.5f, 1e-3);
  // A has no rotation curve: it holds the rest rotation, so the blend turns halfway.
  EXPECT_LT(Quaternion::Angle(s.arm->transform().localRotation(), Quaternion::Euler(0, 45, 0)), 0.1f);
  // The other half brings the fade to its full 0.4 s, after which the arm shows B alone.
  s.Run(0.2f, fps);
  EXPECT_NEAR(s.arm->transform().localPosition().x, 1, 1e-4);
}

// At these rates 0.2 s is a whole number of frames (4, 8 and 12), so each check falls on the same
// point of the fade.
INSTANTIATE_TEST_SUITE_P(Fps, CrossFade, ::testing::Values(20, 40, 60));

// Each of the two states animates a different part. That shows what happens to a part which some
// clip of the controller moves but the current one does not.
TEST(Pose, PartsTheClipDoesNotAnimateHoldTheirRestPose) {
  AnimScene s(
      OneLayer(Json::array(),
               Json::array({Holding("A", Json::array({Curve("Body", "position", {{0, {5, 5, 5}}, {1, {5, 5, 5}}})})),
                            Holding("B", Json::array({Curve("Arm", "position", {{0, {7, 0, 0}}, {1, {7, 0, 0}}})}))})));
  // Added below the animator without any curve naming it, to tell parts the controller knows from
  // ones it does not.
  GameObject* other = GameObject::Create("Other", s.actor);
  s.Frame(0.025f);
  EXPECT_EQ(s.body->transform().localPosition(), Vector3(5, 5, 5));
  EXPECT_EQ(s.arm->transform().localPosition(), Vector3(0.5f, 0, 0));  // rest
  s.anim->Play("B");
  // Both objects are moved by hand between two frames. If the animator wrote to them, the next
  // frame would undo these positions.
  other->transform().SetLocalPosition({9, 9, 9});
  s.actor->transform().SetLocalPosition({3, 0, 0});
  s.Frame(0.025f);
  EXPECT_EQ(s.body->transform().localPosition(), Vector3(0, 1, 0));  // back to rest
  // Exact comparison is possible because a single state at full weight plays and nothing is
  // blended.
  EXPECT_EQ(s.arm->transform().localPosition(), Vector3(7, 0, 0));
  // Parts no clip animates, and the animator's own object, are never written.
  EXPECT_EQ(other->transform().localPosition(), Vector3(9, 9, 9));
  EXPECT_EQ(s.actor->transform().localPosition(), Vector3(3, 0, 0));
}

// The base layer holds the arm at y = 0 and the body at y = 2; the upper one has a curve only for
// the arm, at y = 4. The overlay's weight in the file is the parameter.
Json TwoLayers(float overlayWeight) {
  Json base = {{"name", "Base"},
               {"states", Json::array({Holding("A", {Curve("Arm", "position", {{0, {0, 0, 0}}, {1, {0, 0, 0}}}),
                                                     Curve("Body", "position", {{0, {0, 2, 0}}, {1, {0, 2, 0}}})})})}};
  Json overlay = {
      {"name", "Wave"},
      {"weight", overlayWeight},
      {"states",
       Json::array({Holding("Up", Json::array({Curve("Arm", "position", {{0, {0, 4, 0}}, {1, {0, 4, 0}}})}))})}};
  return {{"layers", {base, overlay}}};
}

TEST(Layers, UpperLayerOverridesItsChannelsByWeight) {
  AnimScene s(TwoLayers(0.5f));
  s.Frame(0.025f);
  // Halfway from the base layer's 0 to the overlay's 4.
  EXPECT_NEAR(s.arm->transform().localPosition().y, 2, 1e-4);
  EXPECT_NEAR(s.body->transform().localPosition().y, 2, 1e-4);  // not animated above: the base layer's
  // Weights can be changed while playing and take effect with the next frame: at 1 the overlay's
  // value replaces the base layer's completely.
  s.anim->SetLayerWeight(1, 1);
  s.Frame(0.025f);
  EXPECT_NEAR(s.arm->transform().localPosition().y, 4, 1e-4);
  s.anim->SetLayerWeight(1, 0);
  s.anim->SetLayerWeight(0, 0);  // the first layer always counts fully
  s.Frame(0.025f);
  EXPECT_NEAR(s.arm->transform().localPosition().y, 0, 1e-4);
  EXPECT_EQ(s.anim->layerCount(), 2);
  // The upper layer keeps its own current state even while its weight is 0.
  EXPECT_TRUE(s.anim->IsCurrentState("Up", 1));
}

TEST(Binding, MissingPartsAreReportedOnceAndTheRestPlays) {
  // The capture has to exist before the scene does, so that an error logged while the parts are
  // first bound is caught too.
  LogCapture log;
  AnimScene s(OneLayer(Json::array(),
                       Json::array({Holding("A", {Curve("Tail", "position", {{0, {1, 0, 0}}, {1, {1, 0, 0}}}),
                                                  Curve("Wing", "rotation", {{0, {0, 0, 0}}, {1, {0, 0, 0}}}),
                                                  Curve("Body/Arm", "position", {{0, {2, 0, 0}}, {1, {2, 0, 0}}})})})));
  s.Run(0.5f, 40);
  EXPECT_EQ(s.arm->transform().localPosition(), Vector3(2, 0, 0));  // a path below the animator
  // 0.5 s at 40 frames a second is 20 frames, and two parts are missing, but a single line is
  // allowed that names both of them.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.Contains("\"Tail\", \"Wing\"")) << log.errors()[0];
}

TEST(Binding, RebindFindsANewModelAndKeepsKnownRestPoses) {
  AnimScene s(OneLayer(
      Json::array(),
      Json::array({Holding("A", Json::array({Curve("Arm", "position", {{0, {2, 0, 0}}, {1, {2, 0, 0}}})})),
                   Holding("B", Json::array({Curve("Body", "position", {{0, {0, 9, 0}}, {1, {0, 9, 0}}})}))})));
  // B moves Body to y = 9, away from its rest at y = 1. That difference shows later whether
  // binding anew mistakes the current pose for the rest pose.
  s.anim->Play("B");
  s.Run(0.5f, 40);
  // The model is replaced while Body stands in B's pose: the old arm goes, a new one stands elsewhere.
  DestroyImmediate(s.arm);
  // The new part has the old one's name and parent, so the same curve can find it, but it stands
  // at another position. From here on the local `arm` is used, because `s.arm` points to a
  // destroyed object.
  GameObject* arm = GameObject::Create("Arm", s.body);
  arm->transform().SetLocalPosition({0, 0, 3});
  s.Frame(0.025f);  // the old part is gone: nothing to write, no crash
  // Binds the curves to the objects that are there now. Body keeps the rest pose recorded at the
  // first binding, while the new arm's current position is taken as its rest.
  s.anim->Rebind();
  s.anim->Play("A");
  s.Frame(0.025f);
  EXPECT_EQ(arm->transform().localPosition(), Vector3(2, 0, 0));
  EXPECT_EQ(s.body->transform().localPosition(), Vector3(0, 1, 0));  // the rest seen first, not B's pose
  s.anim->Play("B");
  s.Frame(0.025f);
  EXPECT_EQ(arm->transform().localPosition(), Vector3(0, 0, 3));  // the new part's own rest
}

}  // namespace

// A curve prepared at load blends its rotation keys with the same bits as one that works
// every blend out afresh: every shipped clip, and keys on opposite sides of the sphere or
// too close for an arc, which content never has.
TEST(Pose, PreparedRotationCurvesGiveTheSameBits) {
  // Copies only the curve's source data into a fresh one and does not prepare it, then samples
  // both at the same times. The fatal check leaves this lambda and not the test, so the remaining
  // curves are still compared.
  auto same = [](const AnimCurve& prepared, float length) {
    AnimCurve plain;
    plain.property = prepared.property;
    plain.interp = prepared.interp;
    plain.times = prepared.times;
    plain.values = prepared.values;
    // 998 samples, both ends included. Since 997 is prime, no sample in between falls on a simple
    // fraction of the length such as a half or a tenth.
    for (int i = 0; i <= 997; ++i) {
      const float t = length * static_cast<float>(i) / 997;
      const AnimValue a = prepared.Sample(t), b = plain.Sample(t);
      // Compares the bytes, because == would accept 0 and -0 as equal and so hide a difference in
      // the bits.
      ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << prepared.bone << " at " << t;
    }
  };
  Resources::SetContentRoot(STARDASH_CONTENT_DIR);
  int rotations = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(std::string(STARDASH_CONTENT_DIR) + "/anim")) {
    const std::string file = entry.path().string();
    // The folder also holds controllers, and the walk returns directories as well; only files with
    // the clip ending go on.
    if (!file.ends_with(".clip.json")) continue;
    // Turns a file path back into the name the loader takes: anim/Humanoid/Run.clip.json becomes
    // "Humanoid/Run".
    std::string name = std::filesystem::relative(entry.path(), std::string(STARDASH_CONTENT_DIR) + "/anim").string();
    name = name.substr(0, name.size() - std::string(".clip.json").size());
    // Adds the clip's name to every failure in this round of the loop, including those raised
    // inside the comparison lambda.
    SCOPED_TRACE(name);
    auto loaded = AnimAssets::LoadClip(name);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    for (const AnimCurve& c : loaded.value->curves) {
      rotations += c.property == AnimProperty::Rotation;
      same(c, loaded.value->length);
    }
  }
  // Guards against an empty pass: if the walk found no clips or no rotation curves, the
  // comparisons above would succeed without having tested any prepared rotation.
  EXPECT_GT(rotations, 100);

  const Quaternion q = Quaternion::Euler(10, 70, 0);
  // A quaternion and its negative describe the same rotation from opposite sides of the sphere.
  // The nudged key differs from `turned` by 0.0001 in one component, so the arc between the two is
  // almost nothing.
  const AnimValue turned(q.x, q.y, q.z, q.w), flipped = -turned, nudged(q.x, q.y, q.z + 1e-4f, q.w);
  // Step interpolation is left out because it holds a key and blends nothing.
  for (AnimInterp interp : {AnimInterp::Linear, AnimInterp::Smooth}) {
    AnimCurve c;
    c.property = AnimProperty::Rotation;
    c.interp = interp;
    c.times = {0, 0.5f, 1, 1.5f};
    // Each neighbouring pair is a case of its own: from the identity to the flipped key, from
    // there to its exact opposite, and then to a key that is nearly the same.
    c.values = {AnimValue(0, 0, 0, 1), flipped, turned, nudged};
    // Has to come after the property, the interpolation, the times and the values are set, since
    // it takes no arguments and can work only from what the curve holds.
    c.Prepare();
    same(c, 1.5f);
  }
}
