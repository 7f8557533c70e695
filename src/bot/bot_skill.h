#pragma once
// How well the bot plays, as the people it stands for would: what it sees, how late its
// thumb follows what it saw, how far its heading is off and when it lets go of a dodge.
// Every error is drawn from the run's seed with the bot's own generator (never the game's
// shared one, so that a recording of the bot's touches replays without the bot), so that
// one seed gives one run and different seeds give different runs.
#include <array>
#include <cstdint>
#include <string_view>

enum class BotSkill {
  Good,      // a practised player: sees the whole road, reacts quickly, steers true
  Weak,      // looks less far, turns only now and then, misjudges its heading, ignores guards
  Newcomer,  // plays its first levels: late, off in its steering, lets go of a dodge early or late
};

// "good", "weak", "newcomer"; false for anything else.
bool ParseBotSkill(std::string_view name, BotSkill& out);

// The bot's own small generator (splitmix64): the same draws on every platform.
class BotRandom {
 public:
  explicit BotRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  float Uniform(float lo, float hi);  // in [lo, hi)

 private:
  uint64_t state_;
};

// One run's habits. Units: seconds, metres, radians.
struct SkillModel {
  float look = 6;              // metres of road checked ahead for what is in the way
  float guardRadius = 14;      // guards nearer than this are steered round; 0: none
  float reactionDelay = 0;     // the thumb does now what the eye decided this long ago
  float steerGain = 1;         // the heading turned to, as a share of the one wanted
  float headingNoise = 0;      // spread of a slowly wandering heading error
  float releaseShift = 0;      // metres the end of an obstacle is misjudged by: < 0 early, > 0 late
  int framesPerTurn = 1;       // the weak bot turns its thumb only every so many frames
  bool fixedSequence = false;  // the weak bot's per-turn misjudgement (uniform, ±0.4 rad)
};

// The limits of the newcomer's draws: a person's reaction in a game they are new to, a
// thumb that over- or under-steers, a dodge let go of up to 0.1 s early or 0.25 s late at
// running speed (Runspeed 10). Early by more than a crate's depth, a wall two crates deep
// would read as no wall at all, which no one mistakes.
constexpr float kNewcomerDelayMin = 0.25f, kNewcomerDelayMax = 0.55f;
constexpr float kNewcomerGainMin = 0.75f, kNewcomerGainMax = 1.3f;
constexpr float kNewcomerNoiseMin = 0.05f, kNewcomerNoiseMax = 0.2f;
constexpr float kNewcomerReleaseMin = -1.0f, kNewcomerReleaseMax = 2.5f;
// A practised player's reaction to what it has seen many times.
constexpr float kGoodDelayMin = 0.08f, kGoodDelayMax = 0.16f;
// The longest reaction any skill has; the bot's delay line holds this much of its past.
constexpr float kMaxReactionDelay = 0.6f;

// The habits of `skill` for the run with `seed`.
SkillModel DrawSkill(BotSkill skill, uint32_t seed);

// What the eye decided, read back `delay` later: decisions are written at most every
// kStep seconds of game time, so the line covers kMaxReactionDelay at any frame rate.
// Fixed size: no allocation per frame.
class DelayLine {
 public:
  static constexpr double kStep = 0.02;
  void Reset(float value);
  // Records `value` decided at game time `t` (t never decreases).
  void Write(double t, float value);
  // The newest value decided no later than t - delay (delay clamped to kMaxReactionDelay);
  // the oldest one kept when none is that old yet.
  float Read(double t, float delay) const;

 private:
  static constexpr int kSize = 64;
  static_assert(kSize * kStep > kMaxReactionDelay + 2 * kStep, "the line must cover the longest delay");
  std::array<double, kSize> times_{};
  std::array<float, kSize> values_{};
  int newest_ = 0, count_ = 0;
};
