#pragma once
// A sound clip named by its content path ("audio/tap.wav"; WAV or OGG). The sound itself
// is decoded once by the audio system on first use and shared by every clip of that path.
#include <string>

#include "platform/core/reflection.h"

namespace sd {

// A cheap value; an empty clip plays nothing.
class AudioClip {
 public:
  AudioClip() = default;
  explicit AudioClip(std::string contentPath) : path_(std::move(contentPath)) {}
  const std::string& path() const { return path_; }
  explicit operator bool() const { return !path_.empty(); }
  bool operator==(const AudioClip&) const = default;
  // Seconds of sound; 0 while no audio device is open or when the file cannot be decoded.
  float length() const;

 private:
  std::string path_;
};

// Content writes a clip as its path, or null for none. The file must exist.
template <>
struct FieldCodec<AudioClip> {
  static bool Read(AudioClip& out, const Json& v, ReadContext& ctx);
  static void Copy(AudioClip& d, const AudioClip& s, const CloneMap&) { d = s; }
};

}  // namespace sd
