/*
 * Turns the JSON of an animation clip into curves and events, and samples those curves.
 * ReadAnimClip reads each curve and event through the helpers at the top, goes on after an error
 * so that one pass reports several, and returns a clip only when there were none. Rotations arrive
 * as Euler degrees and are quaternions from then on, held in the same four-float value as
 * positions and scales. AnimCurve::Prepare has to run once the keys are final, because Sample
 * reuses the arcs it stores. ToAnimValue and ApplyAnimValue carry values between a Transform and
 * this form.
 */
#include "platform/anim/anim_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_json.h"

namespace sd {

namespace {

Quaternion AsQuat(const AnimValue& v) { return {v.x, v.y, v.z, v.w}; }
AnimValue FromQuat(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// The outputs count only when this returns true: a bad value can leave the time set and the value
// not. Each Push is popped before any return, so the caller's location in the context stays right.
bool ReadKey(const Json& key, AnimProperty property, float& time, AnimValue& value, ReadContext& ctx) {
  if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
    ctx.Error("expected a key [time, [x, y, z]], got " + std::string(JsonKindName(key)));
    return false;
  }
  ctx.Push(size_t(0));
  bool ok = FieldCodec<float>::Read(time, key[0], ctx);
  ctx.Pop();
  float f[3];
  ctx.Push(size_t(1));
  ok = ok &&
       ReadNumbers(key[1], f, 3, ctx, property == AnimProperty::Rotation ? "Euler degrees [x, y, z]" : "[x, y, z]");
  ctx.Pop();
  if (!ok) return false;
  value = property == AnimProperty::Rotation ? FromQuat(Quaternion::Euler(f[0], f[1], f[2]))
                                             : AnimValue(f[0], f[1], f[2], 0);
  return true;
}

// On false the curve may be half filled, and the caller drops it.
bool ReadCurve(const Json& v, AnimCurve& c, ReadContext& ctx) {
  JsonMembers m(v, ctx);
  if (!m.isObject()) return false;
  int property = -1, interp = 0;
  bool ok = m.Required("bone", c.bone);
  if (ok && c.bone.empty()) {
    ctx.Push("bone");
    ctx.Error("a curve animates a named part below the animator's object, not the object itself");
    ctx.Pop();
    ok = false;
  }
  // OptionalName accepts an absent member, so absence is reported here. The property then stays at
  // -1 and the keys are not read, since it decides whether three numbers are Euler degrees or
  // plain xyz.
  if (!m.Find("property")) {
    ctx.Error("missing \"property\"");
    ok = false;
  }
  ok &= m.OptionalName("property", property, {"position", "rotation", "scale"});
  ok &= m.OptionalName("interp", interp, {"linear", "smooth", "step"});
  if (property >= 0) c.property = static_cast<AnimProperty>(property);
  c.interp = static_cast<AnimInterp>(interp);
  const Json* keys = m.Find("keys");
  // Goes by what was looked up before it, so the lookup of the keys has to come first.
  ok &= m.RejectUnknown();
  if (!keys) {
    ctx.Error("missing \"keys\"");
    return false;
  }
  ctx.Push("keys");
  if (!keys->is_array() || keys->empty()) {
    ctx.Error("expected an array of one or more keys [time, [x, y, z]]");
    ok = false;
  } else if (property >= 0) {
    for (size_t i = 0; i < keys->size(); ++i) {
      ctx.Push(i);
      float t = 0;
      AnimValue val;
      if (ReadKey((*keys)[i], c.property, t, val, ctx)) {
        // Equal times are refused too, because Sample divides by the gap between neighbouring
        // keys: with times 0, 0.3, 0.3 the third key is the fault.
        if (!c.times.empty() && t <= c.times.back()) {
          ctx.Error("key times must increase");
          ok = false;
        } else if (t < 0) {
          ctx.Error("key time is negative");
          ok = false;
        }
        // Neighbouring rotation keys on the same hemisphere keep every segment the short way.
        if (c.property == AnimProperty::Rotation && !c.values.empty() && glm::dot(c.values.back(), val) < 0) val = -val;
        c.times.push_back(t);
        c.values.push_back(val);
      } else {
        ok = false;
      }
      ctx.Pop();
    }
  }
  ctx.Pop();
  if (ok) c.Prepare();
  return ok;
}

bool ReadEvent(const Json& v, AnimEvent& e, ReadContext& ctx) {
  JsonMembers m(v, ctx);
  bool ok = m.Required("time", e.time);
  ok &= m.Required("function", e.function);
  if (ok && e.function.empty()) {
    ctx.Error("an event needs a method name");
    ok = false;
  }
  // Counts the argument members present, badly typed ones included. Each one read overwrites the
  // one before, which does not matter because more than one is an error. With none, the event
  // keeps its default argument.
  int args = 0;
  if (const Json* a = m.Find("int")) {
    int i = 0;
    ctx.Push("int");
    ok &= FieldCodec<int>::Read(i, *a, ctx);
    ctx.Pop();
    e.arg = i;
    ++args;
  }
  if (const Json* a = m.Find("float")) {
    float f = 0;
    ctx.Push("float");
    ok &= FieldCodec<float>::Read(f, *a, ctx);
    ctx.Pop();
    e.arg = f;
    ++args;
  }
  if (const Json* a = m.Find("string")) {
    std::string text;
    ctx.Push("string");
    ok &= FieldCodec<std::string>::Read(text, *a, ctx);
    ctx.Pop();
    e.arg = std::move(text);
    ++args;
  }
  if (args > 1) {
    ctx.Error("an event takes at most one of \"int\", \"float\" and \"string\"");
    ok = false;
  }
  ok &= m.RejectUnknown();
  return ok;
}

}  // namespace

// Position and scale leave w at 0, and ApplyAnimValue ignores it on the way back.
AnimValue ToAnimValue(AnimProperty p, const Transform& t) {
  switch (p) {
    case AnimProperty::Position:
      return {t.localPosition().x, t.localPosition().y, t.localPosition().z, 0};
    case AnimProperty::Rotation:
      return FromQuat(t.localRotation());
    case AnimProperty::Scale:
      return {t.localScale().x, t.localScale().y, t.localScale().z, 0};
  }
  return {};
}

void ApplyAnimValue(AnimProperty p, const AnimValue& v, Transform& t) {
  switch (p) {
    case AnimProperty::Position:
      t.SetLocalPosition({v.x, v.y, v.z});
      break;
    case AnimProperty::Rotation:
      t.SetLocalRotation(AsQuat(v));
      break;
    case AnimProperty::Scale:
      t.SetLocalScale({v.x, v.y, v.z});
      break;
  }
}

// The ends return their input untouched, which also clamps t: 1.2 gives b and does not overshoot.
AnimValue MixAnimValue(AnimProperty p, const AnimValue& a, const AnimValue& b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  if (p != AnimProperty::Rotation) return a + (b - a) * t;
  return FromQuat(Quaternion::Slerp(AsQuat(a), AsQuat(b), t));
}

// Old arcs are cleared first, so a curve changed to another property or cut to one key keeps none.
// Otherwise there is one arc per neighbouring pair: three keys give two arcs.
void AnimCurve::Prepare() {
  arcs_.clear();
  if (property != AnimProperty::Rotation || values.size() < 2) return;
  arcs_.reserve(values.size() - 1);
  for (size_t i = 0; i + 1 < values.size(); ++i) {
    // The constant half of glm::slerp, in its own order of operations.
    const glm::quat x = AsQuat(values[i]).glm();
    Arc a{AsQuat(values[i + 1]).glm()};
    float cosTheta = glm::dot(x, a.to);
    // A quaternion and its negative are the same rotation, so flipping the far key picks the
    // shorter arc. Only the arc's copy is flipped; the stored key stays as it is.
    if (cosTheta < 0) {
      a.to = -a.to;
      cosTheta = -cosTheta;
    }
    // Nearly equal keys have an angle close to 0, and Sample would divide by its sine. They are
    // marked to blend linearly instead.
    a.linear = cosTheta > 1 - glm::epsilon<float>();
    if (!a.linear) {
      a.angle = std::acos(cosTheta);
      a.sine = std::sin(a.angle);
    }
    arcs_.push_back(a);
  }
}

// Needs at least one key, as front and back of an empty vector are undefined.
AnimValue AnimCurve::Sample(float t) const {
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  // Past the two checks above, t lies between the first and last key, so upper_bound finds a key
  // and it is not the first. With times 0, 0.3, 0.6 and t = 0.45, hi is 2, lo is 1 and f is 0.5.
  // At exactly 0.3 the segment that starts there is chosen, with f = 0.
  size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  size_t lo = hi - 1;
  float f = (t - times[lo]) / (times[hi] - times[lo]);
  if (interp == AnimInterp::Step) return values[lo];
  // Eases in and out, with no slope at either key: 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0.5
  // stays 0.5.
  if (interp == AnimInterp::Smooth) f = f * f * (3 - 2 * f);
  // Position and scale curves have no arcs and blend here, as does a rotation curve that was not
  // prepared. Only the count is compared, so keys changed in place need a new Prepare.
  if (arcs_.size() != times.size() - 1 || f <= 0 || f >= 1) return MixAnimValue(property, values[lo], values[hi], f);
  // The varying half of glm::slerp, so the pose matches the unprepared blend bit for bit.
  const Arc& a = arcs_[lo];
  const glm::quat x = AsQuat(values[lo]).glm();
  glm::quat q;
  if (a.linear)
    q = glm::quat(glm::mix(x.w, a.to.w, f), glm::mix(x.x, a.to.x, f), glm::mix(x.y, a.to.y, f), glm::mix(x.z, a.to.z, f));
  else
    q = (std::sin((1 - f) * a.angle) * x + std::sin(f * a.angle) * a.to) / a.sine;
  return {q.x, q.y, q.z, q.w};
}

std::shared_ptr<AnimClip> ReadAnimClip(const Json& v, ReadContext& ctx, std::string name) {
  auto clip = std::make_shared<AnimClip>();
  clip->name = std::move(name);
  JsonMembers m(v, ctx);
  if (!m.isObject()) return nullptr;
  bool ok = true;
  // Remembered because a length of 0 written in the file and an absent one look the same
  // afterwards, yet only the absent one is derived from the keys and events.
  bool hasLength = m.Find("length") != nullptr;
  ok &= m.Optional("length", clip->length);
  ok &= m.Optional("loop", clip->loop);
  const Json* curves = m.Find("curves");
  const Json* events = m.Find("events");
  ok &= m.RejectUnknown();

  float lastTime = 0;
  if (curves) {
    ctx.Push("curves");
    if (!curves->is_array()) {
      ctx.Error(std::string("expected an array of curves, got ") + JsonKindName(*curves));
      ok = false;
    } else {
      for (size_t i = 0; i < curves->size(); ++i) {
        ctx.Push(i);
        AnimCurve c;
        if (ReadCurve((*curves)[i], c, ctx)) {
          for (auto& other : clip->curves)
            if (other.bone == c.bone && other.property == c.property) {
              ctx.Error("a second curve for the same part and property");
              ok = false;
            }
          lastTime = std::max(lastTime, c.times.back());
          clip->curves.push_back(std::move(c));
        } else {
          ok = false;
        }
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  if (events) {
    ctx.Push("events");
    if (!events->is_array()) {
      ctx.Error(std::string("expected an array of events, got ") + JsonKindName(*events));
      ok = false;
    } else {
      for (size_t i = 0; i < events->size(); ++i) {
        ctx.Push(i);
        AnimEvent e;
        if (ReadEvent((*events)[i], e, ctx)) {
          if (e.time < 0) {
            ctx.Error("event time is negative");
            ok = false;
          }
          lastTime = std::max(lastTime, e.time);
          clip->events.push_back(std::move(e));
        } else {
          ok = false;
        }
        ctx.Pop();
      }
    }
    ctx.Pop();
  }
  // Nothing below runs after an error, so every curve and event of the arrays is in the clip, at
  // the same index as in the JSON.
  if (!ok) return nullptr;
  if (!hasLength) clip->length = lastTime;
  // Written as a negated test so that a NaN length is refused as well.
  if (!(clip->length > 0)) {
    ctx.Push("length");
    ctx.Error(hasLength ? "a clip's length must be above 0 seconds"
                        : "a clip needs a \"length\" above 0 seconds, or keys after time 0");
    ctx.Pop();
    return nullptr;
  }
  // Keys or events past the end would never play.
  auto pastEnd = [&](const char* list, size_t i, const char* what) {
    ctx.Push(list);
    ctx.Push(i);
    ctx.Error(what);
    ctx.Pop();
    ctx.Pop();
    return nullptr;
  };
  // These indices go into the error location, so both checks must come before the sort below
  // reorders the events.
  for (size_t i = 0; i < clip->curves.size(); ++i)
    if (clip->curves[i].times.back() > clip->length) return pastEnd("curves", i, "a key lies after the clip's end");
  for (size_t i = 0; i < clip->events.size(); ++i)
    if (clip->events[i].time > clip->length) return pastEnd("events", i, "event time is after the clip's end");
  // Stable, so events at the same time keep the order in which the file lists them.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  return clip;
}

}  // namespace sd
