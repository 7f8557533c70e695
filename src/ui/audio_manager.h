#pragma once
// Plays the music and the effects. Effects obey the stored "Audio" switch at every call,
// so turning sound off silences the very next effect; music only checks it when asked
// to play. Lives for the whole run: it survives scene loads and later copies remove
// themselves.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

// On an object with two audio sources: the first plays the music, the second the
// effects. Callers skip their sound when Instance() is nullptr.
class AudioManager : public sd::Component {
 public:
  static AudioManager* Instance() { return instance.get(); }

  sd::AudioClip tap;                // buttons and switches
  sd::AudioClip pick;               // a pickup collected
  sd::AudioClip ticking;            // a countdown tick
  sd::AudioClip hit;                // the runner knocked over or grabbed
  sd::AudioClip win;                // the level won
  sd::AudioClip chase;              // guards start a chase
  sd::AudioClip splash;             // the runner falls into water
  sd::Ref<sd::AudioSource> srcBgm;  // taken at start
  sd::Ref<sd::AudioSource> srcSfx;

  // Plays `clip` at `volumn` (0..1): after `delay` seconds of game time on the effects
  // source (a later delayed call replaces a pending one), or at once as a one-shot that
  // overlaps whatever sounds. Nothing while the stored "Audio" is 0.
  void PlaySfx(const sd::AudioClip& clip, float delay, float volumn);
  // Music on when the stored "Audio" is not 0 (continuing where it paused), else paused.
  void PlayBgm();
  void PauseBgm();
  // Effects at full volume, at once.
  void Tap();
  void Pick();
  void Tick();
  void Hit();
  void Win();
  void Chase();
  void Splash();

  void Awake() override;
  // Takes the two sources, survives scene loads, and starts the music (PlayBgm).
  void Start() override;
  void OnDestroy() override;

 private:
  static inline sd::Ref<AudioManager> instance;
};
