/*
 * Builds an AnimController from JSON and looks up parameters and states by id. Data flows in
 * dependency order: parameters are read and indexed, then a layer's states, then the transitions
 * that refer to both by index, and last the channels that the clips of all layers share. The
 * readers report into one ReadContext and return false; their caller drops the element but goes on
 * with its siblings, so one pass can show several errors. A failure at any level ends in nullptr,
 * not in a half-built controller.
 */
#include "platform/anim/anim_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/anim/anim_hash.h"
#include "platform/anim/anim_json.h"

namespace sd {

int AnimLayer::FindState(int32_t id) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].id == id) return static_cast<int>(i);
  return -1;
}

// Pairs sort by id first, which the binary search in FindParameter depends on. They hold positions
// in `parameters`, so inserting, removing or reordering entries makes them stale until this runs
// again.
void AnimController::IndexParameters() {
  sortedIds_.clear();
  for (size_t i = 0; i < parameters.size(); ++i) sortedIds_.emplace_back(parameters[i].id, static_cast<int>(i));
  std::sort(sortedIds_.begin(), sortedIds_.end());
}

int AnimController::FindParameter(int32_t id) const {
  // Indices start at 0, so (id, -1) sorts before a stored pair with that id and lower_bound lands
  // on it. With pairs (5, 1) and (9, 0), id 9 returns 0; id 7 also lands on (9, 0) but fails the
  // id test and gives -1.
  auto it = std::lower_bound(sortedIds_.begin(), sortedIds_.end(), std::pair<int32_t, int>(id, -1));
  return it != sortedIds_.end() && it->first == id ? it->second : -1;
}

int AnimController::FindParameter(std::string_view n) const { return FindParameter(AnimHash(n)); }

