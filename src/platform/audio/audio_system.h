#pragma once
// The audio engine system over SDL2_mixer: opens the sound device (none under --mute; a
// device that cannot be opened is reported once and the game runs silent), decodes clips
// once by path, and plays voices on mixer channels for the audio sources.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"

namespace sd {

class AudioClip;
struct MixerApi;

// One sound playing on a channel. A voice whose sound ended (and whose channel was
// reused) is stale: every operation on it is a no-op.
struct Voice {
  int channel = -1;
  uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

// Owned by the engine; the latest constructed is current. The first frame does not wait
// for the sound device: it opens on a thread of its own from the second frame on, and
// whatever needs it sooner (a clip decoded or played, deviceOpen) opens it, or waits for
// the opening under way, there and then. Only the owner's thread calls in.
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(bool mute = false);
  ~AudioSystem() override;
  static AudioSystem* current() { return current_; }

  // Whether a sound device is open; waits for it to open first.
  bool deviceOpen();
  // Whether the device was opened, or found missing, or its opening started: false until
  // the second frame when nothing asked for sound, and always when muted.
  bool deviceRequested() const { return state_ != Device::NotAsked; }
  // Seconds of sound in the clip; 0 when it cannot be decoded or no device is open.
  float ClipLength(const AudioClip& clip);
  // Decodes the clip now (it would be on first play); false when it cannot be.
  bool Preload(const AudioClip& clip);

  // Starts a clip at volume 0..1; an empty voice when nothing can sound.
  Voice Play(const AudioClip& clip, float volume, bool loop);
  bool IsSounding(Voice v) const;  // playing and not paused
  bool IsPaused(Voice v) const;
  void Stop(Voice v);
  void Pause(Voice v);
  void Resume(Voice v);
  void SetVolume(Voice v, float volume);
  // Voices sounding now, over every source.
  int soundingCount() const;
  // Every channel and the music pause while the app is off the screen; coming back
  // resumes what was sounding and leaves what the game had paused itself paused.
  void OnAppBackground(bool background) override;
  // The same hold while a full-screen overlay of the platform's covers the game (an ad,
  // which brings its own sound), whether or not the app is also away.
  void HoldForOverlay(bool held);
  // Whether sound is held, for either reason: what starts now sounds when the hold ends.
  bool inBackground() const { return holding_; }
  void OnInput() override;
  void OnFrameEnd() override;

 private:
  struct Clip;
  // What the opening thread hands back; read only after it is joined.
  struct Opened {
    const struct MixerApi* mix = nullptr;  // set when a device is open
    bool sdlAudioStarted = false;
    int frequency = 0, channels = 0, bytesPerSample = 0, mixerChannels = 0;
    std::string warning;
  };
  enum class Device { NotAsked, Opening, Ready };
  static void Open(Opened& out);
  void StartOpening();
  // Brings the device to Ready; true when one is open.
  bool Ready();
  Clip* Load(const std::string& path);
  bool Live(Voice v) const;
  void Hold(int channel);
  void ApplyHold();
  static inline AudioSystem* current_ = nullptr;
  AudioSystem* previous_ = nullptr;
  bool mute_;
  Device state_ = Device::NotAsked;
  bool firstFrameOut_ = false;
  std::thread opener_;
  Opened opened_;
  const MixerApi* mix_ = nullptr;
  bool open_ = false;  // Ready with a device
  bool sdlAudioStarted_ = false;
  int frequency_ = 0, channels_ = 0, bytesPerSample_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;  // nullptr: failed, reported
  std::vector<uint64_t> channelSerial_;
  std::vector<int> heldInBackground_;  // channels this system paused, to resume
  uint64_t nextSerial_ = 1;
  bool reportedFull_ = false, background_ = false, overlay_ = false, heldMusic_ = false;
  bool holding_ = false;  // background_ || overlay_, as applied to the mixer
};

}  // namespace sd
