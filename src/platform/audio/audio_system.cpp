/*
 * Plays decoded sound clips on SDL_mixer channels and keeps the game running silently when no
 * device can be opened. Ready is the gate: loading, and through it playing, first brings the
 * device up there, either by opening it on the spot or by joining the thread that is already doing
 * so. Each started sound gets a fresh serial, stored both in its voice and in the channel's slot,
 * and later calls on the voice act only while the two match. App background and overlay feed one
 * shared hold, which remembers the channels it paused so that it resumes only those.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_api.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/system_registry.h"

namespace sd {

namespace {
constexpr int kFirstChannels = 16;
// Growth doubles from the first count, 16 to 32 to 64 to 128, and stops there.
constexpr int kMaxChannels = 128;
}  // namespace

struct AudioSystem::Clip {
  const MixerApi* mix;
  Mix_Chunk* chunk = nullptr;
  float length = 0;
  explicit Clip(const MixerApi* m) : mix(m) {}
  ~Clip() {
    if (chunk) mix->FreeChunk(chunk);
  }
};

AudioSystem::AudioSystem(bool mute) : previous_(current_), mute_(mute) { current_ = this; }

// Writes only to `out` and touches no member, so it can run on the opening thread; Ready copies
// the results over after the join.
void AudioSystem::Open(Opened& out) {
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      out.warning = std::string("audio: no sound (") + SDL_GetError() + "); the game runs silent";
      return;
    }
    out.sdlAudioStarted = true;
  }
  auto loaded = LoadMixer();
  if (!loaded.ok()) {
    out.warning = "audio: no sound (SDL_mixer: " + loaded.error + "); the game runs silent";
    return;
  }
  const MixerApi* mix = loaded.value;
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    out.warning = std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent";
    return;
  }
  // Set only once the device is open, so a null table tells Ready to stay silent.
  out.mix = mix;
  Uint16 format = 0;
  mix->QuerySpec(&out.frequency, &format, &out.channels);
  out.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  out.mixerChannels = mix->AllocateChannels(kFirstChannels);
}

void AudioSystem::StartOpening() {
#ifdef __EMSCRIPTEN__
  // The page has one thread, and opening the browser's audio does not block: open it here.
  Ready();
#else
  state_ = Device::Opening;
  opener_ = std::thread([this] {
    Open(opened_);
    // SDL frees its per-thread state (the error text) only in threads it made itself.
    SDL_TLSCleanup();
  });
#endif
}

bool AudioSystem::Ready() {
  if (mute_) return false;
  if (state_ == Device::Ready) return open_;
  // Never asked for: open on this thread. Otherwise the opening is under way, and the join makes
  // `opened_` readable here.
  if (state_ == Device::NotAsked)
    Open(opened_);
  else
    opener_.join();
  state_ = Device::Ready;
  sdlAudioStarted_ = opened_.sdlAudioStarted;
  mix_ = opened_.mix;
  open_ = mix_ != nullptr;
  if (!opened_.warning.empty()) Log::Warning(opened_.warning);
  if (!open_) return false;
  frequency_ = opened_.frequency;
  channels_ = opened_.channels;
  bytesPerSample_ = opened_.bytesPerSample;
  // Serials start at 1, so a slot holding 0 matches no voice.
  channelSerial_.assign(static_cast<size_t>(opened_.mixerChannels), 0);
  return true;
}

bool AudioSystem::deviceOpen() { return Ready(); }

void AudioSystem::OnInput() {
  if (firstFrameOut_ && !mute_ && state_ == Device::NotAsked) StartOpening();
}

void AudioSystem::OnFrameEnd() { firstFrameOut_ = true; }

AudioSystem::~AudioSystem() {
  // A joinable thread must not be destroyed; Ready joins it and takes over the device it opened,
  // so that it is closed below.
  if (opener_.joinable()) Ready();
  if (open_) {
    mix_->HaltChannel(-1);
    // Chunks are freed through the mixer, so they go after the channels halt and before the mixer
    // closes.
    clips_.clear();
    mix_->CloseAudio();
    mix_->Quit();
  }
  clips_.clear();
  if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (current_ == this) current_ = previous_;
}

AudioSystem::Clip* AudioSystem::Load(const std::string& path) {
  if (path.empty() || !Ready()) return nullptr;
  if (auto it = clips_.find(path); it != clips_.end()) return it->second.get();
  std::unique_ptr<Clip> clip;
  auto full = Resources::ContentPath(path);
  if (!full) {
    Log::Errorf("audio: sound path \"{}\" leaves the content folder", path);
  } else if (Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(full->c_str(), "rb"), 1)) {
    clip = std::make_unique<Clip>(mix_);
    clip->chunk = chunk;
    // Chunks are held in the device's format: at 44100 Hz, 2 channels and 2 bytes that is 176400
    // bytes a second, so 88200 bytes last 0.5 s.
    double bytesPerSecond = static_cast<double>(frequency_) * channels_ * bytesPerSample_;
    clip->length = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0;
  } else {
    Log::Errorf("audio: cannot read sound \"{}\": {}", path, SDL_GetError());
  }
  // A failed load is stored as nullptr too, so the next request finds it and neither reads nor
  // logs again.
  return (clips_[path] = std::move(clip)).get();
}

bool AudioSystem::Preload(const AudioClip& clip) { return Load(clip.path()) != nullptr; }

float AudioSystem::ClipLength(const AudioClip& clip) {
  Clip* c = Load(clip.path());
  return c ? c->length : 0;
}

Voice AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
  Clip* c = Load(clip.path());
  if (!c) return {};
  int ch = mix_->PlayChannelTimed(-1, c->chunk, loop ? -1 : 0, -1);
  // No free channel: double the pool and try once more.
  if (ch < 0 && static_cast<int>(channelSerial_.size()) < kMaxChannels) {
    channelSerial_.resize(static_cast<size_t>(mix_->AllocateChannels(static_cast<int>(channelSerial_.size()) * 2)), 0);
    ch = mix_->PlayChannelTimed(-1, c->chunk, loop ? -1 : 0, -1);
  }
  if (ch < 0 || ch >= static_cast<int>(channelSerial_.size())) {
    if (!reportedFull_) Log::Errorf("audio: all {} channels busy; a sound was dropped", channelSerial_.size());
    reportedFull_ = true;
    return {};
  }
  Voice v{ch, nextSerial_++};
  channelSerial_[ch] = v.serial;
  SetVolume(v, volume);
  if (holding_) Hold(ch);  // started while held: it sounds when the hold ends
  return v;
}

bool AudioSystem::Live(Voice v) const {
  // A finished channel may carry someone else's sound by now: the serial tells.
  return open_ && v && v.channel >= 0 && v.channel < static_cast<int>(channelSerial_.size()) &&
         channelSerial_[v.channel] == v.serial && mix_->Playing(v.channel);
}

bool AudioSystem::IsSounding(Voice v) const { return Live(v) && !mix_->Paused(v.channel); }
bool AudioSystem::IsPaused(Voice v) const { return Live(v) && mix_->Paused(v.channel); }

void AudioSystem::Stop(Voice v) {
  if (Live(v)) mix_->HaltChannel(v.channel);
}
void AudioSystem::Pause(Voice v) {
  if (!Live(v)) return;
  mix_->Pause(v.channel);
  // A pause by the game during a hold takes the channel off the list, or the end of the hold would
  // resume it.
  std::erase(heldInBackground_, v.channel);
}
void AudioSystem::Resume(Voice v) {
  if (!Live(v)) return;
  // During a hold the sound stays paused but joins the list, so it resumes with the others.
  if (holding_)
    Hold(v.channel);
  else
    mix_->Resume(v.channel);
}

void AudioSystem::Hold(int channel) {
  mix_->Pause(channel);
  if (std::find(heldInBackground_.begin(), heldInBackground_.end(), channel) == heldInBackground_.end())
    heldInBackground_.push_back(channel);
}
void AudioSystem::SetVolume(Voice v, float volume) {
  // Written so that NaN lands on 0: an int conversion of NaN is undefined.
  float clamped = !(volume > 0) ? 0 : (volume > 1 ? 1 : volume);
  // Adding 0.5 rounds to nearest: 0.7 of 128 is 89.6, which becomes 90 and not 89.
  if (Live(v)) mix_->Volume(v.channel, static_cast<int>(clamped * MIX_MAX_VOLUME + 0.5f));
}

void AudioSystem::OnAppBackground(bool background) {
  background_ = background;
  ApplyHold();
}

void AudioSystem::HoldForOverlay(bool held) {
  overlay_ = held;
  ApplyHold();
}

void AudioSystem::ApplyHold() {
  const bool hold = background_ || overlay_;
  // With both reasons active, ending one changes nothing; the sound returns when the second ends.
  if (hold == holding_) return;
  holding_ = hold;
  // `holding_` is already updated, so a sound started on a device that opens later is still held.
  if (!open_) return;
  if (hold) {
    heldInBackground_.clear();
    for (int ch = 0; ch < static_cast<int>(channelSerial_.size()); ++ch)
      if (mix_->Playing(ch) && !mix_->Paused(ch)) Hold(ch);
    heldMusic_ = mix_->PlayingMusic() && !mix_->PausedMusic();
    if (heldMusic_) mix_->PauseMusic();
    return;
  }
  for (int ch : heldInBackground_) mix_->Resume(ch);
  heldInBackground_.clear();
  if (heldMusic_) mix_->ResumeMusic();
  heldMusic_ = false;
}

int AudioSystem::soundingCount() const {
  if (!open_) return 0;
  int n = 0;
  // The mixer reports a paused channel as playing, hence the second test.
  for (int ch = 0; ch < static_cast<int>(channelSerial_.size()); ++ch) n += mix_->Playing(ch) && !mix_->Paused(ch);
  return n;
}

SD_ENGINE_SYSTEM(AudioSystem, Audio) { return std::make_unique<AudioSystem>(engine.options().mute); }

}  // namespace sd
