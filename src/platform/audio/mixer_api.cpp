#include "platform/audio/mixer_api.h"

#include <SDL.h>

namespace sd {

namespace {

struct Loaded {
  bool tried = false;
  bool ok = false;
  std::string why;
  MixerApi api;
};

Loaded& Table() {
  static Loaded l;
  return l;
}

#ifdef SD_MIXER_LIBRARY
template <class F>
bool Find(void* lib, const char* name, F& out, std::string& firstMissing) {
  out = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
  if (!out && firstMissing.empty()) firstMissing = std::string(SD_MIXER_LIBRARY) + " has no " + name;
  return out != nullptr;
}
#define SD_MIXER_ENTRY(field, name) Find(lib, #name, a.field, l.why)
#else
#define SD_MIXER_ENTRY(field, name) (a.field = &::name, true)
#endif

}  // namespace

Result<const MixerApi*> LoadMixer() {
  Loaded& l = Table();
  if (!l.tried) {
    l.tried = true;
    MixerApi& a = l.api;
#ifdef SD_MIXER_LIBRARY
    void* lib = SDL_LoadObject(SD_MIXER_LIBRARY);
    if (!lib) {
      l.why = SDL_GetError();
      return Result<const MixerApi*>::Fail(l.why);
    }
#endif
    // & not &&: every missing entry point is looked at, the first one named.
    l.ok = SD_MIXER_ENTRY(Init, Mix_Init) & SD_MIXER_ENTRY(Quit, Mix_Quit) &
           SD_MIXER_ENTRY(OpenAudioDevice, Mix_OpenAudioDevice) & SD_MIXER_ENTRY(CloseAudio, Mix_CloseAudio) &
           SD_MIXER_ENTRY(QuerySpec, Mix_QuerySpec) & SD_MIXER_ENTRY(AllocateChannels, Mix_AllocateChannels) &
           SD_MIXER_ENTRY(LoadWAV_RW, Mix_LoadWAV_RW) & SD_MIXER_ENTRY(FreeChunk, Mix_FreeChunk) &
           SD_MIXER_ENTRY(PlayChannelTimed, Mix_PlayChannelTimed) & SD_MIXER_ENTRY(HaltChannel, Mix_HaltChannel) &
           SD_MIXER_ENTRY(Playing, Mix_Playing) & SD_MIXER_ENTRY(Paused, Mix_Paused) &
           SD_MIXER_ENTRY(Pause, Mix_Pause) & SD_MIXER_ENTRY(Resume, Mix_Resume) & SD_MIXER_ENTRY(Volume, Mix_Volume) &
           SD_MIXER_ENTRY(PlayingMusic, Mix_PlayingMusic) & SD_MIXER_ENTRY(PausedMusic, Mix_PausedMusic) &
           SD_MIXER_ENTRY(PauseMusic, Mix_PauseMusic) & SD_MIXER_ENTRY(ResumeMusic, Mix_ResumeMusic);
  }
  if (!l.ok) return Result<const MixerApi*>::Fail(l.why);
  return {&l.api, {}};
}

}  // namespace sd
