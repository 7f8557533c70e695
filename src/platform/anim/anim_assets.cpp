/*
 * Loads controllers and clips from JSON and shares them through one cache for the whole program,
 * keyed by full file path. A load by path looks in the cache, reads and parses the document while
 * a ReadContext gathers the errors, and stores the asset if that succeeded. The controller reader
 * is handed LoadClip, so clips it loads that way are cached and shared between controllers. The
 * in-memory variants, the content check and the field codec build on the same readers.
 */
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
  // Built on first use, so it is ready even for a call made while other static objects are still
  // being initialised.
  static Cache c;
  return c;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  // The line break goes before each line but the first, so the text has none at its end: "a" and
  // "b" give "a\nb".
  for (auto& l : lines) out += (out.empty() ? "" : "\n") + l;
  return out;
}

// The document of content/anim/<path><suffix>; `file` is set to its full path when it has one.
Result<Json> ReadDocument(const std::string& kind, const std::string& path, const char* suffix, std::string& file) {
  auto full = Resources::ContentPath("anim/" + path + suffix);
  // `file` is left untouched on this way out; a file that cannot be read still sets it.
  if (!full) return Result<Json>::Fail(kind + " path \"" + path + "\" is not a path inside the content folder");
  file = *full;
  Result<std::string> text = ContentLoader::ReadFile(*full);
  if (!text.ok()) return Result<Json>::Fail(*full + ": " + kind + " \"" + path + "\" not found");
  return ContentLoader::ParseJson(text.value, *full);
}

// What an asset read from `doc` hands back: the asset, or every error the read found.
template <class T>
Result<std::shared_ptr<const T>> Finish(std::shared_ptr<const T> asset, const ReadContext& ctx) {
  // A null asset is how the readers signal failure; the reasons are then in the context.
  if (!asset) return Result<std::shared_ptr<const T>>::Fail(Join(ctx.errors()));
  return {std::move(asset), {}};
}

// content/anim/<path><suffix>, read once: later loads share the cached asset. Failures
// are not cached.
template <class T, class Read>
Result<std::shared_ptr<const T>> LoadCached(std::map<std::string, std::shared_ptr<const T>>& cached,
                                            const std::string& kind, const std::string& path, const char* suffix,
                                            const Read& read) {
  using Loaded = Result<std::shared_ptr<const T>>;
  auto full = Resources::ContentPath("anim/" + path + suffix);
  // A path that does not resolve is not reported here: it falls through to ReadDocument, which
  // words the error.
  if (full)
    if (auto it = cached.find(*full); it != cached.end()) return {it->second, {}};
  std::string file;
  Result<Json> doc = ReadDocument(kind, path, suffix, file);
  if (!doc.ok()) return Loaded::Fail(std::move(doc.error));
  ReadContext ctx(file);
  Loaded asset = Finish<T>(read(doc.value, ctx), ctx);
  // `file` now holds the same full path the lookup above used, so the next load finds the asset.
  if (asset.ok()) cached[file] = asset.value;
  return asset;
}

// The content check reads every controller and clip as the game would.
[[maybe_unused]] const bool kControllerCheck = RegisterAnimContentCheck(
    ".controller.json", [](const std::string& file, const Json& doc, std::vector<std::string>& errors) {
      ReadContext ctx(file);
      // The controller itself is dropped at once, since the check wants just the errors. LoadClip
      // is the caching loader, so clips fetched through it stay in the cache.
      ReadAnimController(doc, ctx, file, AnimAssets::LoadClip);
      errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    });
// The constant exists for its initialiser, which registers the check before the program asks for
// it; maybe_unused silences the warning about a variable nobody reads.
[[maybe_unused]] const bool kClipCheck = RegisterAnimContentCheck(
    ".clip.json", [](const std::string& file, const Json& doc, std::vector<std::string>& errors) {
      ReadContext ctx(file);
      ReadAnimClip(doc, ctx, file);
      errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    });

}  // namespace

Result<std::shared_ptr<const AnimController>> AnimAssets::ControllerFromJson(const Json& doc, const std::string& file) {
  ReadContext ctx(file);
  return Finish<AnimController>(ReadAnimController(doc, ctx, file, LoadClip), ctx);
}

Result<std::shared_ptr<const AnimClip>> AnimAssets::ClipFromJson(const Json& doc, const std::string& file) {
  ReadContext ctx(file);
  return Finish<AnimClip>(ReadAnimClip(doc, ctx, file), ctx);
}

Result<std::shared_ptr<const AnimController>> AnimAssets::LoadController(const std::string& path) {
  return LoadCached<AnimController>(
      cache().controllers, "controller", path, ".controller.json",
      [&](const Json& doc, ReadContext& ctx) { return ReadAnimController(doc, ctx, path, LoadClip); });
}

Result<std::shared_ptr<const AnimClip>> AnimAssets::LoadClip(const std::string& path) {
  return LoadCached<AnimClip>(cache().clips, "clip", path, ".clip.json",
                              [&](const Json& doc, ReadContext& ctx) { return ReadAnimClip(doc, ctx, path); });
}

void AnimAssets::UnloadUnused() {
  auto drop = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      // A count of 1 is the map's own reference, so nobody else holds the asset. erase returns the
      // next iterator, which is why only the other branch steps forward.
      if (it->second.use_count() == 1)
        it = map.erase(it);
      else
        ++it;
    }
  };
  // Dropping a controller releases the clips it holds, so their counts can fall to 1 in time for
  // the second pass. In the other order those clips would stay until the next call.
  drop(cache().controllers);
  drop(cache().clips);
}

void AnimAssets::ClearCache() {
  // An asset still held elsewhere lives on, but a later load of its path parses a new object, so
  // two copies can exist side by side.
  cache().controllers.clear();
  cache().clips.clear();
}

size_t AnimAssets::cachedCount() { return cache().controllers.size() + cache().clips.size(); }

bool FieldCodec<AnimControllerRef>::Read(AnimControllerRef& out, const Json& v, ReadContext& ctx) {
  // Cleared first, so that null, which validly means no controller, and every failure leave an
  // empty reference and not the old one.
  out = {};
  if (v.is_null()) return true;
  if (!v.is_string()) {
    ctx.Error("expected a controller path, got " + std::string(JsonKindName(v)));
    return false;
  }
  auto loaded = AnimAssets::LoadController(v.get<std::string>());
  if (!loaded.ok()) {
    ctx.Error("controller \"" + v.get<std::string>() + "\" not loaded: " + loaded.error);
    return false;
  }
  out.asset = std::move(loaded.value);
  out.path = v.get<std::string>();
  return true;
}

}  // namespace sd
