/*
 * Turns a skill and a seed into one run's habits, and plays steering decisions back late.
 * DrawSkill changes only the fields its skill needs, so the others keep SkillModel's defaults.
 * DelayLine is a ring: Reset plants an entry dated far in the past, so Read finds an answer before
 * any written decision is old enough.
 */
#include "bot/bot_skill.h"

#include <algorithm>

bool ParseBotSkill(std::string_view name, BotSkill& out) {
  if (name == "good") return out = BotSkill::Good, true;
  if (name == "weak") return out = BotSkill::Weak, true;
  if (name == "newcomer") return out = BotSkill::Newcomer, true;
  return false;
}

uint64_t BotRandom::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float BotRandom::Uniform(float lo, float hi) {
  // 24 bits: every value exact in a float, and never hi itself.
  const float u = static_cast<float>(Next() >> 40) / 16777216.0f;
  return lo + (hi - lo) * u;
}

SkillModel DrawSkill(BotSkill skill, uint32_t seed) {
  SkillModel m;
  // Each skill draws from a stream of its own, so that adding a habit to one skill leaves
  // the others' runs as they were.
  BotRandom r(static_cast<uint64_t>(seed) * 4 + static_cast<uint64_t>(skill));
  switch (skill) {
    case BotSkill::Good:
      m.reactionDelay = r.Uniform(kGoodDelayMin, kGoodDelayMax);
      break;
    case BotSkill::Weak:
      m.look = 4;
      m.guardRadius = 0;
      m.framesPerTurn = 12;
      m.fixedSequence = true;
      break;
    case BotSkill::Newcomer:
      m.look = 6.5f;
      m.guardRadius = 9;
      // The order of these draws is part of the result: one inserted or swapped here changes the
      // later habits for the same seed.
      m.reactionDelay = r.Uniform(kNewcomerDelayMin, kNewcomerDelayMax);
      m.steerGain = r.Uniform(kNewcomerGainMin, kNewcomerGainMax);
      m.headingNoise = r.Uniform(kNewcomerNoiseMin, kNewcomerNoiseMax);
      m.releaseShift = r.Uniform(kNewcomerReleaseMin, kNewcomerReleaseMax);
      break;
  }
  return m;
}

void DelayLine::Reset(float value) {
  count_ = 1, newest_ = 0;
  times_[0] = -1e9, values_[0] = value;
}

void DelayLine::Write(double t, float value) {
  // A decision that comes too soon is dropped, not merged; otherwise a high frame rate would
  // overwrite the past that Read still needs.
  if (count_ > 0 && t - times_[newest_] < kStep) return;
  newest_ = (newest_ + 1) % kSize;
  times_[newest_] = t, values_[newest_] = value;
  count_ = std::min(count_ + 1, kSize);
}

float DelayLine::Read(double t, float delay) const {
  const double due = t - std::clamp(delay, 0.0f, kMaxReactionDelay);
  int at = newest_;
  for (int n = 0; n < count_; ++n, at = (at + kSize - 1) % kSize)
    if (times_[at] <= due) return values_[at];
  // The oldest entry kept: with newest_ 2 and count_ 3 this is (2 + 64 - 3 + 1) % 64 = slot 0.
  return values_[(newest_ + kSize - count_ + 1) % kSize];
}
