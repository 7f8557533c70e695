/*
 * Reads a clip's path from content, checking that it stays in the content folder and names a file,
 * and asks the current audio system for its length.
 */
#include "platform/audio/audio_clip.h"

#include <filesystem>

#include "platform/audio/audio_system.h"
#include "platform/core/resources.h"

namespace sd {

float AudioClip::length() const {
  AudioSystem* a = AudioSystem::current();
  return a && *this ? a->ClipLength(*this) : 0.0f;
}

bool FieldCodec<AudioClip>::Read(AudioClip& out, const Json& v, ReadContext& ctx) {
  // Cleared first, so null, an error or a missing file leaves an empty clip.
  out = {};
  if (v.is_null()) return true;
  if (!v.is_string()) {
    ctx.Error(std::string("expected a sound path or null, got ") + JsonKindName(v));
    return false;
  }
  std::string path = v.get<std::string>();
  auto full = Resources::ContentPath(path);
  if (!full) {
    ctx.Error("sound path \"" + path + "\" leaves the content folder");
    return false;
  }
  std::error_code ec;
  // With ec, a file system error counts as a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(*full, ec)) {
    ctx.LeftOut("no sound file \"" + path + "\"");  // the game plays on without this sound
    return true;
  }
  out = AudioClip(std::move(path));
  return true;
}

}  // namespace sd
