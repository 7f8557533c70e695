/*
 * Runs one particle effect on the CPU. Update hands the frame's time to Simulate, which ages and
 * moves the live particles, works out from the clocks how many new ones are due and has Emit add
 * them to particles_. Play, Restart and Stop switch emission, while particles already in flight
 * move on regardless of it. Once emission is over and the vector is empty, Finish runs the stop
 * action. Awake has to come before the first Emit, because it seeds the random sequence that Emit
 * draws from.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/live_list.h"
#include "platform/render/texture_cache.h"

namespace sd {

// Each string is tied to its member by pointer, so renaming a member leaves the outside name as it
// was until the string is edited too.
SD_COMPONENT(ParticleEffect) {
  t.Field("duration", &ParticleEffect::duration);
  t.Field("looping", &ParticleEffect::looping);
  t.Field("playOnAwake", &ParticleEffect::playOnAwake);
  t.Field("startLifetime", &ParticleEffect::startLifetime);
  t.Field("startSpeed", &ParticleEffect::startSpeed);
  t.Field("startSize", &ParticleEffect::startSize);
  t.Field("endSize", &ParticleEffect::endSize);
  t.Field("startColor", &ParticleEffect::startColor);
  t.Field("endColor", &ParticleEffect::endColor);
  t.Field("rateOverTime", &ParticleEffect::rateOverTime);
  t.Field("burstCount", &ParticleEffect::burstCount);
  t.Field("maxParticles", &ParticleEffect::maxParticles);
  t.Field("direction", &ParticleEffect::direction);
  t.Field("spreadAngle", &ParticleEffect::spreadAngle);
  t.Field("startRadius", &ParticleEffect::startRadius);
  t.Field("gravity", &ParticleEffect::gravity);
  t.Field("simulateInWorld", &ParticleEffect::simulateInWorld);
  t.Field("lengthScale", &ParticleEffect::lengthScale);
  t.Field("stopAction", &ParticleEffect::stopAction);
  t.Field("texture", &ParticleEffect::texture);
  t.Method("Play", &ParticleEffect::Play);
  t.Method("Restart", &ParticleEffect::Restart);
  t.Method("Stop", &ParticleEffect::Stop);
  t.Method("Clear", &ParticleEffect::Clear);
}

namespace {
uint32_t NextSeed() {
  // Each effect draws from its own sequence, so that effects never shift the game's random
  // numbers; the sequence still repeats from run to run.
  static uint32_t counter = 0x9e3779b9u;
  counter = counter * 1664525u + 1013904223u;
  // The lowest bit is set so that the seed is never zero: the shifts and xors in Random01 would
  // turn a zero state into zero for ever.
  return counter | 1u;
}
}  // namespace

void ParticleEffect::Awake() {
  // A negative count would become a huge size_t in the reserve below.
  maxParticles = std::clamp(maxParticles, 0, 100000);
  particles_.reserve(static_cast<size_t>(maxParticles));
  rng_ = NextSeed();
  if (!texture.empty()) {
    auto loaded = TextureCache::Get(texture);
    texture_ = std::move(loaded.value);
    if (!loaded.ok())
      Log::Errorf("ParticleEffect on \"{}\": texture not loaded, drawn as discs: {}", gameObject().name(),
                  loaded.error);
  }
}

void ParticleEffect::OnEnable() {
  LiveList<ParticleEffect>::Add(this);
  if (playOnAwake) Restart();
}

void ParticleEffect::OnDisable() { LiveList<ParticleEffect>::Remove(this); }

void ParticleEffect::Update() { Simulate(Time::deltaTime()); }

void ParticleEffect::Play() {
  if (emitting_) return;
  if (!played_ || (!looping && time_ >= duration)) {
    time_ = emitTime_ = 0;
    rateEmitted_ = 0;
    Emit(burstCount);
  }
  emitting_ = true;
  played_ = true;
}

// Both flags are cleared so that Play neither returns early nor resumes. A play cut short this way
// gets no stop action.
void ParticleEffect::Restart() {
  Clear();
  emitting_ = false;
  played_ = false;
  Play();
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

// A xorshift step whose top 24 bits are scaled by 2^-24. A float holds 24 bits exactly, so the
// result is at least 0 and stays below 1 without rounding up to it.
float ParticleEffect::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEffect::Emit(int n) {
  const Vector3 axis = direction.sqrMagnitude() > 1e-12f ? direction.normalized() : Vector3::up();
  // Two directions across the axis, for picking a direction inside the cone.
  const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
  // The helper must not be nearly parallel to the axis, or this product shrinks towards zero. For
  // the default axis (0, 1, 0) the helper is therefore right, not up.
  const Vector3 side = Vector3::Cross(helper, axis).normalized();
  const Vector3 side2 = Vector3::Cross(axis, side);
  const float maxAngle = std::clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad;
  const Quaternion rot = transform().rotation();
  const Vector3 origin = transform().position();
  // Particles over the limit are dropped, not postponed: with 95 of 100 alive, a request for 20
  // makes 5. Zero or a negative n makes none.
  for (int i = 0; i < n && particleCount() < maxParticles; ++i) {
    // Uniform over the spherical cap of the cone.
    const float cosA = 1 - Random01() * (1 - std::cos(maxAngle));
    // With a spread of 180 degrees cosA runs from 1 down to -1, the whole sphere. Rounding can
    // push 1 - cosA * cosA just below zero, hence the max before the root.
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    const float phi = 2 * kPi * Random01();
    const Vector3 localDir = axis * cosA + (side * std::cos(phi) + side2 * std::sin(phi)) * sinA;
    Vector3 offset{};
    if (startRadius > 0) {
      const Vector3 r{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
      // The cube root spreads distances evenly by volume: a draw of 0.5 lands at 0.79 of the
      // radius, since half the ball's volume lies inside that.
      offset = r.normalized() * (startRadius * std::cbrt(Random01()));
    }
    Particle p;
    // SizeOf and ColorOf divide by the lifetime, so it must stay above zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    if (simulateInWorld) {
      // World particles take the object's pose once, here, and no longer follow it. Local ones are
      // stored untransformed and get the current pose each time they are read.
      p.position = origin + rot * offset;
      p.velocity = rot * localDir * startSpeed;
    } else {
      p.position = offset;
      p.velocity = localDir * startSpeed;
    }
    particles_.push_back(p);
  }
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move, dropping the dead (order does not matter for additive-looking discs).
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one is aged in the next pass
      // of the loop.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (emitting_) {
    const double start = time_;
    double end = time_ + dt;
    // The final frame of a single play counts only up to duration: from 0.95 s with a step of 0.1
    // s and a duration of 1 s, 0.05 s of emission is added. The max keeps the span from going
    // negative if duration was shortened during the play.
    if (!looping && end > duration) end = std::max(start, double(duration));
    emitTime_ += end - start;
    if (rateOverTime > 0) {
      // Capped so the count stays a whole number in range (beyond it the cast is undefined);
      // no frame emits more than maxParticles anyway.
      const double rate = std::min(double(rateOverTime), 1e9);
      // The small allowance keeps 60 steps of 1/60 s from adding up to just under one second.
      const auto due = static_cast<int64_t>(std::floor(rate * emitTime_ + 1e-6));
      // At 10 per second and steps of 1/60 s, due stays 0 for five frames and reaches 1 on the
      // sixth, which emits one particle.
      Emit(static_cast<int>(std::min<int64_t>(due - rateEmitted_, maxParticles)));
      // Set to the full total even when Emit hit the limit, so no backlog bursts out once there is
      // room.
      rateEmitted_ = due;
    }
    time_ += dt;
    if (looping) {
      // One long frame can span several cycles: from 0 with a duration of 0.5 s, a step of 1.2 s
      // gives two bursts and leaves 0.2 s. A duration of zero would never end the loop, so it is
      // excluded.
      while (duration > 0 && time_ >= duration - 1e-6) {
        time_ -= duration;
        Emit(burstCount);
      }
    } else if (time_ >= duration - 1e-6) {
      emitting_ = false;
    }
  }
  if (played_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleEffect::Finish() {
  // Cleared before the action, so that later steps do not run it again for the same play.
  played_ = false;
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      gameObject().SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      Destroy(&gameObject());
      break;
  }
}

// Simulate removes a particle as soon as its age reaches its lifetime, so the ratio stays below 1
// for those still in the vector.
float ParticleEffect::SizeOf(const Particle& p) const { return mathf::Lerp(startSize, endSize, p.age / p.lifetime); }

Color ParticleEffect::ColorOf(const Particle& p) const { return Color::Lerp(startColor, endColor, p.age / p.lifetime); }

Vector3 ParticleEffect::WorldPositionOf(const Particle& p) const {
  return simulateInWorld ? p.position : transform().TransformPoint(p.position);
}

Vector3 ParticleEffect::WorldVelocityOf(const Particle& p) const {
  return simulateInWorld ? p.velocity : transform().TransformDirection(p.velocity);
}

}  // namespace sd
