/*
 * Keeps one sound player alive across scenes and sends music and effects through two separate
 * sources. Awake settles which copy stays, then Start takes the sources and begins the music. The
 * named effects all pass through PlaySfx, and both play paths return quietly while their source is
 * missing.
 */
#include "ui/audio_manager.h"

#include <vector>

#include "data/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/stored_settings.h"
#include "platform/core/world.h"

SD_COMPONENT(AudioManager) {
  t.Field("tap", &AudioManager::tap);
  t.Field("pick", &AudioManager::pick);
  t.Field("ticking", &AudioManager::ticking);
  t.Field("hit", &AudioManager::hit);
  t.Field("win", &AudioManager::win);
  t.Field("chase", &AudioManager::chase);
  t.Field("splash", &AudioManager::splash);
  t.Method("PlayBgm", &AudioManager::PlayBgm);
  t.Method("PauseBgm", &AudioManager::PauseBgm);
  t.Method("Tap", &AudioManager::Tap);
  t.Method("Pick", &AudioManager::Pick);
  t.Method("Tick", &AudioManager::Tick);
  t.Method("Hit", &AudioManager::Hit);
  t.Method("Win", &AudioManager::Win);
  t.Method("Chase", &AudioManager::Chase);
}

namespace {
bool SoundOn() { return sd::StoredSettings::GetInt(StoredKeys::Audio, StoredKeys::AudioDefault) != 0; }
}  // namespace

void AudioManager::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    sd::Destroy(&gameObject());
  }
}

void AudioManager::OnDestroy() {
  // A surplus copy also comes through here when destroyed; without the test it would clear the
  // reference to the one that stays.
  if (instance.get() == this) instance.reset();
}

void AudioManager::Start() {
  if (instance.get() != this) return;  // a later copy, on its way out
  std::vector<sd::AudioSource*> sources;
  gameObject().GetComponents(sources);
  // The order on the object decides the roles; with a single source there is music but srcSfx is
  // not set here.
  if (sources.size() > 0) srcBgm = sources[0];
  if (sources.size() > 1) srcSfx = sources[1];
  sd::DontDestroyOnLoad(&gameObject());
  // Music follows the sound setting from the first frame; nothing starts it later.
  PlayBgm();
}

void AudioManager::PlaySfx(const sd::AudioClip& clip, float delay, float volumn) {
  if (!SoundOn()) return;
  sd::AudioSource* sfx = srcSfx.get();
  if (!sfx) return;
  sfx->clip = clip;
  sfx->volume = volumn;
  // A delay of 0 or less takes the one-shot path, whose scale of 1 leaves loudness to the volume
  // set above.
  if (delay > 0)
    sfx->PlayDelayed(delay);
  else
    sfx->PlayOneShot(clip, 1);
}

void AudioManager::PlayBgm() {
  sd::AudioSource* bgm = srcBgm.get();
  if (!bgm) return;
  if (!SoundOn()) return bgm->Pause();
  // Resumes a paused track and leaves a playing one alone, so repeated calls do not start the
  // music over.
  if (bgm->isPaused())
    bgm->UnPause();
  else if (!bgm->isPlaying())
    bgm->Play();
}

void AudioManager::PauseBgm() {
  if (sd::AudioSource* bgm = srcBgm.get()) bgm->Pause();
}

void AudioManager::Tap() { PlaySfx(tap, 0, 1); }
void AudioManager::Pick() { PlaySfx(pick, 0, 1); }
void AudioManager::Tick() { PlaySfx(ticking, 0, 1); }
void AudioManager::Hit() { PlaySfx(hit, 0, 1); }
void AudioManager::Win() { PlaySfx(win, 0, 1); }
void AudioManager::Chase() { PlaySfx(chase, 0, 1); }
void AudioManager::Splash() { PlaySfx(splash, 0, 1); }
