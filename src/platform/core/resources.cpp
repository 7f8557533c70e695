/*
 * Turns content-relative names into file paths, text and object templates, and makes live objects
 * from those templates. The calls share one process-wide cache that holds the content root, the
 * registered build folders and the prototypes keyed by template path. A template request passes
 * the path check, is read by ContentLoader and is kept; Instantiate then clones the prototype into
 * a world. Keys do not include the root, so changing the root empties the prototypes. Nothing here
 * takes a lock.
 */
#include "platform/core/resources.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/content_loader.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/core/world.h"

namespace sd {

namespace {
struct BuildOutput {
  std::filesystem::path contentRoot, folder;
};

struct Cache {
  std::string root = "content";
  std::vector<BuildOutput> outputs;
  std::filesystem::path outputForRoot;  // of `root`, or empty
  std::map<std::string, std::shared_ptr<GameObject>> prototypes;
  std::set<std::string> loading;  // templates being built, to catch a template that holds itself
};
// Made on first use, so the static initializer below can register a build output before main,
// whatever order the files initialize in.
Cache& cache() {
  static Cache c;
  return c;
}
}  // namespace

namespace {
// Has to run after each change to `root` or `outputs`. Folders are compared on disk, so two
// spellings of one folder match; a pair whose comparison fails is skipped, and the last match
// wins.
void FindOutputForRoot(Cache& c) {
  c.outputForRoot.clear();
  std::error_code ec;
  for (auto& o : c.outputs)
    if (std::filesystem::equivalent(c.root, o.contentRoot, ec) && !ec) c.outputForRoot = o.folder;
}

#if defined(SD_SOURCE_CONTENT_DIR) && defined(SD_BUILT_CONTENT_DIR)
[[maybe_unused]] const bool kBuildOutput =
    (Resources::AddBuildOutput(SD_SOURCE_CONTENT_DIR, SD_BUILT_CONTENT_DIR), true);
#endif
}  // namespace

void Resources::SetContentRoot(std::string dir) {
  cache().root = std::move(dir);
  FindOutputForRoot(cache());
  ClearCache();
}

void Resources::AddBuildOutput(const std::string& contentRoot, const std::string& outputFolder) {
  cache().outputs.push_back({contentRoot, outputFolder});
  FindOutputForRoot(cache());
}

std::optional<std::string> Resources::BuiltContentPath(const std::string& relative) {
  auto inContent = ContentPath(relative);
  const auto& out = cache().outputForRoot;
  if (!inContent || out.empty()) return inContent;
  std::filesystem::path built = out / relative;
  std::error_code ec;
  if (std::filesystem::exists(built, ec)) return built.string();
  return inContent;
}

const std::string& Resources::contentRoot() { return cache().root; }

std::optional<std::string> Resources::ContentPath(const std::string& relative) {
  if (relative.empty() || relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos)
    return std::nullopt;
  std::filesystem::path p(relative);
  if (p.is_absolute() || p.has_root_name()) return std::nullopt;
  // Whole components are compared: "a..b/c" passes, while "a/../b" is refused although it would
  // stay inside.
  for (auto& part : p)
    if (part == "..") return std::nullopt;
  return (std::filesystem::path(cache().root) / p).string();
}

PrototypeLoad Resources::LoadPrototype(const std::string& path) {
  auto fail = [](std::string why) { return PrototypeLoad{nullptr, FailureText(std::move(why)), {}}; };
  auto& c = cache();
  if (auto it = c.prototypes.find(path); it != c.prototypes.end()) return {it->second, {}, {}};
  auto full = ContentPath("resources/" + path + ".json");
  if (!full) return fail("template path \"" + path + "\" is not a path inside the content folder");
  // If A holds B and B holds A, `loading` is {A, B} when A is asked for again, and the chain ends
  // here instead of recursing.
  if (c.loading.count(path)) return fail("template \"" + path + "\" contains itself");
  // Each level of nesting is a reader on the stack: a long chain would exhaust it.
  if (c.loading.size() >= kMaxTemplateNesting)
    return fail("templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " at \"" + path + "\"");
  c.loading.insert(path);
  LoadResult r = ContentLoader::LoadTemplateFile(*full);
  // Erased before the result is checked, so that a template that failed can be tried again without
  // being reported as containing itself.
  c.loading.erase(path);
  if (!r.ok()) return fail(r.message());
  std::shared_ptr<GameObject> proto(std::move(r.roots.front()));
  c.prototypes[path] = proto;
  return {std::move(proto), {}, std::move(r.leftOut)};
}

PrototypeLoad Resources::Reload(const std::string& path) {
  auto& cached = cache().prototypes;
  auto kept = std::move(cached);
  // A moved-from map has no promised contents, so it is emptied explicitly before the load looks
  // in it.
  cached.clear();
  PrototypeLoad fresh = LoadPrototype(path);
  // This also discards nested prototypes that loaded before the failure, so old and new ones are
  // not mixed.
  if (!fresh.ok()) cached = std::move(kept);
  return fresh;
}

GameObject* Resources::Instantiate(const std::string& path, GameObject* parent) {
  auto proto = LoadPrototype(path);
  for (auto& e : proto.leftOut) Log::Error(e);
  if (!proto.ok()) {
    Log::Errorf("cannot create template \"{}\": {}", path, proto.error);
    return nullptr;
  }
  // `proto` shares ownership for the whole call, so the prototype outlives the copying even if the
  // cache drops it.
  GameObject* obj = sd::Instantiate(*proto.value, parent);
  if (obj && Trace::enabled()) Trace::Write("instantiate", {{"template", path}, {"object", obj->name()}});
  return obj;
}

Result<std::string> Resources::LoadText(const std::string& name) {
  for (const char* ext : {".json", ".txt"}) {
    auto full = ContentPath("resources/" + name + ext);
    if (!full) break;
    TextFile f = ReadTextFile(*full);
    if (f.ok()) return {std::move(f.text), {}};
    // Only a missing .json leads on to .txt; one that exists but cannot be read ends the search
    // with its own error.
    if (!f.missing) return Result<std::string>::Fail("text resource \"" + name + "\": " + f.error);
  }
  return Result<std::string>::Fail("text resource \"" + name + "\" not found under " + cache().root + "/resources");
}

void Resources::UnloadUnused() {
  auto& p = cache().prototypes;
  for (auto it = p.begin(); it != p.end();) {
    // A count of one is the map's own pointer, so no caller still holds this prototype.
    if (it->second.use_count() == 1)
      it = p.erase(it);
    else
      ++it;
  }
}

void Resources::ClearCache() { cache().prototypes.clear(); }
size_t Resources::cachedCount() { return cache().prototypes.size(); }

GameObject* Instantiate(const GameObject& src, GameObject* parent) {
  // A parent's own world wins over the current one, so a child lands in the same world as its
  // parent. With neither there is nothing to attach to, and the result is null.
  World* w = parent && parent->world() ? parent->world() : World::Current();
  if (!w) return nullptr;
  return w->Attach(CloneTree(src), parent);
}

// Checks only that the template file exists; its contents are read at instantiation. `out` changes
// on success alone, and null means no template.
bool FieldCodec<Prefab>::Read(Prefab& out, const Json& v, ReadContext& ctx) {
  if (v.is_null()) {
    out.path.clear();
    return true;
  }
  if (!v.is_string()) {
    ctx.Error("expected a template path, got " + std::string(JsonKindName(v)));
    return false;
  }
  std::string path = v.get<std::string>();
  auto full = Resources::ContentPath("resources/" + path + ".json");
  if (!full) {
    ctx.Error("template path \"" + path + "\" is not a path inside the content folder");
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::exists(*full, ec)) {
    ctx.Error("template \"" + path + "\" not found (" + *full + ")");
    return false;
  }
  out.path = std::move(path);
  return true;
}

}  // namespace sd
