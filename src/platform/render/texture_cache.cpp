/*
 * A static map of weak pointers hands out live textures and reloads a path once its last owner
 * lets go.
 */
#include "platform/render/texture_cache.h"

#include <map>

namespace sd {

Result<std::shared_ptr<Texture>> TextureCache::Get(const std::string& contentPath) {
  static std::map<std::string, std::weak_ptr<Texture>> cache;
  auto& slot = cache[contentPath];
  if (auto t = slot.lock()) return {std::move(t), {}};
  auto t = Texture::Load(contentPath);
  slot = t.value;
  return t;
}

}  // namespace sd
