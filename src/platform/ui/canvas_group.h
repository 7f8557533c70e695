#pragma once
// An opacity group: its alpha multiplies the opacity of everything below it, and it can
// make its subtree not interactable or transparent to pointers.
#include "platform/core/alpha_target.h"
#include "platform/core/component.h"

namespace sd {

// Owned by its object; in effect while active and enabled.
class CanvasGroup final : public Component, public AlphaTarget {
 public:
  bool interactable = true;    // false: buttons below do not react
  bool blocksRaycasts = true;  // false: pointers pass through everything below
  bool ignoreParentGroups = false;

  float alpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a; }

 private:
  friend struct CanvasGroupFields;
  float alpha_ = 1;
};

}  // namespace sd
