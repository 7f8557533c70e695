#pragma once
// Animation assets by content path, loaded once and shared:
//   controller "Sample"       -> content/anim/Sample.controller.json
//   clip       "Humanoid/Run" -> content/anim/Humanoid/Run.clip.json
#include <memory>
#include <string>

#include "platform/anim/anim_controller.h"
#include "platform/core/result.h"

namespace sd {

class AnimAssets {
 public:
  // The controller (and the clips it names); on failure the error has one line per fault,
  // each naming the file and the JSON location. Failures are not cached.
  static Result<std::shared_ptr<const AnimController>> LoadController(const std::string& path);
  static Result<std::shared_ptr<const AnimClip>> LoadClip(const std::string& path);
  // A controller from a document in memory; `file` names it in messages. Not cached.
  static Result<std::shared_ptr<const AnimController>> ControllerFromJson(const Json& doc, const std::string& file);
  static Result<std::shared_ptr<const AnimClip>> ClipFromJson(const Json& doc, const std::string& file);
  // Drops cached assets that nothing else holds (controllers first, then their clips).
  static void UnloadUnused();
  // Drops every cached asset; animators keep the ones they hold.
  static void ClearCache();
  static size_t cachedCount();
};

// A reference to a controller asset, written in content as its path. Reading it loads and
// checks the controller, so that a scene naming a broken controller does not load.
struct AnimControllerRef {
  std::string path;
  std::shared_ptr<const AnimController> asset;  // set by the content reader or in code; else loaded by path
  explicit operator bool() const { return asset || !path.empty(); }
};

template <>
struct FieldCodec<AnimControllerRef> {
  static bool Read(AnimControllerRef& out, const Json& v, ReadContext& ctx);
  static void Copy(AnimControllerRef& d, const AnimControllerRef& s, const CloneMap&) { d = s; }
};

}  // namespace sd
