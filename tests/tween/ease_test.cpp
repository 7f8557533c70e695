// Ease curves: pinned ends, known values, in-out symmetry and the flash count.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace sd;

namespace {

// These tests pin down the ease curves by calling Evaluate directly, with no engine or tween
// involved. Two of them walk the Ease enum by number, so kEaseCount relies on Flash being the last
// enumerator and on the values running from 0 without gaps. The others check hand-computed
// samples, symmetry relations between curves, and the two tunable fields of EaseShape.
constexpr int kEaseCount = static_cast<int>(Ease::Flash) + 1;

TEST(Ease, EveryEaseStartsAtExactly0AndEndsAtExactly1) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EnumName(e)));
    // The ends are compared exactly, not with a tolerance, because a tween that finishes must land
    // on its target value without a rounding residue.
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);  // progress outside [0, 1] is clamped
    EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
  }
}

struct Sample {
  Ease ease;
  float t, expected;
};

// Values worked out by hand from the curves' formulas.
const Sample kSamples[] = {
    {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},  {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::InCirc, 0.5f, 0.1339746f},    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 0.2f, 0.3025f},    {Ease::Flash, 0.5f, 1.125f},
    {Ease::Flash, 0.25f, 1.0f},           {Ease::Flash, 0.75f, 1.0f},
};

// The tolerance of 1e-5 covers float rounding in the sines, roots and powers. As a worked row,
// InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125.
TEST(Ease, ValuesAtSamplePoints) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(std::string(EnumName(s.ease)) + " at " + std::to_string(s.t));
    EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 1e-5f);
  }
}

TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart, Ease::InOutQuint,
                        Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack,  Ease::InOutBounce};
  for (Ease e : inOut) {
    SCOPED_TRACE(std::string(EnumName(e)));
    EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-6f);
    // Each early point is compared with its mirror about (0.5, 0.5): InOutQuad gives 0.02 at 0.1,
    // so it must give 0.98 at 0.9.
    for (float t : {0.1f, 0.2f, 0.35f, 0.45f}) EXPECT_NEAR(Evaluate(e, 1 - t), 1 - Evaluate(e, t), 1e-5f) << t;
  }
}

TEST(Ease, InAndOutAreMirrorImages) {
  // An out curve is its in curve turned by half a turn. For the quad pair at 0.3, out gives 0.51,
  // and 1 minus in at 0.7 is 1 - 0.49, also 0.51.
  const std::pair<Ease, Ease> pairs[] = {{Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
                                         {Ease::InSine, Ease::OutSine},     {Ease::InExpo, Ease::OutExpo},
                                         {Ease::InCirc, Ease::OutCirc},     {Ease::InBack, Ease::OutBack},
                                         {Ease::InBounce, Ease::OutBounce}, {Ease::InElastic, Ease::OutElastic}};
  for (auto [in, out] : pairs)
    for (float t : {0.1f, 0.3f, 0.6f, 0.9f})
      EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5f) << EnumName(in) << " at " << t;
}

TEST(Ease, FlashCrossesItsTargetTheGivenNumberOfTimes) {
  for (int flashes : {1, 2, 3, 5}) {
    EaseShape shape;
    shape.flashes = flashes;
    int crossings = 0;
    // The curve starts at 0, so this first difference is -1 and the count begins below the target.
    float before = Evaluate(Ease::Flash, 0, shape) - 1;
    // Stops at 0.95: past the last crossing, and before the swing drowns in float rounding.
    for (int i = 1; i < 1900; ++i) {
      const float now = Evaluate(Ease::Flash, i / 2000.0f, shape) - 1;
      // A value exactly on the target counts as not below it, so touching 1 on the way up is one
      // crossing and not two.
      if ((before < 0) != (now < 0)) ++crossings;
      before = now;
    }
    EXPECT_EQ(crossings, flashes);
    EXPECT_EQ(Evaluate(Ease::Flash, 1, shape), 1.0f);
  }
}

TEST(Ease, BackOvershootIsTunable) {
  EaseShape none;
  none.backOvershoot = 0;
  // Without overshoot the value is 0.5 cubed, 0.125, while the default shape gives about -0.0877
  // at the same point.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, none), 0.125f, 1e-6f);  // no pull-back: a cubic
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);                   // the default pulls back
}

TEST(Ease, NamesAreReadFromContent) {
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = static_cast<Ease>(i);
    // The name must lead back to the same number, so two eases sharing a name would fail here. The
    // ASSERT below guards the dereference of the optional.
    auto back = EnumTableOf<Ease>().ValueOf(EnumName(e));
    ASSERT_TRUE(back.has_value()) << i;
    EXPECT_EQ(*back, i);
  }
  // A longer word that merely begins with the letters of a real name must not match.
  EXPECT_FALSE(EnumTableOf<Ease>().ValueOf("OutQuadratic").has_value());
}

}  // namespace
