#pragma once
// A source of sound on a scene object: its clip, volume and loop flag; Play restarts the
// clip, PlayDelayed starts it after some game time (a later call replaces the pending
// start), PlayOneShot layers extra sounds that overlap whatever plays. Everything stops
// when the object deactivates.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/component.h"

namespace sd {

// Owned by its object. Without an audio device (muted) every call keeps its bookkeeping
// (pending starts, pause) but nothing sounds.
class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;  // 0..1, also the scale of one-shots
  bool loop = false;
  bool playOnAwake = false;  // play `clip` at every activation

  void Play();
  // Starts `clip` (as it is then) after `seconds` of game time; replaces a pending start.
  void PlayDelayed(float seconds);
  // Plays `c` once on top of everything else this source plays.
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  // Pauses every sound of this source and holds a pending start.
  void Pause();
  void UnPause();
  // Stops every sound and drops a pending start.
  void Stop();

  // The clip (not a one-shot) is sounding.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  bool hasPendingPlay() const { return pendingAt_ >= 0 || pendingLeft_ >= 0; }
  // Sounds of this source that are sounding now: the clip and the one-shots.
  int soundingCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void StartNow();
  std::vector<Voice> oneShots_;
  Voice main_;
  double pendingAt_ = -1;    // game time of a pending start
  double pendingLeft_ = -1;  // its remaining wait while paused
  bool paused_ = false;
  float appliedVolume_ = -1;
};

}  // namespace sd
