// The animator's frame: state time, transitions, events, state behaviours and the pose.
#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/trace.h"

namespace sd {

namespace {

// Times this close count as reached, so that a 1 s exit time at 40 steps of 0.025 s is
// reached on the 40th step whatever the float rounding of the steps.
constexpr double kTimeEpsilon = 1e-5;
// Hooks that jump to states from inside hooks stop here instead of exhausting the stack.
constexpr int kMaxCallbackDepth = 16;

}  // namespace

void Animator::TraceState(const char* how, int layer, int state) const {
  Trace::Write(
      "anim_state",
      {{"object", gameObject().name()}, {"layer", layer}, {"state", StateOf(layer, state).name}, {"how", how}});
}

// Runs in a fixed order: load, bind, tell the initial states they were entered, advance each
// layer, write the pose. Hooks and event handlers may destroy the animator or swap its controller
// at several points, so each step that calls out reports Stop and nothing after it touches
// members.
void Animator::Advance(float dt) {
  EnsureLoaded();
  if (!ctl_) return;
  // Behaviours replaced from inside a hook are destroyed here, in a later Advance, instead of
  // under the running hook.
  retired_.clear();
  const std::shared_ptr<const AnimController> keep = ctl_;  // a hook may swap the controller
  const uint32_t serial = ctlSerial_;
  Ref<Animator> self(this);
  if (!bound_) Bind();
  for (int l = 0; l < layerCount(); ++l) {
    if (layers_[l].entered) continue;
    // Set before the hook runs, so that a Play from inside it sees an entered state and tells that
    // state it was left.
    layers_[l].entered = true;
    // LayerChanged needs no handling here, since the Play that caused it has already notified its
    // own target.
    if (Notify(l, layers_[l].current.state, true) == Flow::Stop) return;
  }
  // A zero step still goes through the layers, so that conditions are tested while playback stands
  // still.
  const float step = std::isfinite(speed) && speed > 0 && std::isfinite(dt) && dt > 0 ? dt * speed : 0.0f;
  for (int l = 0; l < layerCount(); ++l)
    if (AdvanceLayer(l, step) == Flow::Stop) return;
  if (self && ctlSerial_ == serial) WritePose();
}

Animator::Flow Animator::AdvanceLayer(int l, float step) {
  // Remembered to notice an event handler that switches this layer.
  const uint32_t layerSerial = layers_[l].serial;
  double c0 = 0, c1 = 0;
  Flow f = AdvancePlayback(l, layers_[l].current, step, c0, c1);
  // LayerChanged ends only this layer's work for the frame, as the times in hand belong to a state
  // no longer playing; the other layers go on.
  if (f != Flow::Go) return f == Flow::Stop ? f : Flow::Go;

  if (layers_[l].inTransition) {
    double n0 = 0, n1 = 0;
    f = AdvancePlayback(l, layers_[l].next, step, n0, n1);
    if (f != Flow::Go) return f == Flow::Stop ? f : Flow::Go;
    LayerRun& run = layers_[l];
    run.elapsed += step;
    // With a duration of 0.25 s and steps of 0.1 s, elapsed reaches 0.1, 0.2 and 0.3, so the fade
    // ends on the third step.
    if (run.elapsed < run.duration - kTimeEpsilon) return Flow::Go;
    const int left = run.current.state;
    // Takes over the destination's time and cursor too, so its playback goes on without a jump and
    // without repeating events.
    run.current = run.next;
    run.inTransition = false;
    ++run.serial;
    // Only the exit is told here; the destination heard its enter hook when the fade began.
    return Notify(l, left, false) == Flow::Stop ? Flow::Stop : Flow::Go;
  }
  if (layers_[l].serial != layerSerial) return Flow::Go;
  if (const AnimTransition* t = PickTransition(l, c0, c1)) return StartTransition(l, *t);
  return Flow::Go;
}

// Moves one playing state on by `step` and fires the events it passed; [c0, c1) is the
// window of clip time this frame covered.
Animator::Flow Animator::AdvancePlayback(int l, Playback& pb, float step, double& c0, double& c1) {
  const AnimState& state = StateOf(l, pb.state);
  pb.time += static_cast<double>(step) * state.speed;
  c0 = pb.cursor;
  // Successive windows share a border, so a moment of clip time falls into exactly one. From 0,
  // steps of 0.025 s give [0, 0.02501) and then [0.02501, 0.05001). A step of 0 after that gives
  // an empty window.
  c1 = std::max(c0, pb.time + kTimeEpsilon);
  // Stored before events fire, because a handler may replace this playback and a later write would
  // spoil the new one.
  pb.cursor = c1;
  return FireEvents(l, state, c0, c1);
}

Animator::Flow Animator::FireEvents(int l, const AnimState& state, double c0, double c1) {
  if (!state.clip || state.clip->events.empty() || c1 <= c0) return Flow::Go;
  const AnimClip& clip = *state.clip;
  const double length = clip.length;
  const uint32_t serial = ctlSerial_, layerSerial = layers_[l].serial;
  Ref<Animator> self(this);
  double first = 0;
  int passes = 1;
  if (state.loop) {
    // Counted in ints: past 2^53 loops, adding 1 to a double no longer moves it on.
    first = std::floor(c0 / length);
    const double span = std::floor(c1 / length) - first + 1;
    passes = span < kMaxEventPasses ? static_cast<int>(span) : kMaxEventPasses;
  }
  for (int n = 0; n < passes; ++n) {
    const double pass = first + n;
    for (const AnimEvent& e : clip.events) {
      const double at = pass * length + e.time;
      if (at < c0) continue;
      // Leaving the loop here relies on the clip's events being sorted by time.
      if (at >= c1) break;
      // The test of self must come before ctlSerial_, which is a member and gone with the
      // animator.
      if (!Dispatch(e, clip) || !self || ctlSerial_ != serial) return Flow::Stop;
      if (layers_[l].serial != layerSerial) return Flow::LayerChanged;
    }
  }
  return Flow::Go;
}

// Calls the event's method on every component of the animator's object that has one.
bool Animator::Dispatch(const AnimEvent& e, const AnimClip& clip) {
  Ref<Animator> self(this);
  GameObject& obj = gameObject();
  if (Trace::enabled())
    Trace::Write("anim_event", {{"object", obj.name()}, {"clip", clip.name}, {"function", e.function}});
  bool found = false;
  // While this is above zero, Adopt retires behaviours instead of destroying them, and Play counts
  // it against its nesting limit.
  ++callbackDepth_;
  // By index: a handler may add components to the object.
  for (size_t i = 0; i < obj.components().size(); ++i) {
    Component& c = *obj.components()[i];
    const TypeInfo* type = TypeRegistry::Of(c);
    const MethodInfo* m = type ? type->FindMethod(e.function) : nullptr;
    if (!m) continue;
    found = true;
    m->call(c, e.arg);
    // Returns without lowering callbackDepth_, since the counter died with the animator.
    if (!self) return false;
  }
  --callbackDepth_;
  // The flag sits on the event itself, so animators that play the same clip object log the problem
  // once between them.
  if (!found && !e.reportedMissing) {
    e.reportedMissing = true;
    Log::Errorf("animation event \"{}\" at {}s of clip \"{}\": no component on \"{}\" has that method", e.function,
                e.time, clip.name, obj.name());
  }
  return true;
}

// An exit time, if there is one, and all conditions must hold together; a transition with neither
// holds at once.
bool Animator::Holds(const AnimTransition& t, const AnimState& from, double c0, double c1) const {
  if (t.hasExitTime) {
    const double length = from.length();
    const double at = t.exitTime * length;
    if (from.loop && t.exitTime < 1) {
      // Reached once in every loop: the first pass of the exit time at or after c0.
      double next = at + std::max(0.0, std::ceil((c0 - at) / length)) * length;
      if (next < c0) next += length;  // rounding
      if (next >= c1) return false;
    } else if (at >= c1) {
      return false;
    }
  }
  for (const AnimCondition& c : t.conditions) {
    const Param& p = params_[c.parameter];
    const bool isInt = ctl_->parameters[c.parameter].type == AnimParamType::Int;
    const float value = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimConditionMode::If:
        ok = p.b;
        break;
      case AnimConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimConditionMode::Greater:
        ok = value > c.threshold;
        break;
      case AnimConditionMode::Less:
        ok = value < c.threshold;
        break;
      case AnimConditionMode::Equals:
        // Compares whole numbers, with the threshold cut toward zero: 2.7 tests for 2.
        ok = p.i == static_cast<int>(c.threshold);
        break;
      case AnimConditionMode::NotEqual:
        ok = p.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// The first match in list order wins, so the order in the controller is the priority. Any-state
// transitions with an exit time measure it on the current state.
const AnimTransition* Animator::PickTransition(int l, double c0, double c1) const {
  const AnimLayer& layer = ctl_->layers[l];
  const int current = layers_[l].current.state;
  const AnimState& from = layer.states[current];
  for (const AnimTransition& t : layer.anyState)
    if ((t.destination != current || t.canTransitionToSelf) && Holds(t, from, c0, c1)) return &t;
  for (const AnimTransition& t : from.transitions)
    if (Holds(t, from, c0, c1)) return &t;
  return nullptr;
}

Animator::Flow Animator::StartTransition(int l, const AnimTransition& t) {
  // Triggers are cleared before any hook runs, so one set again by a hook survives for a later
  // transition.
  for (const AnimCondition& c : t.conditions)
    if (ctl_->parameters[c.parameter].type == AnimParamType::Trigger) params_[c.parameter].b = false;
  // The cursor starts at the offset as well, so events before it do not fire. An offset of 0.5
  // into a 2 s state starts at 1 s.
  const double start = static_cast<double>(t.offset) * StateOf(l, t.destination).length();
  const Playback entry{t.destination, start, start};
  if (Trace::enabled()) TraceState(t.duration <= kTimeEpsilon ? "switch" : "fade", l, t.destination);
  LayerRun& run = layers_[l];
  // Raised before the hooks, so Notify and the check below compare against the number of this
  // change.
  ++run.serial;
  if (t.duration <= kTimeEpsilon) {
    const int left = run.current.state;
    run.current = entry;
    const uint32_t serial = run.serial;
    if (Notify(l, left, false) == Flow::Stop) return Flow::Stop;
    if (layers_[l].serial != serial) return Flow::Go;  // an exit hook jumped elsewhere
  } else {
    // The source stays current during the fade and hears its exit hook only when AdvanceLayer
    // completes it.
    run.next = entry;
    run.inTransition = true;
    run.elapsed = 0;
    run.duration = t.duration;
  }
  return Notify(l, t.destination, true) == Flow::Stop ? Flow::Stop : Flow::Go;
}

// Tells the state's behaviours that it was entered or left.
Animator::Flow Animator::Notify(int l, int state, bool enter) {
  // The extra entry at the end of each layer's starts makes state + 1 valid for the last state.
  const uint32_t begin = behaviourStart_[l][state], end = behaviourStart_[l][state + 1];
  if (begin == end) return Flow::Go;
  Ref<Animator> self(this);
  const uint32_t serial = ctlSerial_, layerSerial = layers_[l].serial;
  for (uint32_t i = begin; i < end; ++i) {
    StateBehaviour* b = behaviours_[i].get();
    ++callbackDepth_;
    if (enter)
      b->OnStateEnter(*this, l);
    else
      b->OnStateExit(*this, l);
    // Must precede the decrement, which would write into a destroyed animator.
    if (!self) return Flow::Stop;
    --callbackDepth_;
    if (ctlSerial_ != serial) return Flow::Stop;
    // A hook that moved the layer elsewhere has made this notice stale, so the state's remaining
    // behaviours are not called.
    if (layers_[l].serial != layerSerial) return Flow::LayerChanged;
  }
  return Flow::Go;
}

void Animator::Play(int32_t stateId, int layer, float normalizedTime) {
  EnsureLoaded();
  if (!ctl_ || layer < 0 || layer >= layerCount()) return;
  const int target = ctl_->layers[layer].FindState(stateId);
  if (target < 0) {
    if (std::find(reportedStates_.begin(), reportedStates_.end(), stateId) == reportedStates_.end()) {
      reportedStates_.push_back(stateId);
      Log::Errorf("Animator on \"{}\": controller \"{}\" has no state with id {} in layer {}", gameObject().name(),
                  ctl_->name, stateId, layer);
    }
    return;
  }
  // Each hook that calls Play from within another hook adds one level, so two states that keep
  // jumping to each other end here.
  if (callbackDepth_ >= kMaxCallbackDepth) {
    Log::Errorf("Animator on \"{}\": state hooks jump between states without end; stopped", gameObject().name());
    return;
  }
  if (Trace::enabled()) TraceState("play", layer, target);
  LayerRun& run = layers_[layer];
  // Before the first Advance the default state was never told it was entered, so it must not be
  // told it was left. Setting entered below keeps Advance from announcing the target a second
  // time.
  const bool wasEntered = run.entered;
  // The destination of a running fade already had its enter hook, so it needs an exit too.
  const int left = run.current.state, leftNext = run.inTransition ? run.next.state : -1;
  // Negative and non-finite times count as 0; 0.25 of a 2 s state starts at 0.5 s.
  const double start = std::max(0.0f, std::isfinite(normalizedTime) ? normalizedTime : 0.0f) *
                       static_cast<double>(StateOf(layer, target).length());
  run.current = {target, start, start};
  run.inTransition = false;
  run.entered = true;
  const uint32_t serial = ++run.serial;
  if (wasEntered) {
    // If a hook called Play itself, that newer call has done its own notifying and this one gives
    // way.
    if (Notify(layer, left, false) != Flow::Go || layers_[layer].serial != serial) return;
    if (leftNext >= 0 && (Notify(layer, leftNext, false) != Flow::Go || layers_[layer].serial != serial)) return;
  }
  Notify(layer, target, true);
}

void Animator::SampleState(const AnimState& s, double time, std::vector<AnimValue>& out, bool markTouched) {
  if (!s.clip) return;
  const double length = s.clip->length;
  // At 2.5 s, a looping 1 s clip is sampled at 0.5 s and one that does not loop holds its last
  // moment.
  const float t = static_cast<float>(s.loop ? std::fmod(time, length) : std::min(time, length));
  const auto& curves = s.clip->curves;
  for (size_t i = 0; i < curves.size(); ++i) {
    // Maps the clip's curve to the controller's channel. Channels without a curve keep what the
    // caller put into out.
    const int ch = s.curveChannels[i];
    out[ch] = curves[i].Sample(t);
    if (markTouched) touched_[ch] = 1;
  }
}

// Builds the pose from the lowest layer up in pose_, then applies it to the parts in one go.
void Animator::WritePose() {
  const auto& channels = ctl_->channels;
  if (channels.empty()) return;
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& run = layers_[l];
    const float weight = l == 0 ? 1.0f : run.weight;
    if (weight <= 0) continue;
    const bool overlay = l > 0;
    // The first layer starts from the rest pose; the others from the layers below.
    const std::vector<AnimValue>& base = overlay ? pose_ : rest_;
    // Marks are per layer: an upper layer may change only the channels its own clips animate.
    if (overlay) std::fill(touched_.begin(), touched_.end(), uint8_t{0});
    std::copy(base.begin(), base.end(), scratchA_.begin());
    SampleState(StateOf(l, run.current.state), run.current.time, scratchA_, overlay);
    if (run.inTransition) {
      std::copy(base.begin(), base.end(), scratchB_.begin());
      SampleState(StateOf(l, run.next.state), run.next.time, scratchB_, overlay);
      // 0.1 s into a 0.4 s fade gives 0.25. A channel animated by only one of the two states
      // blends with the base value on the other side.
      const float f = run.duration > 0 ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 1.0f;
      for (size_t c = 0; c < channels.size(); ++c)
        scratchA_[c] = MixAnimValue(channels[c].property, scratchA_[c], scratchB_[c], f);
    }
    if (!overlay) {
      std::copy(scratchA_.begin(), scratchA_.end(), pose_.begin());
      continue;
    }
    // At weight 0.5 an animated channel ends halfway between the layers below and this one.
    for (size_t c = 0; c < channels.size(); ++c)
      if (touched_[c]) pose_[c] = MixAnimValue(channels[c].property, pose_[c], scratchA_[c], weight);
  }
  for (size_t c = 0; c < channels.size(); ++c)
    if (GameObject* bone = bones_[channels[c].bone].get())
      ApplyAnimValue(channels[c].property, pose_[c], bone->transform());
}

}  // namespace sd
