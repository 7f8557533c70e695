#pragma once
// The desktop ad service's screens, drawn above the game on canvases of their own that
// survive scene loads: the ad player (creative, countdown, progress, close and
// learn-more buttons), the consent dialog and the consent authorisation page.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sd {

// Built in the current world; its objects go when the overlay is destroyed (or with
// the world).
struct AdOverlay {
  Ref<GameObject> root;
  Ref<Text> countdown;  // "Reward in 4" / "Ad 4" while playing
  Ref<Text> status;     // what happened, once it did
  Ref<Image> progress;  // fill 0..1 over the ad's length
  Ref<Button> close;
  Ref<Text> closeLabel;
  Ref<Button> learnMore;

  static AdOverlay Build(bool rewarded, const std::string& creative, std::function<void()> onClose,
                         std::function<void()> onLearnMore);
  void Destroy();
};

struct ConsentOverlay {
  Ref<GameObject> root;
  Ref<Button> accept;   // "Accept" / "Allow"
  Ref<Button> decline;  // "Not now" / "Don't allow"

  // The first question, asked once to users who need it.
  static std::unique_ptr<ConsentOverlay> BuildDialog(std::function<void()> onAccept, std::function<void()> onLater);
  // The page that records a decision either way.
  static std::unique_ptr<ConsentOverlay> BuildAuthorizationPage(std::function<void()> onAllow,
                                                                std::function<void()> onDeny);
  ~ConsentOverlay();
};

}  // namespace sd
