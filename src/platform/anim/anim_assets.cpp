#include "platform/anim/anim_assets.h"

#include <map>

#include "platform/core/content_check.h"
#include "platform/core/content_loader.h"
#include "platform/core/resources.h"

namespace sd {

namespace {

struct Cache {
  std::map<std::string, std::shared_ptr<const AnimController>> controllers;
  std::map<std::string, std::shared_ptr<const AnimClip>> clips;
};
Cache& cache() {
  static Cache c;
  return c;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

bool ReadDocument(const std::string& kind, const std::string& path, const char* suffix, std::string& file, Json& doc,
                  std::string* why) {
  auto full = Resources::ContentPath("anim/" + path + suffix);
  std::string text, error;
  if (!full)
    error = kind + " path \"" + path + "\" is not a path inside the content folder";
  else if (!ContentLoader::ReadFile(*full, text, error))
    error = *full + ": " + kind + " \"" + path + "\" not found";
  else
    ContentLoader::ParseJson(text, *full, doc, error);  // leaves `error` empty when it parses
  if (full) file = *full;
  if (error.empty()) return true;
  if (why) *why = error;
  return false;
}

std::shared_ptr<const AnimClip> ResolveClip(const std::string& path, std::string& why) {
  return AnimAssets::LoadClip(path, &why);
}

// The content check reads every controller and clip as the game would.
[[maybe_unused]] const bool kControllerCheck = RegisterAnimContentCheck(
    ".controller.json", [](const std::string& file, const Json& doc, std::vector<std::string>& errors) {
      ReadContext ctx(file);
      ReadAnimController(doc, ctx, file, ResolveClip);
      errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    });
[[maybe_unused]] const bool kClipCheck = RegisterAnimContentCheck(
    ".clip.json", [](const std::string& file, const Json& doc, std::vector<std::string>& errors) {
      ReadContext ctx(file);
      ReadAnimClip(doc, ctx, file);
      errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    });

}  // namespace

std::shared_ptr<const AnimController> AnimAssets::ControllerFromJson(const Json& doc, const std::string& file,
                                                                     std::string* why) {
  ReadContext ctx(file);
  auto ctl = ReadAnimController(doc, ctx, file, ResolveClip);
  if (!ctl && why) *why = Join(ctx.errors());
  return ctl;
}

std::shared_ptr<const AnimClip> AnimAssets::ClipFromJson(const Json& doc, const std::string& file, std::string* why) {
  ReadContext ctx(file);
  auto clip = ReadAnimClip(doc, ctx, file);
  if (!clip && why) *why = Join(ctx.errors());
  return clip;
}

std::shared_ptr<const AnimController> AnimAssets::LoadController(const std::string& path, std::string* why) {
  std::string file;
  Json doc;
  auto full = Resources::ContentPath("anim/" + path + ".controller.json");
  auto& c = cache().controllers;
  if (full)
    if (auto it = c.find(*full); it != c.end()) return it->second;
  if (!ReadDocument("controller", path, ".controller.json", file, doc, why)) return nullptr;
  ReadContext ctx(file);
  std::shared_ptr<AnimController> ctl = ReadAnimController(doc, ctx, path, ResolveClip);
  if (!ctl) {
    if (why) *why = Join(ctx.errors());
    return nullptr;
  }
  c[file] = ctl;
  return ctl;
}

std::shared_ptr<const AnimClip> AnimAssets::LoadClip(const std::string& path, std::string* why) {
  std::string file;
  Json doc;
  auto full = Resources::ContentPath("anim/" + path + ".clip.json");
  auto& c = cache().clips;
  if (full)
    if (auto it = c.find(*full); it != c.end()) return it->second;
  if (!ReadDocument("clip", path, ".clip.json", file, doc, why)) return nullptr;
  ReadContext ctx(file);
  std::shared_ptr<AnimClip> clip = ReadAnimClip(doc, ctx, path);
  if (!clip) {
    if (why) *why = Join(ctx.errors());
    return nullptr;
  }
  c[file] = clip;
  return clip;
}

void AnimAssets::UnloadUnused() {
  auto drop = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (it->second.use_count() == 1)
        it = map.erase(it);
      else
        ++it;
    }
  };
  drop(cache().controllers);
  drop(cache().clips);
}

void AnimAssets::ClearCache() {
  cache().controllers.clear();
  cache().clips.clear();
}

size_t AnimAssets::cachedCount() { return cache().controllers.size() + cache().clips.size(); }

bool FieldCodec<AnimControllerRef>::Read(AnimControllerRef& out, const Json& v, ReadContext& ctx) {
  out = {};
  if (v.is_null()) return true;
  if (!v.is_string()) return ctx.Error("expected a controller path, got " + std::string(JsonKindName(v))), false;
  std::string why;
  out.asset = AnimAssets::LoadController(v.get<std::string>(), &why);
  if (!out.asset) {
    ctx.Error("controller \"" + v.get<std::string>() + "\" not loaded: " + why);
    return false;
  }
  out.path = v.get<std::string>();
  return true;
}

}  // namespace sd
