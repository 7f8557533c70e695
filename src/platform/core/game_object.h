#pragma once
// A scene object: name, activation, parent, ordered children, components, transform.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace sd {

class World;

// Owned by its parent, by its world's root list, or (detached) by whoever holds its
// unique_ptr, such as a template. A detached object is never active in the hierarchy.
class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  // Creates an object in the current world, under `parent` or as a scene root.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // The first object active in the hierarchy with this name ("A/B" walks a path from a root).
  static GameObject* Find(std::string_view name);

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs Awake / OnEnable / OnDisable of the subtree as its activation changes.
  void SetActive(bool on);

  GameObject* parent() const { return parent_; }
  World* world() const { return world_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Direct child by name, or a path "a/b/c" of direct children.
  GameObject* FindChild(std::string_view nameOrPath) const;
  // First descendant by name, depth first in child order.
  GameObject* FindDescendant(std::string_view name) const;
  // Reparents; with worldPositionStays the world pose is kept. nullptr makes it a root.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const GameObject& ancestor) const;  // true for itself too

  // Grows whenever any object anywhere is attached, detached, reparented, reordered among
  // its siblings, changes activation, or gains, loses, enables or disables a component, so
  // that a cache built over a tree knows when its shape may have changed.
  static uint64_t structureStamp() { return structureCounter_; }

  // Adds a component; it wakes at once if the object is active in the hierarchy.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> c);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth first from this object; inactive objects only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class World;
  friend struct DetachedAccess;
  static void NoteStructureChange() { ++structureCounter_; }
  static inline uint64_t structureCounter_ = 0;
  std::string name_;
  Transform transform_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool persistent_ = false;
  GameObject* parent_ = nullptr;
  World* world_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sd
