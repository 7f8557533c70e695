#pragma once
// What a colour-alpha tween drives: text labels, images and opacity groups implement it.
// It lives in core so that the UI and the tweens each depend on it, not on each other.

namespace sd {

// An opacity in [0, 1] that a tween may read and set. The implementer owns it.
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace sd
