#pragma once
// Sprites in content: "sprites/coin.png" (the whole picture), or
// {"path": "sprites/atlas.png", "rect": [x, y, w, h], "pivot": [px, py]}, or null.
#include <memory>
#include <string>

#include "platform/core/reflection.h"
#include "platform/render/texture.h"

namespace sd {

class SpriteCache {
 public:
  // The texture of a content picture, shared while anyone holds it; nullptr and `why`
  // when it cannot be read.
  static std::shared_ptr<Texture> LoadTexture(const std::string& contentPath, std::string* why = nullptr);
  // The whole picture as a sprite; an empty sprite and `why` on failure.
  static Sprite Load(const std::string& contentPath, std::string* why = nullptr);
};

template <>
struct FieldCodec<Sprite> {
  static bool Read(Sprite& out, const Json& v, ReadContext& ctx);
  static void Copy(Sprite& d, const Sprite& s, const CloneMap&) { d = s; }
};

}  // namespace sd
