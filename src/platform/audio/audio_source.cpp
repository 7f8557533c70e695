/*
 * Plays one main voice and a list of overlapping one-shots through the current audio system, and
 * keeps a delayed start in game time. The wait is held either as a due time (pendingAt_) or, while
 * paused, as seconds left (pendingLeft_); at most one is set, and -1 means none. Update fires the
 * due start and passes on volume changes.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/reflection.h"
#include "platform/core/time.h"

namespace sd {

namespace {
// Game time accumulates in steps; a wait of exactly n steps must not miss by a rounding.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void AudioSource::Awake() { oneShots_.reserve(8); }

void AudioSource::StartNow() {
  AudioSystem* a = AudioSystem::current();
  if (!a) return;
  // The old voice stops first, so a replay restarts the clip instead of layering it.
  a->Stop(main_);
  main_ = clip ? a->Play(clip, volume, loop) : Voice{};
  appliedVolume_ = volume;
}

void AudioSource::Play() {
  pendingAt_ = pendingLeft_ = -1;
  paused_ = false;
  // paused_ is already false, so a later UnPause would return early: paused one-shots have to
  // resume here.
  if (AudioSystem* a = AudioSystem::current())
    for (Voice v : oneShots_) a->Resume(v);
  StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
  if (seconds <= 0) return Play();
  if (paused_) {
    pendingAt_ = -1;
    pendingLeft_ = seconds;
  } else {
    pendingAt_ = Time::timeAsDouble() + seconds;
    pendingLeft_ = -1;
  }
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  AudioSystem* a = AudioSystem::current();
  if (!a || !c) return;
  // Ended voices are dropped to keep the list short; paused ones stay, since UnPause must still
  // find them.
  std::erase_if(oneShots_, [a](Voice v) { return !a->IsSounding(v) && !a->IsPaused(v); });
  if (Voice v = a->Play(c, volume * volumeScale, false)) oneShots_.push_back(v);
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (pendingAt_ >= 0) {
    // Paused time does not count: a start due at 10 and paused at 8 keeps 2 seconds, and unpausing
    // at 20 makes it due at 22.
    pendingLeft_ = std::max(0.0, pendingAt_ - Time::timeAsDouble());
    pendingAt_ = -1;
  }
  if (AudioSystem* a = AudioSystem::current()) {
    a->Pause(main_);
    for (Voice v : oneShots_) a->Pause(v);
  }
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (pendingLeft_ >= 0) {
    pendingAt_ = Time::timeAsDouble() + pendingLeft_;
    pendingLeft_ = -1;
  }
  if (AudioSystem* a = AudioSystem::current()) {
    a->Resume(main_);
    for (Voice v : oneShots_) a->Resume(v);
  }
}

void AudioSource::Stop() {
  pendingAt_ = pendingLeft_ = -1;
  paused_ = false;
  if (AudioSystem* a = AudioSystem::current()) {
    a->Stop(main_);
    for (Voice v : oneShots_) a->Stop(v);
  }
  main_ = {};
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioSystem* a = AudioSystem::current();
  return a && a->IsSounding(main_);
}

int AudioSource::soundingCount() const {
  AudioSystem* a = AudioSystem::current();
  if (!a) return 0;
  int n = a->IsSounding(main_) ? 1 : 0;
  for (Voice v : oneShots_) n += a->IsSounding(v);
  return n;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (pendingAt_ >= 0 && Time::timeAsDouble() + kTimeSlack >= pendingAt_) {
    // Cleared before starting, so the start fires once.
    pendingAt_ = -1;
    StartNow();
  }
  // Applies to the main voice; one-shots keep the volume they started with.
  if (volume != appliedVolume_) {
    if (AudioSystem* a = AudioSystem::current()) a->SetVolume(main_, volume);
    appliedVolume_ = volume;
  }
}

SD_COMPONENT(AudioSource) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace sd
