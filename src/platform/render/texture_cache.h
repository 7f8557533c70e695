#pragma once
// Pictures by content path, loaded once while anyone holds them.
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace sd {

class TextureCache {
 public:
  // The texture of a PNG below content/, shared by every user.
  static Result<std::shared_ptr<Texture>> Get(const std::string& contentPath);
};

}  // namespace sd
