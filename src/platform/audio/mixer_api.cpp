/*
 * Fills the table of SDL_mixer entry points on the first LoadMixer call and returns a pointer to
 * it. With SD_MIXER_LIBRARY defined, entries are looked up by name in a library loaded at run
 * time; otherwise they are the addresses of the linked functions. The outcome is kept in a
 * function-local static, so a failure is remembered and not retried.
 */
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
// F is deduced from the table field, so the looked-up address is cast to that entry's own
// signature.
template <class F>
bool Find(void* lib, const char* name, F& out, std::string& firstMissing) {
  out = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
  if (!out && firstMissing.empty()) firstMissing = std::string(SD_MIXER_LIBRARY) + " has no " + name;
  return out != nullptr;
}
#define SD_MIXER_ENTRY(field, name) Find(lib, #name, a.field, l.why)
#else
// The comma expression yields true, so a linked build cannot miss an entry.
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
    // Every entry point is looked at, the first missing one named.
    bool ok = true;
    // The lookup stands left of &&, so it runs even after a miss; with ok first, short-circuiting
    // would skip the remaining entries.
    ok = SD_MIXER_ENTRY(Init, Mix_Init) && ok;
    ok = SD_MIXER_ENTRY(Quit, Mix_Quit) && ok;
    ok = SD_MIXER_ENTRY(OpenAudioDevice, Mix_OpenAudioDevice) && ok;
    ok = SD_MIXER_ENTRY(CloseAudio, Mix_CloseAudio) && ok;
    ok = SD_MIXER_ENTRY(QuerySpec, Mix_QuerySpec) && ok;
    ok = SD_MIXER_ENTRY(AllocateChannels, Mix_AllocateChannels) && ok;
    ok = SD_MIXER_ENTRY(LoadWAV_RW, Mix_LoadWAV_RW) && ok;
    ok = SD_MIXER_ENTRY(FreeChunk, Mix_FreeChunk) && ok;
    ok = SD_MIXER_ENTRY(PlayChannelTimed, Mix_PlayChannelTimed) && ok;
    ok = SD_MIXER_ENTRY(HaltChannel, Mix_HaltChannel) && ok;
    ok = SD_MIXER_ENTRY(Playing, Mix_Playing) && ok;
    ok = SD_MIXER_ENTRY(Paused, Mix_Paused) && ok;
    ok = SD_MIXER_ENTRY(Pause, Mix_Pause) && ok;
    ok = SD_MIXER_ENTRY(Resume, Mix_Resume) && ok;
    ok = SD_MIXER_ENTRY(Volume, Mix_Volume) && ok;
    ok = SD_MIXER_ENTRY(PlayingMusic, Mix_PlayingMusic) && ok;
    ok = SD_MIXER_ENTRY(PausedMusic, Mix_PausedMusic) && ok;
    ok = SD_MIXER_ENTRY(PauseMusic, Mix_PauseMusic) && ok;
    ok = SD_MIXER_ENTRY(ResumeMusic, Mix_ResumeMusic) && ok;
    l.ok = ok;
  }
  if (!l.ok) return Result<const MixerApi*>::Fail(l.why);
  return {&l.api, {}};
}

}  // namespace sd