namespace {

// Indexed by AnimParamType, so the order must follow the enum.
const char* const kTypeNames[] = {"bool", "float", "int", "trigger"};

// Reads an array member element by element; `each` gets the element and its index.
template <class F>
bool ForEach(const Json* arr, const char* key, ReadContext& ctx, F each) {
  if (!arr) return true;
  ctx.Push(key);
  bool ok = true;
  if (!arr->is_array()) {
    ctx.Error(std::string("expected an array, got ") + JsonKindName(*arr));
    ok = false;
  } else {
    for (size_t i = 0; i < arr->size(); ++i) {
      ctx.Push(i);
      // &= does not short-circuit, so a bad element does not keep the later ones from being read
      // and reported.
      ok &= each((*arr)[i], i);
      ctx.Pop();
    }
  }
  ctx.Pop();
  return ok;
}

bool ReadParameter(const Json& v, AnimParameter& p, ReadContext& ctx) {
  JsonMembers m(v, ctx);
  bool ok = m.Required("name", p.name);
  int type = -1;
  if (m.isObject() && !v.contains("type")) {
    ctx.Error("missing \"type\" (bool, float, int or trigger)");
    ok = false;
  }
  // The index is cast straight to AnimParamType below, so the names must stand in the enum's
  // order: "int" gives 2, which is Int. A missing or unknown type leaves -1, and the default is
  // then not read.
  ok &= m.OptionalName("type", type, {"bool", "float", "int", "trigger"});
  if (type >= 0) p.type = static_cast<AnimParamType>(type);
  if (type >= 0 && v.contains("default")) {
    switch (p.type) {
      case AnimParamType::Bool:
        ok &= m.Optional("default", p.defaultBool);
        break;
      case AnimParamType::Float:
        ok &= m.Optional("default", p.defaultFloat);
        break;
      case AnimParamType::Int:
        ok &= m.Optional("default", p.defaultInt);
        break;
      case AnimParamType::Trigger:
        // Marks the member as known, so RejectUnknown does not report it a second time.
        m.Find("default");
        ctx.Push("default");
        ctx.Error("a trigger has no default; it starts unset");
        ctx.Pop();
        ok = false;
        break;
    }
  }
  ok &= m.RejectUnknown();
  p.id = AnimHash(p.name);
  return ok;
}

// Resolves the parameter name to an index, so the parameters must be read and indexed first, then
// checks that the mode suits the parameter's type. `c` is complete only when this returns true.
bool ReadCondition(const Json& v, AnimCondition& c, const AnimController& ctl, ReadContext& ctx) {
  JsonMembers m(v, ctx);
  std::string param;
  int mode = -1;
  bool ok = m.Required("parameter", param);
  if (m.isObject() && !v.contains("mode")) {
    ctx.Error("missing \"mode\" (if, ifNot, greater, less, equals or notEqual)");
    ok = false;
  }
  ok &= m.OptionalName("mode", mode, {"if", "ifNot", "greater", "less", "equals", "notEqual"});
  bool hasThreshold = v.is_object() && v.contains("threshold");
  ok &= m.Optional("threshold", c.threshold);
  ok &= m.RejectUnknown();
  if (!ok) return false;
  c.parameter = ctl.FindParameter(param);
  // The lookup goes by hash, so the name is compared too: an undeclared name whose hash equals a
  // parameter's would otherwise bind to that parameter silently.
  if (c.parameter < 0 || ctl.parameters[c.parameter].name != param) {
    ctx.Push("parameter");
    ctx.Error("no parameter \"" + param + "\" in this controller");
    ctx.Pop();
    return false;
  }
  c.mode = static_cast<AnimConditionMode>(mode);
  AnimParamType t = ctl.parameters[c.parameter].type;
  bool boolish = t == AnimParamType::Bool || t == AnimParamType::Trigger;
  bool fits = false;
  switch (c.mode) {
    case AnimConditionMode::If:
      fits = boolish;
      break;
    case AnimConditionMode::IfNot:
      fits = t == AnimParamType::Bool;
      break;
    case AnimConditionMode::Greater:
    case AnimConditionMode::Less:
      fits = t == AnimParamType::Float || t == AnimParamType::Int;
      break;
    case AnimConditionMode::Equals:
    case AnimConditionMode::NotEqual:
      fits = t == AnimParamType::Int;
      break;
  }
  ctx.Push("mode");
  if (!fits) {
    ctx.Error("mode \"" + v["mode"].get<std::string>() + "\" does not apply to the " + kTypeNames[static_cast<int>(t)] +
              " parameter \"" + param + "\"");
    ok = false;
  } else if (!boolish && !hasThreshold) {
    ctx.Error("mode \"" + v["mode"].get<std::string>() + "\" needs a \"threshold\"");
    ok = false;
  } else if (boolish && hasThreshold) {
    ctx.Error("a bool or trigger condition takes no \"threshold\"");
    ok = false;
  }
  ctx.Pop();
  // Thresholds are stored as floats for both number types, so a fraction has to be caught here: 2
  // equals its floor and passes, 2.5 has floor 2 and is refused.
  if (ok && t == AnimParamType::Int && c.threshold != std::floor(c.threshold)) {
    ctx.Push("threshold");
    ctx.Error("the threshold of an int parameter must be a whole number");
    ctx.Pop();
    ok = false;
  }
  return ok;
}

bool ReadTransition(const Json& v, AnimTransition& t, const AnimLayer& layer, const AnimController& ctl,
                    ReadContext& ctx, bool anyState) {
  JsonMembers m(v, ctx);
  std::string to;
  bool ok = m.Required("to", to);
  // Presence is recorded apart from the value because exitTime defaults to 1. An explicit 0 counts
  // as an exit time; an absent one leaves the transition to its conditions alone.
  t.hasExitTime = v.is_object() && v.contains("exitTime");
  ok &= m.Optional("exitTime", t.exitTime);
  ok &= m.Optional("duration", t.duration);
  ok &= m.Optional("offset", t.offset);
  // On a state's own transition this member is not looked up, so RejectUnknown reports it.
  if (anyState) ok &= m.Optional("canTransitionToSelf", t.canTransitionToSelf);
  const Json* conditions = m.Find("conditions");
  ok &= m.RejectUnknown();
  ok &= ForEach(conditions, "conditions", ctx, [&](const Json& c, size_t) {
    AnimCondition cond;
    if (!ReadCondition(c, cond, ctl, ctx)) return false;
    t.conditions.push_back(cond);
    return true;
  });
  if (!ok) return false;
  auto checkRange = [&](const char* key, float value, float lo, const char* what) {
    if (value >= lo) return true;
    ctx.Push(key);
    ctx.Error(what);
    ctx.Pop();
    return false;
  };
  ok &= checkRange("exitTime", t.exitTime, 0, "exit time must not be negative");
  ok &= checkRange("duration", t.duration, 0, "duration must not be negative");
  ok &= checkRange("offset", t.offset, 0, "offset must not be negative");
  if (!t.hasExitTime && t.conditions.empty()) {
    ctx.Error("a transition needs conditions or an exit time (it would be taken at once, every time)");
    ok = false;
  }
  t.destination = -1;
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == to) t.destination = static_cast<int>(i);
  if (t.destination < 0) {
    ctx.Push("to");
    ctx.Error("no state \"" + to + "\" in layer \"" + layer.name + "\"");
    ctx.Pop();
    ok = false;
  }
  return ok;
}

