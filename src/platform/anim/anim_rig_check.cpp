// The content check binds every animator it builds to its rig, as the game does at start:
// a clip that animates a part the rig lacks is an error of the file that holds the animator.
#include <fmt/format.h>

#include "platform/anim/anim_assets.h"
#include "platform/anim/animator.h"
#include "platform/core/content_check.h"
#include "platform/core/game_object.h"

namespace sd {

namespace {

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
    if (const std::string missing = Animator::MissingParts(o, *ctl); !missing.empty())
      errors.push_back(fmt::format("{} (object \"{}\" component Animator): controller \"{}\": no part named {} below it",
                                   file, path, ctl->name, missing));
  }
  for (auto& child : o.children()) CheckTree(file, *child, path + "/" + child->name(), errors);
}

[[maybe_unused]] const bool kRigCheck = RegisterContentTreeCheck(
    [](const std::string& file, const GameObject& root, std::vector<std::string>& errors) {
      CheckTree(file, root, root.name(), errors);
    });

}  // namespace

}  // namespace sd
