#pragma once
// The stored state of one tween or sequence. Internal to the tween module and its tests.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/alpha_target.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/catmull_rom_path.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace sd {

enum class TweenKind : uint8_t {
  Move,      // world position
  MoveAxis,  // one axis of the world position
  LocalMove,
  LocalMoveAxis,
  Rotate,  // world rotation, the shortest way
  LocalRotate,
  Scale,  // local scale, all axes
  ScaleAxis,
  Alpha,
  Path,  // world position along a curve from where the target stands
  Sequence,
};

constexpr uint32_t kNoTween = 0xffffffffu;

struct TweenRecord {
  enum class State : uint8_t { Free, Alive, Done };

  // One entry of a sequence: a part, or an interval (part == kNoTween).
  struct Item {
    uint32_t part = kNoTween;
    float interval = 0;
    double offset = 0;  // sequence time at which it begins; set when the sequence starts
  };

  // What every step reads comes first, so that a plain tween's step touches two cache lines.
  uint32_t serial = 0;  // matches the handle's; 0 while free
  State state = State::Free;
  TweenKind kind = TweenKind::Move;
  bool started = false;  // delay over, start values read
  bool stepped = false;  // advanced at least once: too late to join a sequence
  int axis = 0;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  int loops = 1;
  float duration = 0, delay = 0;
  uint32_t sequence = kNoTween;  // the sequence that drives it
  double elapsed = 0;            // game time since it was made, its delay included
  uint64_t bornFrame = 0;        // a tween made during a frame's updates joins that frame's tween step at no time
  Ref<GameObject> target;
  Ref<Object> link;    // optional: ends the tween when destroyed
  Ref<Object> keeper;  // alpha tweens: the object that owns `alpha`
  AlphaTarget* alpha = nullptr;
  Vector3 from, to;  // vectors, or x alone for one axis and alpha
  EaseShape shape;

  Quaternion qFrom, qTo;
  std::vector<Vector3> points;  // path: the points as given, then the start point in front
  int resolution = 10;
  CatmullRomPath path;

  std::vector<Item> items;  // sequence
  double total = 0;         // sequence: its length without its own delay

  std::function<void()> onStart, onComplete;

  // The target, link or keeper was set and has been destroyed since.
  bool LostOwner() const { return (target.id() && !target) || (link.id() && !link) || (keeper.id() && !keeper); }
};

// Reads the start values of a tween from its target (not for sequences).
void CaptureStart(TweenRecord& r, GameObject& target);
// Sets the target to eased progress `e` between the start and end values.
void ApplyTween(TweenRecord& r, GameObject& target, float e);
// Negative or not-a-number times are a caller's slip: one error line, and 0 s is used.
float CheckedSeconds(float seconds, const char* what);
// Shortest-way spherical interpolation that extrapolates beyond [0, 1] for overshooting eases.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

}  // namespace sd