// Fills everything but the transitions and curveChannels, which need the layer's full list of
// states and the controller's full set of clips.
bool ReadState(const Json& v, AnimState& s, ReadContext& ctx, const AnimClipResolver& clips) {
  JsonMembers m(v, ctx);
  bool ok = m.Required("name", s.name);
  s.id = AnimHash(s.name);
  ok &= m.Optional("speed", s.speed);
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused as
  // well.
  if (!(s.speed >= 0 && s.speed <= kMaxStateSpeed)) {
    ctx.Push("speed");
    ctx.Error(fmt::format("speed must be from 0 to {:g}", kMaxStateSpeed));
    ctx.Pop();
    ok = false;
  }
  const Json* clip = m.Find("clip");
  bool hasLoop = v.is_object() && v.contains("loop");
  ok &= m.Optional("loop", s.loop);
  const Json* behaviours = m.Find("behaviours");
  m.Find("transitions");  // read once every state of the layer is known
  ok &= m.RejectUnknown();
  if (clip && !clip->is_null()) {
    ctx.Push("clip");
    if (clip->is_string()) {
      auto loaded = clips(clip->get<std::string>());
      s.clip = std::move(loaded.value);
      if (!loaded.ok()) {
        ctx.Error("clip \"" + clip->get<std::string>() + "\" not loaded: " + loaded.error);
        ok = false;
      }
    } else if (clip->is_object()) {
      s.clip = ReadAnimClip(*clip, ctx, ctx.file() + "#" + ctx.Location());
      ok &= s.clip != nullptr;
    } else {
      ctx.Error(std::string("expected a clip path or a clip object, got ") + JsonKindName(*clip));
      ok = false;
    }
    ctx.Pop();
  }
  // Only an absent "loop" takes the clip's value, so an explicit false overrides a looping clip.
  // This has to follow the clip's loading.
  if (s.clip && !hasLoop) s.loop = s.clip->loop;
  ok &= ForEach(behaviours, "behaviours", ctx, [&](const Json& b, size_t) {
    auto behaviour = StateBehaviourRegistry::Read(b, ctx);
    if (!behaviour) return false;
    s.behaviours.push_back(std::move(behaviour));
    return true;
  });
  return ok;
}

bool ReadLayer(const Json& v, AnimLayer& layer, const AnimController& ctl, ReadContext& ctx,
               const AnimClipResolver& clips) {
  JsonMembers m(v, ctx);
  bool ok = m.Required("name", layer.name);
  ok &= m.Optional("weight", layer.weight);
  if (layer.weight < 0 || layer.weight > 1) {
    ctx.Push("weight");
    ctx.Error("a layer's weight lies from 0 to 1");
    ctx.Pop();
    ok = false;
  }
  std::string defaultState;
  bool hasDefault = v.is_object() && v.contains("defaultState");
  ok &= m.Optional("defaultState", defaultState);
  const Json* states = m.Find("states");
  const Json* anyState = m.Find("anyState");
  ok &= m.RejectUnknown();
  if (!m.isObject()) return false;
  if (!states || !states->is_array() || states->empty()) {
    ctx.Error("a layer needs \"states\": an array of one or more states");
    return false;
  }
  ok &= ForEach(states, "states", ctx, [&](const Json& sv, size_t) {
    AnimState s;
    if (!ReadState(sv, s, ctx, clips)) return false;
    // Name and id must both be unique: transitions find a state by name, FindState by id, and it
    // would return only the first of two states with the same hash.
    for (auto& other : layer.states)
      if (other.name == s.name || other.id == s.id) {
        ctx.Error(other.name == s.name ? "a second state named \"" + s.name + "\""
                                       : "states \"" + other.name + "\" and \"" + s.name + "\" have the same id");
        return false;
      }
    layer.states.push_back(std::move(s));
    return true;
  });
  // Stopping here keeps element i of the JSON array equal to layer.states[i] in the next pass. A
  // failed state is not pushed, so if element 1 of 3 failed, element 2 would sit at index 1 and
  // transitions would land on the wrong state.
  if (!ok) return false;
  // Transitions name their destination, so they are read once every state exists.
  ok &= ForEach(states, "states", ctx, [&](const Json& sv, size_t i) {
    return ForEach(sv.is_object() && sv.contains("transitions") ? &sv["transitions"] : nullptr, "transitions", ctx,
                   [&](const Json& tv, size_t) {
                     AnimTransition t;
                     if (!ReadTransition(tv, t, layer, ctl, ctx, false)) return false;
                     layer.states[i].transitions.push_back(std::move(t));
                     return true;
                   });
  });
  ok &= ForEach(anyState, "anyState", ctx, [&](const Json& tv, size_t) {
    AnimTransition t;
    if (!ReadTransition(tv, t, layer, ctl, ctx, true)) return false;
    layer.anyState.push_back(std::move(t));
    return true;
  });
  if (hasDefault) {
    // Without the member, defaultState stays 0, the first state, which exists because an empty
    // list was refused above.
    layer.defaultState = -1;
    for (size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == defaultState) layer.defaultState = static_cast<int>(i);
    if (layer.defaultState < 0) {
      ctx.Push("defaultState");
      ctx.Error("no state \"" + defaultState + "\" in layer \"" + layer.name + "\"");
      ctx.Pop();
      ok = false;
    }
  }
  return ok;
}

