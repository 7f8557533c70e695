/*
 * Computes eased progress from linear progress with stateless formulas. Evaluate settles the ends
 * and the shape defaults first, then picks a formula by ease. Many in-out curves are built by
 * InOut from an in shape, and the bounce family is derived from OutBounce by mirroring. The
 * formulas in the switch see t strictly between 0 and 1, so they need not hit the ends exactly.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace sd {
namespace {

float OutBounce(float t) {
  // Four parabolas, each bounce a quarter of the height of the one before.
  constexpr float n = 7.5625f, d = 2.75f;
  // n is d squared, so this first fall reaches 1 just at t = 1 / d.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    // Moves t to the middle of this arc. There the value is 0.75; at either edge the offset 0.5 /
    // d adds 0.25, so neighbouring arcs meet at 1.
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InElastic(float t, float period) {
  // At t = 1 the sine is -1 and the power 1, giving 1. The period is a divisor and must not be 0;
  // Evaluate sees to that.
  return -std::pow(2.0f, 10 * (t - 1)) * std::sin((t - 1 - period / 4) * (2 * kPi) / period);
}

float OutElastic(float t, float period) {
  // At t = 1 a trace of the wobble is left, about 0.0005 with period 0.3, which the pinned end in
  // Evaluate hides.
  return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}

// Whole powers by multiplication: std::pow would dominate the cost of a tween step.
float Power(float x, int n) {
  float r = x;
  for (int i = 1; i < n; ++i) r *= x;
  return r;
}

// The in-out shapes are the in shape on the first half and its mirror on the second.
template <class In>
float InOut(float t, In in) {
  // Both halves meet at 0.5 when in(1) is 1. For a square, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

// The first test is written as a negation so that a not-a-number t also gives 0.
float Evaluate(Ease ease, float t, const EaseShape& shape) {
  // The ends are pinned so that a finished tween sits exactly on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  const float s = shape.backOvershoot;
  const float p = shape.elasticPeriod > 0 ? shape.elasticPeriod : 0.3f;
  auto pow = [t](int n) { return Power(t, n); };
  auto outPow = [t](int n) { return 1 - Power(1 - t, n); };
  auto inOutPow = [t](int n) { return InOut(t, [n](float u) { return Power(u, n); }); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad:
      return pow(2);
    case Ease::OutQuad:
      return outPow(2);
    case Ease::InOutQuad:
      return inOutPow(2);
    case Ease::InCubic:
      return pow(3);
    case Ease::OutCubic:
      return outPow(3);
    case Ease::InOutCubic:
      return inOutPow(3);
    case Ease::InQuart:
      return pow(4);
    case Ease::OutQuart:
      return outPow(4);
    case Ease::InOutQuart:
      return inOutPow(4);
    case Ease::InQuint:
      return pow(5);
    case Ease::OutQuint:
      return outPow(5);
    case Ease::InOutQuint:
      return inOutPow(5);
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return InOut(t, [](float u) { return std::pow(2.0f, 10 * (u - 1)); });
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (1 - t) * (1 - t));
    case Ease::InOutCirc:
      return InOut(t, [](float u) { return 1 - std::sqrt(std::max(0.0f, 1 - u * u)); });
    case Ease::InElastic:
      return InElastic(t, p);
    case Ease::OutElastic:
      return OutElastic(t, p);
    case Ease::InOutElastic:
      // Each half runs at double speed, so the period is stretched: 0.3 becomes 0.45 within a
      // half, or 0.225 of the whole tween.
      return InOut(t, [p](float u) { return InElastic(u, p * 1.5f); });
    case Ease::InBack:
      // Negative while t < s / (s + 1), about 0.63 at the default: that is the pull back.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
      return 1 - (1 - t) * (1 - t) * ((s + 1) * (1 - t) - s);
    case Ease::InOutBack:
      // InOut halves the dip, so the overshoot is enlarged by 1.525 to keep it near 10% at the
      // default.
      return InOut(t, [s](float u) { return u * u * ((s * 1.525f + 1) * u - s * 1.525f); });
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, [](float u) { return 1 - OutBounce(1 - u); });
    case Ease::Flash: {
      // At least one swing: with 0 the cosine would stay at 1 and the curve would never cross its
      // target.
      const int n = std::max(1, shape.flashes);
      const float decay = shape.flashDecay > 0 ? shape.flashDecay : 3.0f;
      // With 2 flashes the cosine is 0 at t = 0.25 and 0.75, the two crossings of the target.
      return 1 - std::pow(1 - t, decay) * std::cos(static_cast<float>(n) * kPi * t);
    }
  }
  // Reached by a value that matches no case, which then plays as linear.
  return t;
}

}  // namespace sd
