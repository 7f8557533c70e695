#pragma once
// Easing curves: progress in [0, 1] to eased progress; 0 maps to 0 and 1 to 1 exactly.
#include "platform/core/enum_table.h"

namespace sd {

// Written by name in content ("OutQuad").
SD_ENUM(Ease, int, Linear = 0, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
        InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc,
        InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce,
        Flash)

// What a tween uses when it names no ease.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The tunable parts of the curves that have any; the defaults suit most uses.
struct EaseShape {
  float backOvershoot = 1.70158f;  // Back: how far it pulls past its ends (10% at the default)
  float elasticPeriod = 0.3f;      // Elastic: length of one wobble, in units of the whole tween
  // Flash: 1 - (1 - t)^flashDecay * cos(flashes * pi * t). It crosses its target `flashes`
  // times, the first after 1 / (2 * flashes) of the way, each swing smaller than the last
  // (the defaults overshoot by 12.5% at mid-way), and ends exactly on it.
  int flashes = 2;
  float flashDecay = 3.0f;
};

// Eased progress of `t`; t is clamped to [0, 1]. Back, Elastic and Flash leave [0, 1] in between.
float Evaluate(Ease ease, float t, const EaseShape& shape = {});

}  // namespace sd