// Gives every (part, property) that some clip animates one channel.
void BuildChannels(AnimController& ctl) {
  // Leaves curveChannels[i] matching clip->curves[i]. If the first clip has curves (LeftLeg,
  // rotation) and (LeftLeg, position), they take channels 0 and 1; a (LeftLeg, rotation) curve in
  // a later clip reuses 0.
  for (auto& layer : ctl.layers)
    for (auto& state : layer.states) {
      if (!state.clip) continue;
      for (auto& curve : state.clip->curves) {
        auto b = std::find(ctl.bones.begin(), ctl.bones.end(), curve.bone);
        // For a part not yet listed this is the current size, the index push_back is about to give
        // it. It is computed first because push_back may invalidate `b`.
        int bone = static_cast<int>(b - ctl.bones.begin());
        if (b == ctl.bones.end()) ctl.bones.push_back(curve.bone);
        int channel = -1;
        for (size_t c = 0; c < ctl.channels.size(); ++c)
          if (ctl.channels[c].bone == bone && ctl.channels[c].property == curve.property) channel = static_cast<int>(c);
        if (channel < 0) {
          channel = static_cast<int>(ctl.channels.size());
          ctl.channels.push_back({bone, curve.property});
        }
        state.curveChannels.push_back(channel);
      }
    }
}

}  // namespace

std::shared_ptr<AnimController> ReadAnimController(const Json& v, ReadContext& ctx, std::string name,
                                                   const AnimClipResolver& clips) {
  auto ctl = std::make_shared<AnimController>();
  ctl->name = std::move(name);
  JsonMembers m(v, ctx);
  if (!m.isObject()) return nullptr;
  const Json* params = m.Find("parameters");
  const Json* layers = m.Find("layers");
  bool ok = m.RejectUnknown();
  ok &= ForEach(params, "parameters", ctx, [&](const Json& pv, size_t) {
    AnimParameter p;
    if (!ReadParameter(pv, p, ctx)) return false;
    // Two names with one hash are refused as well, since FindParameter could reach only the one
    // with the lower index.
    for (auto& other : ctl->parameters)
      if (other.name == p.name || other.id == p.id) {
        ctx.Error(other.name == p.name ? "a second parameter named \"" + p.name + "\""
                                       : "parameters \"" + other.name + "\" and \"" + p.name + "\" have the same id");
        return false;
      }
    ctl->parameters.push_back(std::move(p));
    return true;
  });
  // Must precede the layers, whose conditions look parameters up through this index.
  ctl->IndexParameters();
  if (!ok) return nullptr;
  if (!layers || !layers->is_array() || layers->empty()) {
    if (layers) ctx.Push("layers");
    ctx.Error("a controller needs \"layers\": an array of one or more layers");
    if (layers) ctx.Pop();
    return nullptr;
  }
  ok &= ForEach(layers, "layers", ctx, [&](const Json& lv, size_t) {
    AnimLayer layer;
    if (!ReadLayer(lv, layer, *ctl, ctx, clips)) return false;
    ctl->layers.push_back(std::move(layer));
    return true;
  });
  if (!ok) return nullptr;
  BuildChannels(*ctl);
  return ctl;
}

}  // namespace sd
