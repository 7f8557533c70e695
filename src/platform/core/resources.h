#pragma once
// Content by path: object templates ("Levels/Level_1" -> content/resources/Levels/
// Level_1.json), text resources ("settings"), scenes ("Main" -> content/scenes/Main.json)
// and files below the content root.
#include <memory>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/result.h"

namespace sd {

// A template's prototype as LoadPrototype hands it back.
struct [[nodiscard]] PrototypeLoad {
  std::shared_ptr<const GameObject> value;  // null whenever error is set
  std::string error;                        // the file's errors, one per line: nothing was loaded
  // Errors of parts left out of the prototype (see LoadResult::leftOut), handed back by the
  // load that read the file only: a cached prototype reports them no more.
  std::vector<std::string> leftOut;
  bool ok() const { return error.empty(); }
};

class Resources {
 public:
  static void SetContentRoot(std::string dir);
  static const std::string& contentRoot();
  // The full path of a content file, or nullopt when `relative` could leave the content
  // folder (absolute, "..", backslashes, NUL).
  static std::optional<std::string> ContentPath(const std::string& relative);
  // Where a file made from the content at build time (a baked navigation mesh) is read:
  // the build's output folder for this content root when the file is there, else the
  // same place as ContentPath. Two builds of one source tree so never share such files.
  static std::optional<std::string> BuiltContentPath(const std::string& relative);
  // Files built from the content folder `contentRoot` live below `outputFolder`, in the
  // same layout. The build registers its own pair; a content root of another folder is
  // not affected.
  static void AddBuildOutput(const std::string& contentRoot, const std::string& outputFolder);

  // The template's prototype (detached, never awake), loaded once and kept until
  // UnloadUnused. On failure the error holds the file's errors, one per line.
  static PrototypeLoad LoadPrototype(const std::string& path);
  // `path` read afresh from disk, with every template it uses, for content that changed while
  // the game runs. On success the cache holds the new prototypes (every other one is read
  // again when next asked for); on failure the cache is as it was, so the last good one stays.
  // Prototypes handed out before stay valid, as they were.
  static PrototypeLoad Reload(const std::string& path);
  // A new live instance of a template under `parent` (or as a scene root); nullptr and an
  // error line naming the file when the template cannot be loaded, an error line for each
  // part left out of it when it is read.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
  // The text of content/resources/<name>.json (or .txt); an error naming the resource
  // when it is missing or cannot be read.
  static Result<std::string> LoadText(const std::string& name);
  // Drops cached templates that nothing else holds.
  static void UnloadUnused();
  static void ClearCache();
  static size_t cachedCount();
};

// A copy of `src` (a live object or a prototype) placed under `parent` or as a scene root.
GameObject* Instantiate(const GameObject& src, GameObject* parent = nullptr);

// A reference to an object template asset, written in content as its path.
struct Prefab {
  std::string path;
  explicit operator bool() const { return !path.empty(); }
  GameObject* Instantiate(GameObject* parent = nullptr) const { return Resources::Instantiate(path, parent); }
};

template <>
struct FieldCodec<Prefab> {
  static bool Read(Prefab& out, const Json& v, ReadContext& ctx);
  static void Copy(Prefab& d, const Prefab& s, const CloneMap&) { d = s; }
};

}  // namespace sd
