/*
 * Ties a shared, constant controller to one object's rig, and keeps this animator's own parameter
 * values, layer playback and behaviour clones. EnsureLoaded turns the public controller field into
 * the adopted one; the parameter and layer weight setters go through it first, while the const
 * getters do not and answer false, 0 or empty until a controller is adopted. Adopt starts all of
 * that afresh, and Bind then matches the controller's channels to parts and records their rest
 * pose. Enabled animators sit in one shared list, which AdvanceAll walks.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/world.h"

namespace sd {

SD_COMPONENT(Animator) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Field("applyRootMotion", &Animator::applyRootMotion);
}

namespace {

// Every animator active in the hierarchy and enabled. Slots of animators that went away
// are cleared at once and compacted between advances, so callbacks may add and remove.
struct LiveList {
  // A slot is null once its animator is unlisted. Each listed animator holds its own index here in
  // liveIndex_, so removal needs no search.
  std::vector<Animator*> slots;
  size_t holes = 0;
  // Depth of the AdvanceAll calls under way; only the outermost may move slots.
  int iterating = 0;
};
LiveList& live() {
  static LiveList l;
  return l;
}

}  // namespace

Animator::~Animator() { Unlist(); }

void Animator::Awake() { EnsureLoaded(); }

void Animator::OnEnable() {
  // A second listing would advance the animator twice per walk.
  if (liveIndex_ >= 0) return;
  liveIndex_ = static_cast<int>(live().slots.size());
  live().slots.push_back(this);
}

void Animator::OnDisable() { Unlist(); }

// Leaves a hole, since erasing would shift slots under a running walk and make other animators'
// indices wrong. Does nothing when not listed, so OnDisable and the destructor can both call it.
void Animator::Unlist() {
  if (liveIndex_ < 0) return;
  live().slots[liveIndex_] = nullptr;
  ++live().holes;
  liveIndex_ = -1;
}

void Animator::AdvanceAll(World* world, float dt) {
  LiveList& l = live();
  ++l.iterating;
  // Animators enabled during the walk start next frame.
  const size_t n = l.slots.size();
  // Uses an index because OnEnable in a callback may grow the vector and move its storage. Each
  // slot is read only when reached, so an animator unlisted earlier in the walk is skipped. A null
  // world advances the animators of every world.
  for (size_t i = 0; i < n; ++i) {
    Animator* a = l.slots[i];
    if (a && (!world || a->gameObject().world() == world)) a->Advance(dt);
  }
  // Slides the live entries down in order and rewrites their indices: A, hole, B, hole, C becomes
  // A, B, C at 0, 1, 2.
  if (--l.iterating == 0 && l.holes > 0) {
    size_t out = 0;
    for (Animator* a : l.slots)
      if (a) {
        a->liveIndex_ = static_cast<int>(out);
        l.slots[out++] = a;
      }
    l.slots.resize(out);
    l.holes = 0;
  }
}

size_t Animator::liveCount() { return live().slots.size() - live().holes; }

void Animator::SetController(const std::string& path) {
  controller = {path, nullptr};
  // Forgetting the last attempt lets the same path be tried again after a failed load.
  triedPath_.clear();
  EnsureLoaded();
}

void Animator::SetController(std::shared_ptr<const AnimController> asset) {
  // The name is read before the next line moves the asset away.
  controller.path = asset ? asset->name : std::string();
  controller.asset = std::move(asset);
  triedPath_ = controller.path;
  EnsureLoaded();
}

const AnimController* Animator::runtimeController() const { return ctl_.get(); }

void Animator::EnsureLoaded() {
  // An asset already set wins over the path. Remembering the tried path keeps a failed load from
  // being repeated and logged on each later call.
  if (!controller.asset && !controller.path.empty() && controller.path != triedPath_) {
    triedPath_ = controller.path;
    auto loaded = AnimAssets::LoadController(controller.path);
    controller.asset = std::move(loaded.value);
    if (!loaded.ok()) Log::Errorf("Animator on \"{}\": {}", gameObject().name(), loaded.error);
  }
  // Comparing with the adopted controller also catches code that assigned the public field
  // directly.
  if (controller.asset != ctl_) Adopt(controller.asset);
}

// Parameters, layer states and weights return to the controller's defaults. The captured rest pose
// is left alone, because the next Bind carries it over for parts it meets again.
void Animator::Adopt(std::shared_ptr<const AnimController> asset) {
  // A behaviour of the old controller may be the caller; it must outlive its own hook.
  if (callbackDepth_ > 0)
    for (auto& b : behaviours_) retired_.push_back(std::move(b));
  behaviours_.clear();
  ctl_ = std::move(asset);
  ++ctlSerial_;
  bound_ = false;
  params_.clear();
  layers_.clear();
  behaviourStart_.clear();
  if (!ctl_) return;
  for (auto& p : ctl_->parameters) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  for (auto& layer : ctl_->layers) {
    LayerRun run;
    run.current.state = layer.defaultState;
    run.weight = layer.weight;
    layers_.push_back(run);
    // Behaviours of all states share one flat list, and each layer stores its states' start
    // offsets plus a closing one. If the first layer's states have 2, 0 and 1 behaviours, its
    // offsets are 0, 2, 2, 3, and state s owns the entries from offset s up to offset s + 1.
    auto& starts = behaviourStart_.emplace_back();
    for (auto& state : layer.states) {
      starts.push_back(static_cast<uint32_t>(behaviours_.size()));
      for (auto& proto : state.behaviours) behaviours_.push_back(StateBehaviourRegistry::Clone(*proto));
    }
    starts.push_back(static_cast<uint32_t>(behaviours_.size()));
  }
}

void Animator::Rebind() {
  EnsureLoaded();
  if (ctl_) Bind();
}

// A bare name that FindChild does not find is searched for among all descendants; a path with a
// slash gets no such second try.
GameObject* Animator::FindPart(const GameObject& self, const std::string& path) {
  GameObject* bone = self.FindChild(path);
  if (!bone && path.find('/') == std::string::npos) bone = self.FindDescendant(path);
  return bone;
}

std::string Animator::MissingParts(const GameObject& self, const AnimController& ctl) {
  std::string missing;
  for (const std::string& path : ctl.bones)
    if (!FindPart(self, path)) missing += (missing.empty() ? "\"" : ", \"") + path + "\"";
  return missing;
}

void Animator::Bind() {
  const auto& channels = ctl_->channels;
  // Parts seen in the previous binding keep the rest pose captured then.
  std::vector<std::pair<RestKey, AnimValue>> previous;
  // By now a transform may hold an animated value, and capturing it again would take a pose from
  // the middle of a clip for the rest pose.
  for (size_t c = 0; c < restKeys_.size(); ++c) previous.emplace_back(restKeys_[c], rest_[c]);

  bones_.assign(ctl_->bones.size(), nullptr);
  GameObject& self = gameObject();
  for (size_t b = 0; b < bones_.size(); ++b) bones_[b] = FindPart(self, ctl_->bones[b]);
  if (const std::string missing = MissingParts(self, *ctl_); !missing.empty())
    Log::Errorf("Animator on \"{}\" (controller \"{}\"): no part named {} below it", self.name(), ctl_->name, missing);

  // Channels whose part is missing keep this filler, which read as a rotation is the identity.
  rest_.assign(channels.size(), AnimValue(0, 0, 0, 1));
  restKeys_.assign(channels.size(), {});
  for (size_t c = 0; c < channels.size(); ++c) {
    GameObject* bone = bones_[channels[c].bone].get();
    if (!bone) continue;
    restKeys_[c] = {bone->id(), channels[c].property};
    rest_[c] = ToAnimValue(channels[c].property, bone->transform());
    for (auto& [key, value] : previous)
      if (key == restKeys_[c]) rest_[c] = value;
  }
  pose_ = scratchA_ = scratchB_ = rest_;
  touched_.assign(channels.size(), 0);
  bound_ = true;
}

// Null for an unknown id or a parameter of another type, so such a set is ignored. The pointer is
// good only until the next Adopt, which clears the values.
Animator::Param* Animator::FindParam(int32_t id, AnimParamType a, AnimParamType b) {
  EnsureLoaded();
  if (!ctl_) return nullptr;
  int i = ctl_->FindParameter(id);
  if (i < 0) return nullptr;
  AnimParamType t = ctl_->parameters[i].type;
  return t == a || t == b ? &params_[i] : nullptr;
}

const Animator::Param* Animator::FindParam(int32_t id, AnimParamType a, AnimParamType b) const {
  if (!ctl_) return nullptr;
  int i = ctl_->FindParameter(id);
  if (i < 0) return nullptr;
  AnimParamType t = ctl_->parameters[i].type;
  return t == a || t == b ? &params_[i] : nullptr;
}

void Animator::SetBool(int32_t id, bool value) {
  if (Param* p = FindParam(id, AnimParamType::Bool, AnimParamType::Trigger)) p->b = value;
}
bool Animator::GetBool(int32_t id) const {
  const Param* p = FindParam(id, AnimParamType::Bool, AnimParamType::Trigger);
  return p && p->b;
}
void Animator::SetFloat(int32_t id, float value) {
  // NaN and infinities are stored as 0.
  if (Param* p = FindParam(id, AnimParamType::Float, AnimParamType::Float)) p->f = std::isfinite(value) ? value : 0;
}
float Animator::GetFloat(int32_t id) const {
  const Param* p = FindParam(id, AnimParamType::Float, AnimParamType::Float);
  return p ? p->f : 0;
}
void Animator::SetInteger(int32_t id, int value) {
  if (Param* p = FindParam(id, AnimParamType::Int, AnimParamType::Int)) p->i = value;
}
int Animator::GetInteger(int32_t id) const {
  const Param* p = FindParam(id, AnimParamType::Int, AnimParamType::Int);
  return p ? p->i : 0;
}
void Animator::SetTrigger(int32_t id) { SetBool(id, true); }
void Animator::ResetTrigger(int32_t id) { SetBool(id, false); }

bool Animator::HasParameter(int32_t id) const { return ctl_ && ctl_->FindParameter(id) >= 0; }

// The layer is checked here as well, because currentStateId answers 0 for a missing layer and
// would then match a stateId of 0.
bool Animator::IsCurrentState(int32_t stateId, int layer) const {
  return ctl_ && layer >= 0 && layer < layerCount() && currentStateId(layer) == stateId;
}

int32_t Animator::currentStateId(int layer) const {
  if (!ctl_ || layer < 0 || layer >= layerCount()) return 0;
  return StateOf(layer, layers_[layer].current.state).id;
}

std::string_view Animator::currentStateName(int layer) const {
  if (!ctl_ || layer < 0 || layer >= layerCount()) return {};
  return StateOf(layer, layers_[layer].current.state).name;
}

// A time of 0.3 s in a 0.6 s clip gives 0.5. A state without a clip counts as one second long, so
// the divisor is not 0.
float Animator::normalizedTime(int layer) const {
  if (!ctl_ || layer < 0 || layer >= layerCount()) return 0;
  const Playback& pb = layers_[layer].current;
  return static_cast<float>(pb.time / StateOf(layer, pb.state).length());
}

bool Animator::IsInTransition(int layer) const {
  return ctl_ && layer >= 0 && layer < layerCount() && layers_[layer].inTransition;
}

int32_t Animator::nextStateId(int layer) const {
  if (!IsInTransition(layer)) return 0;
  return StateOf(layer, layers_[layer].next.state).id;
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

float Animator::layerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? (layer == 0 ? 1.0f : layers_[layer].weight) : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Layers exist only after a controller is adopted, and adopting resets their weights, so loading
  // comes first. Layer 0 is ignored, as it always counts as 1. An infinite weight becomes 0, not
  // 1.
  EnsureLoaded();
  if (layer > 0 && layer < layerCount())
    layers_[layer].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0;
}

}  // namespace sd
