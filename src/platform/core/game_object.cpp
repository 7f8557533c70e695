/*
 * Implements the scene tree's lookups, sibling order, reparenting, activation and component list.
 * Attaching, reparenting and waking are handed to the world, so on a detached object SetActive
 * only stores its flag and SetParent changes nothing. Searches take children in their order and
 * return the first match. Changes made here to sibling order or components also advance the shared
 * structure counter that caches compare.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace sd {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// The explicit order matters: left alone, members are destroyed in reverse order of declaration,
// which would take the components before the children.
GameObject::~GameObject() {
  // Children first, so that no component outlives the object above it.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  // The parent's world takes precedence over the current one. With neither, the new object is
  // dropped and the result is null, so callers must check it.
  World* w = parent && parent->world_ ? parent->world_ : World::Current();
  auto obj = std::make_unique<GameObject>(std::move(name));
  if (!w) return nullptr;
  return w->Attach(std::move(obj), parent);
}

// Tests the object before its children. An inactive object ends the search of its whole subtree,
// since nothing below it can be active in the hierarchy.
static GameObject* FindActive(GameObject& o, std::string_view name) {
  if (!o.activeInHierarchy()) return nullptr;
  if (o.name() == name) return &o;
  for (auto& ch : o.children())
    if (GameObject* f = FindActive(*ch, name)) return f;
  return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
  World* w = World::Current();
  if (!w) return nullptr;
  if (name.find('/') != std::string_view::npos) {
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash), rest = name.substr(slash + 1);
    // For "A/B/C" the head is "A" and FindChild receives "B/C". Several roots may share the head's
    // name, so a miss or an inactive result moves on to the next one; persistent roots come last.
    for (auto* list : {&w->roots(), &w->persistentRoots()})
      for (auto& r : *list)
        if (r->name() == head) {
          GameObject* f = r->FindChild(rest);
          if (f && f->activeInHierarchy()) return f;
        }
    return nullptr;
  }
  for (auto* list : {&w->roots(), &w->persistentRoots()})
    for (auto& r : *list)
      if (GameObject* f = FindActive(*r, name)) return f;
  return nullptr;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (world_) world_->RefreshActivation(*this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == head) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path gives null, not this object. A trailing slash is harmless: "a/" leaves an empty
  // rest after "a" and returns that child.
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name) return ch.get();
    if (GameObject* f = ch->FindDescendant(name)) return f;
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The world pose is taken before the move, because afterwards the same local values would be
  // read against the new parent.
  Vector3 pos = transform_.position();
  Quaternion rot = transform_.rotation();
  Vector3 scale = transform_.lossyScale();
  if (world_) {
    world_->Reparent(*this, newParent);
  } else {
    // Detached trees are rearranged only by their owner's loader; nothing to wake.
    return;
  }
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3::one();
    // Local scale is the world scale divided by the parent's: 2 under a parent of 4 becomes 0.5.
    // On an axis where the parent's scale is almost zero the world scale is used as it is, which
    // avoids dividing by zero.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
}

int GameObject::GetSiblingIndex() const {
  if (!parent_) {
    if (!world_) return 0;
    auto& list = persistent_ ? world_->persistentRoots() : world_->roots();
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].get() == this) return static_cast<int>(i);
    return 0;
  }
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;  // root order carries no meaning
  auto& list = parent_->children_;
  int from = GetSiblingIndex();
  // The index is the final position, so out-of-range values such as the one from SetAsLastSibling
  // end at the nearest end. In [A, B, C, D], moving A to 2 first leaves [B, C, D] and then gives
  // [B, C, A, D].
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  NoteStructureChange();
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// The pointer must not be null. Owner and list entry are set before waking, so the component can
// already reach its object and be found on it; raw stays valid if the list's storage moves.
Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  NoteStructureChange();
  if (world_ && activeInHierarchy_) world_->WakeComponent(*raw);
  return raw;
}

}  // namespace sd
