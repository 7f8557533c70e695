#include "platform/render/texture_cache.h"

#include <map>

namespace sd {

std::shared_ptr<Texture> TextureCache::Get(const std::string& contentPath, std::string* why) {
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  auto& slot = cache[contentPath];
  if (auto t = slot.lock()) return t;
  auto t = Texture::Load(contentPath, why);
  slot = t;
  return t;
}

}  // namespace sd
