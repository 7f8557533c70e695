#pragma once
// Making tweens. Each call starts a tween on the current engine's tween system and returns
// its handle; with no engine or no tween system, or no target, it makes nothing and
// returns an empty handle. Durations and delays are seconds of scaled game time; start
// values are read when a tween starts (after its delay); the default ease is OutQuad.
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>

#include "platform/core/alpha_target.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace sd {

class Tweens {
 public:
  // World position: all axes, or one.
  static Tween MoveTo(GameObject* target, Vector3 position, float duration);
  static Tween MoveXTo(GameObject* target, float x, float duration);
  static Tween MoveYTo(GameObject* target, float y, float duration);
  static Tween MoveZTo(GameObject* target, float z, float duration);
  // Local position: all axes, or one.
  static Tween LocalMoveTo(GameObject* target, Vector3 position, float duration);
  static Tween LocalMoveXTo(GameObject* target, float x, float duration);
  static Tween LocalMoveYTo(GameObject* target, float y, float duration);
  static Tween LocalMoveZTo(GameObject* target, float z, float duration);
  // World or local rotation to Euler degrees, turning the shortest way.
  static Tween RotateTo(GameObject* target, Vector3 eulerDegrees, float duration);
  static Tween LocalRotateTo(GameObject* target, Vector3 eulerDegrees, float duration);
  // Local scale: uniform, per axis, or one axis.
  static Tween ScaleTo(GameObject* target, float scale, float duration);
  static Tween ScaleTo(GameObject* target, Vector3 scale, float duration);
  static Tween ScaleXTo(GameObject* target, float x, float duration);
  static Tween ScaleYTo(GameObject* target, float y, float duration);
  static Tween ScaleZTo(GameObject* target, float z, float duration);

  // The opacity of a UI element that is a component implementing AlphaTarget.
  template <class T>
  requires std::derived_from<T, Component> && std::derived_from<T, AlphaTarget>
  static Tween FadeTo(T* element, float alpha, float duration) {
    return element ? FadeTo(static_cast<AlphaTarget*>(element), element, &element->gameObject(), alpha, duration)
                   : FadeTo(nullptr, nullptr, nullptr, alpha, duration);
  }
  // The general form: `alpha` lives as long as `keeper`; the tween belongs to `target`.
  // The tween ends quietly when either is destroyed.
  static Tween FadeTo(AlphaTarget* alpha, const Object* keeper, GameObject* target, float value, float duration);

  // World position along a Catmull-Rom curve from where the target stands at the start
  // through `points`, at constant speed; `resolution` pieces per segment. The target is
  // not turned along the way.
  static Tween PathTo(GameObject* target, std::span<const Vector3> points, float duration, int resolution = 10);

  // The timed step: a zero-length tween of `owner`'s scale to 1 after `seconds`, whose
  // completion runs `step`. Keep the handle to cancel the step; killing it never runs it.
  static Tween Delay(GameObject* owner, float seconds, std::function<void()> step);

  // An empty sequence to Append to. With an owner, it ends quietly when the owner goes;
  // it also ends quietly when the target of a part still to play is destroyed.
  static Sequence NewSequence(GameObject* owner = nullptr);
};

}  // namespace sd
