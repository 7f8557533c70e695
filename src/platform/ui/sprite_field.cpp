/*
 * Reads a sprite from content JSON, given as null, a path, or an object that may narrow the
 * picture to a rectangle and move the pivot. The picture is loaded before the rectangle is read,
 * because its size is both the default rectangle and the limit for a given one. Malformed JSON
 * returns false, while a picture that fails to load is reported and leaves an empty sprite with a
 * result of true.
 */
#include "platform/ui/sprite_field.h"

#include "platform/render/texture_cache.h"

namespace sd {

Result<std::shared_ptr<Texture>> SpriteCache::LoadTexture(const std::string& contentPath) {
  return TextureCache::Get(contentPath);
}

Result<Sprite> SpriteCache::Load(const std::string& contentPath) {
  auto tex = LoadTexture(contentPath);
  if (!tex.ok()) return Result<Sprite>::Fail(std::move(tex.error));
  // The size is read first, because the texture pointer is moved away in the next statement.
  float w = static_cast<float>(tex.value->width()), h = static_cast<float>(tex.value->height());
  return {Sprite::Create(std::move(tex.value), 0, 0, w, h), {}};
}

bool FieldCodec<Sprite>::Read(Sprite& out, const Json& v, ReadContext& ctx) {
  out = {};
  if (v.is_null()) return true;
  const Json* path = &v;
  if (v.is_object()) {
    auto p = v.find("path");
    if (p == v.end()) {
      ctx.Error("a sprite object needs a \"path\"");
      return false;
    }
    path = &*p;
    for (auto& [key, _] : v.items())
      if (key != "path" && key != "rect" && key != "pivot") {
        ctx.Error("unknown sprite member \"" + key + "\" (path, rect, pivot)");
        return false;
      }
  }
  if (!path->is_string()) {
    ctx.Error("expected a sprite: a picture path, {\"path\", \"rect\", \"pivot\"} or null");
    return false;
  }
  auto loaded = SpriteCache::LoadTexture(path->get<std::string>());
  if (!loaded.ok()) {
    // The graphic draws without its picture; the rest of the screen still works.
    ctx.LeftOut("sprite \"" + path->get<std::string>() + "\": " + loaded.error);
    return true;
  }
  std::shared_ptr<Texture>& tex = loaded.value;
  float r[4] = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  Vector2 pivot{0.5f, 0.5f};
  if (v.is_object()) {
    if (auto it = v.find("rect"); it != v.end()) {
      ctx.Push("rect");
      bool ok = ReadNumbers(*it, r, 4, ctx, "[x, y, w, h]");
      // In a 64 x 32 picture, [48, 0, 16, 32] passes because 48 + 16 = 64, while [56, 0, 16, 32]
      // ends at 72 and is refused.
      if (ok && (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > tex->width() ||
                 r[1] + r[3] > tex->height())) {
        ctx.Error("sprite rectangle lies outside the picture");
        ok = false;
      }
      // Popped before the failure return as well, so that Push stays paired.
      ctx.Pop();
      if (!ok) return false;
    }
    if (auto it = v.find("pivot"); it != v.end()) {
      ctx.Push("pivot");
      bool ok = FieldCodec<Vector2>::Read(pivot, *it, ctx);
      ctx.Pop();
      if (!ok) return false;
    }
  }
  out = Sprite::Create(std::move(tex), r[0], r[1], r[2], r[3], pivot);
  return true;
}

}  // namespace sd
