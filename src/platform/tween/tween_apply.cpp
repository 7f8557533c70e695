// What each kind of tween reads when it starts and writes as it plays.
#include <cmath>

#include "platform/tween/tween_record.h"

namespace sd {

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0) {  // q and -q are the same turn; take the one that is nearer
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa, wb;
  if (d > 0.9995f) {
    wa = 1 - t;  // nearly equal: a straight blend is exact enough and avoids 0 / 0
    wb = t;
  } else {
    const float theta = std::acos(d), s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

void CaptureStart(TweenRecord& r, GameObject& target) {
  Transform& tf = target.transform();
  switch (r.kind) {
    case TweenKind::Move:
      r.from = tf.position();
      break;
    case TweenKind::MoveAxis:
      r.from.x = tf.position()[r.axis];
      break;
    case TweenKind::LocalMove:
      r.from = tf.localPosition();
      break;
    case TweenKind::LocalMoveAxis:
      r.from.x = tf.localPosition()[r.axis];
      break;
    case TweenKind::Rotate:
      r.qFrom = tf.rotation();
      break;
    case TweenKind::LocalRotate:
      r.qFrom = tf.localRotation();
      break;
    case TweenKind::Scale:
      r.from = tf.localScale();
      break;
    case TweenKind::ScaleAxis:
      r.from.x = tf.localScale()[r.axis];
      break;
    case TweenKind::Alpha:
      r.from.x = r.alpha ? r.alpha->alpha() : 0;
      break;
    case TweenKind::Path:
      // Room for the start point was reserved at creation: no allocation here.
      r.points.insert(r.points.begin(), tf.position());
      r.path.Build(r.points, r.resolution);
      break;
    case TweenKind::Sequence:
      break;
  }
}

namespace {
// Pinned to the end value at e == 1, which a + (b - a) * 1 may miss by a rounding.
float Blend(float a, float b, float e) { return e == 1 ? b : a + (b - a) * e; }
Vector3 Blend(Vector3 a, Vector3 b, float e) { return e == 1 ? b : Vector3::LerpUnclamped(a, b, e); }
Quaternion Turn(Quaternion a, Quaternion b, float e) { return e == 1 ? b : SlerpUnclamped(a, b, e); }
}  // namespace

void ApplyTween(TweenRecord& r, GameObject& target, float e) {
  Transform& tf = target.transform();
  const float x = Blend(r.from.x, r.to.x, e);
  switch (r.kind) {
    case TweenKind::Move:
      tf.SetPosition(Blend(r.from, r.to, e));
      break;
    case TweenKind::MoveAxis: {
      // Only the one axis is written, so whatever moves the others keeps doing so.
      Vector3 p = tf.position();
      p[r.axis] = x;
      tf.SetPosition(p);
      break;
    }
    case TweenKind::LocalMove:
      tf.SetLocalPosition(Blend(r.from, r.to, e));
      break;
    case TweenKind::LocalMoveAxis: {
      Vector3 p = tf.localPosition();
      p[r.axis] = x;
      tf.SetLocalPosition(p);
      break;
    }
    case TweenKind::Rotate:
      tf.SetRotation(Turn(r.qFrom, r.qTo, e));
      break;
    case TweenKind::LocalRotate:
      tf.SetLocalRotation(Turn(r.qFrom, r.qTo, e));
      break;
    case TweenKind::Scale:
      tf.SetLocalScale(Blend(r.from, r.to, e));
      break;
    case TweenKind::ScaleAxis: {
      Vector3 s = tf.localScale();
      s[r.axis] = x;
      tf.SetLocalScale(s);
      break;
    }
    case TweenKind::Alpha:
      if (r.alpha) r.alpha->SetAlpha(x);
      break;
    case TweenKind::Path:
      tf.SetPosition(r.path.PointAt(e));
      break;
    case TweenKind::Sequence:
      break;
  }
}

}  // namespace sd
