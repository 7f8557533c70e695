#pragma once
// Pictures by content path, loaded once while anyone holds them.
#include <memory>
#include <string>

#include "platform/render/texture.h"

namespace sd {

class TextureCache {
 public:
  // The texture of a PNG below content/, shared by every user; nullptr with `why` when it
  // cannot be loaded.
  static std::shared_ptr<Texture> Get(const std::string& contentPath, std::string* why = nullptr);
};

}  // namespace sd
