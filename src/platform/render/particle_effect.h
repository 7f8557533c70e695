#pragma once
// A simple particle effect: camera-facing discs (or a texture) that fly out of the object,
// grow or shrink and change colour over their life. For hits, splashes, footprints, wind
// lines and celebrations.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enum_table.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace sd {

SD_ENUM(ParticleStopAction, int, None, Disable, Destroy)

struct Particle {
  Vector3 position;  // world space, or local to the object when simulateInWorld is false
  Vector3 velocity;
  float age = 0, lifetime = 1;
};

// Owned by its object. Simulated on game time in Update while live; deactivating the object
// hides its particles and pauses it, and activating it again with playOnAwake restarts it.
// One play: `burstCount` particles at time 0, then `rateOverTime` per second until
// `duration` (again and again when `looping`). When a play has ended and its last particle
// has died, `stopAction` runs: nothing, deactivate the object, or destroy it (footprints
// and other effects that end themselves).
// Particles start within `startRadius` of the object and fly at `startSpeed` along
// `direction` (local to the object) spread up to `spreadAngle` degrees (180 = every way);
// `gravity` pulls them down (units per second squared). Size and colour go from start to
// end values over each particle's life. With `lengthScale` > 0 each particle is drawn as a
// streak along its motion, its speed times lengthScale longer than its size (wind lines).
class ParticleEffect : public Component {
 public:
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.3f;
  float endSize = 0.3f;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float rateOverTime = 10;
  int burstCount = 0;
  int maxParticles = 100;
  Vector3 direction{0, 1, 0};
  float spreadAngle = 25;
  float startRadius = 0;
  float gravity = 0;
  bool simulateInWorld = true;
  float lengthScale = 0;
  ParticleStopAction stopAction = ParticleStopAction::None;
  std::string texture;  // PNG below content/; empty = soft round discs

  // Starts a play (continues a paused one). Restart clears the particles and plays from 0.
  void Play();
  void Restart();
  // Ends emission; live particles fly on until they die.
  void Stop();
  void Clear();
  // Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  float time() const { return static_cast<float>(time_); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances by `dt` seconds (Update does this with the frame's game time).
  void Simulate(float dt);

  // Size and colour of particle `p` now; its world position.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  Vector3 WorldPositionOf(const Particle& p) const;
  Vector3 WorldVelocityOf(const Particle& p) const;
  const std::shared_ptr<Texture>& textureAsset() const { return texture_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Emit(int n);
  float Random01();
  void Finish();

  std::vector<Particle> particles_;
  std::shared_ptr<Texture> texture_;
  // Seconds into the current cycle, and of emission since the play began: counted in double
  // and turned into whole particles from the total, so that no frame rate loses one.
  double time_ = 0, emitTime_ = 0;
  int64_t rateEmitted_ = 0;
  bool emitting_ = false;
  bool played_ = false;  // a play has begun and its stop action has not run yet
  uint32_t rng_ = 0;
};

}  // namespace sd
