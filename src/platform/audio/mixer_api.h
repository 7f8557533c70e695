#pragma once
// SDL_mixer's entry points as one table. Where the build names SD_MIXER_LIBRARY (Linux), the
// library is loaded when the sound device first opens instead of being linked: it and what
// it pulls in (its decoders, a MIDI synthesiser and that one's own dependencies, some twenty
// libraries) would otherwise cost the start and the end of every run, sound or not.
#include <SDL_mixer.h>

#include <string>

#include "platform/core/result.h"

namespace sd {

struct MixerApi {
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Paused) Paused = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&::Mix_PausedMusic) PausedMusic = nullptr;
  decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
};

// The table, loading the library on the first call; an error when it cannot be loaded or
// lacks an entry point. The library stays loaded for the process.
// Not for two threads at once: the audio system calls it from its opening thread, which
// it joins before any other call.
Result<const MixerApi*> LoadMixer();

}  // namespace sd
