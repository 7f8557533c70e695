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
  // The texture of a content picture, shared while anyone holds it.
  static Result<std::shared_ptr<Texture>> LoadTexture(const std::string& contentPath);
  // The whole picture as a sprite.
  static Result<Sprite> Load(const std::string& contentPath);
};

template <>
struct FieldCodec<Sprite> {
  static bool Read(Sprite& out, const Json& v, ReadContext& ctx);
  static void Copy(Sprite& d, const Sprite& s, const CloneMap&) { d = s; }
};

}  // namespace sd
