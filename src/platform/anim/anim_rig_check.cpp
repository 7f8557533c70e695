// The content check binds every animator it builds to its rig, as the game does at start:
// a clip that animates a part the rig lacks is an error of the file that holds the animator.
#include <fmt/format.h>

#include "platform/anim/anim_assets.h"
#include "platform/anim/anim_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/content_check.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"

namespace sd {

namespace {

// A clip of its own file is named by its content path; one written inline already names its file.
std::string ClipFile(const std::string& name) {
  if (name.find('#') != std::string::npos) return name;
  return Resources::ContentPath("anim/" + name + ".clip.json").value_or(name);
}

void CheckTree(const std::string& file, const GameObject& o, const std::string& path,
               std::vector<std::string>& errors) {
  std::vector<Animator*> animators;
  o.GetComponents(animators);
  for (const Animator* a : animators) {
    std::shared_ptr<const AnimController> ctl = a->controller.asset;
    if (!ctl && !a->controller.path.empty()) {
      auto loaded = AnimAssets::LoadController(a->controller.path);
      if (!loaded.ok()) {
        errors.push_back(fmt::format("{} (object \"{}\" component Animator): {}", file, path, loaded.error));
        continue;
      }
      ctl = loaded.value;
    }
    if (!ctl) continue;
    if (Animator::MissingParts(o, *ctl).empty()) continue;
    // The fault is the clip's: its line is the cause, and every animator that plays it names the
    // clip after its own file, so the check tells it once with how many places met it.
    for (const AnimLayer& layer : ctl->layers)
      for (const AnimState& state : layer.states) {
        if (!state.clip) continue;
        for (const AnimCurve& curve : state.clip->curves) {
          if (Animator::FindPart(o, curve.bone)) continue;
          const std::string clip = ClipFile(state.clip->name);
          errors.push_back(fmt::format("{}: animates a part named \"{}\" that the rig of controller \"{}\" lacks",
                                       clip, curve.bone, ctl->name));
          errors.push_back(fmt::format("{}: object \"{}\" (component Animator), controller \"{}\": {}: no part named "
                                       "\"{}\" below it",
                                       file, path, ctl->name, clip, curve.bone));
        }
      }
  }
  for (auto& child : o.children()) CheckTree(file, *child, path + "/" + child->name(), errors);
}

[[maybe_unused]] const bool kRigCheck = RegisterContentTreeCheck(
    [](const std::string& file, const GameObject& root, std::vector<std::string>& errors) {
      CheckTree(file, root, root.name(), errors);
    });

}  // namespace

}  // namespace sd
