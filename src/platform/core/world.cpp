/*
 * Owns the object trees and runs component callbacks as they change. Attaching or reparenting a
 * tree and destroying an object go through RefreshActivation, which recomputes what is active, and
 * MakeLive and MakeNotLive keep the list that the update walks read. A component gets updates only
 * after RunStarts has started it. Callbacks may destroy or move other objects, so the code holds
 * them through Ref, which reads as none after deletion, and checks state again afterwards.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cassert>

namespace sd {

World::World() : previous_(current_) {
  current_ = this;
  live_.reserve(1024);
  pendingStart_.reserve(256);
  destroyQueue_.reserve(256);
  routines_.reserve(128);
}

World::~World() {
  ClearScene();
  for (auto it = persistent_.rbegin(); it != persistent_.rend(); ++it) {
    if (*it) DestroyObjectNow(**it);
  }
  persistent_.clear();
  for (auto& e : routines_)
    if (e.active && e.handle) e.handle.destroy();
  routines_.clear();
  // Hands the static helpers back to the world that was current before this one, unless yet
  // another has taken over since.
  if (current_ == this) current_ = previous_;
}

// Scratch lists are kept per nesting depth, so that callbacks that activate other
// subtrees reuse memory instead of allocating.
std::vector<Ref<GameObject>>& World::Scratch() {
  if (scratchDepth_ == scratch_.size()) scratch_.emplace_back().reserve(64);
  auto& s = scratch_[scratchDepth_++];
  s.clear();
  return s;
}

// Must pair with Scratch() in reverse order of taking; the list keeps its memory for the next use
// at this depth.
void World::ReleaseScratch() { --scratchDepth_; }

static void CollectPreorder(GameObject& root, std::vector<Ref<GameObject>>& out) {
  out.push_back(&root);
  for (auto& ch : root.children()) CollectPreorder(*ch, out);
}

// The subtree is listed once, parents before children, because a child's flag is computed from its
// parent's. Disabling goes over the whole list before any waking starts.
void World::RefreshActivation(GameObject& subtreeRoot) {
  GameObject::NoteStructureChange();
  auto& objs = Scratch();
  CollectPreorder(subtreeRoot, objs);
  // Flags first, top down, so that every callback below sees the new state.
  for (auto& r : objs) {
    GameObject* o = r.get();
    GameObject* p = o->parent_;
    // A root has no parent to ask, so belonging to a world stands in for one: a tree not yet
    // attached stays inactive.
    bool parentActive = p ? p->activeInHierarchy_ : (o->world_ != nullptr);
    o->activeInHierarchy_ = o->activeSelf_ && parentActive && !o->destroying_;
  }
  // Callbacks may change anything: every object and component is re-checked before use.
  for (auto& r : objs) {
    GameObject* o = r.get();
    if (!o || o->activeInHierarchy_) continue;
    bool anyLive = false;
    for (auto& c : o->components_) anyLive |= c->live_;
    // With no live component here and no routine entries in the world, there is nothing to switch
    // off.
    if (!anyLive && routines_.empty()) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Ref<Component> c = o->components_[i].get();
      StopRoutinesOf(*c);
      if (c && c->live_ && !o->activeInHierarchy_) {
        MakeNotLive(*c);
        c->OnDisable();
      }
      o = r.get();
      if (!o) break;
    }
  }
  for (auto& r : objs) {
    GameObject* o = r.get();
    if (!o || !o->activeInHierarchy_) continue;
    // Components that callbacks add to the object land past n and are not visited by this loop.
    size_t n = o->components_.size();
    for (size_t i = 0; i < n; ++i) {
      o = r.get();
      if (!o || i >= o->components_.size() || !o->activeInHierarchy_) break;
      Component* c = o->components_[i].get();
      WakeComponent(*c);
    }
  }
  ReleaseScratch();
}

void World::WakeComponent(Component& comp) {
  Ref<Component> c = &comp;
  if (c->destroyed_ || !c->owner_->activeInHierarchy_) return;
  // The flag is set before the call, so a nested wake from inside Awake cannot run it twice. A
  // disabled component still gets Awake when its object is active; only OnEnable waits for
  // enabled_.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Awake may have destroyed, disabled or already enabled this component, so every condition is
  // tested afresh.
  if (c && !c->destroyed_ && c->owner_->activeInHierarchy_ && c->enabled_ && !c->live_) {
    MakeLive(*c);
    c->OnEnable();
  }
}

void World::SetComponentEnabled(Component& c, bool on) {
  if (c.enabled_ == on) return;
  c.enabled_ = on;
  GameObject::NoteStructureChange();
  // On an inactive object only the flag is recorded; WakeComponent reads it when the object
  // becomes active.
  if (!c.owner_ || !c.owner_->activeInHierarchy_ || c.destroyed_) return;
  if (on) {
    WakeComponent(c);
  } else if (c.live_) {
    // Taken off the live list before the callback, so a nested deactivation finds live_ false and
    // does not call OnDisable again.
    MakeNotLive(c);
    c.OnDisable();
  }
}

void World::MakeLive(Component& c) {
  GameObject::NoteStructureChange();
  c.live_ = true;
  c.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&c);
  if (!c.started_) pendingStart_.push_back(&c);
}

void World::MakeNotLive(Component& c) {
  GameObject::NoteStructureChange();
  c.live_ = false;
  if (c.liveIndex_ >= 0) {
    // The slot is emptied, not erased, so the other components' liveIndex_ and the index of a
    // running walk stay right. Outside a walk, a list of 100 slots is packed at its 51st hole.
    live_[c.liveIndex_] = nullptr;
    ++liveHoles_;
    c.liveIndex_ = -1;
  }
  // Not at every hole: a level destroyed component by component would go over the whole
  // list once for each. Holes are skipped; each run of the updates closes them.
  if (iterating_ == 0 && liveHoles_ * 2 > live_.size()) CompactLive();
}

void World::CompactLive() {
  if (liveHoles_ == 0 || iterating_ > 0) return;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    Component* c = live_[r];
    if (!c) continue;
    // Packing keeps the order of the components, and with it the update order; w never passes r,
    // so no unread slot is overwritten.
    c->liveIndex_ = static_cast<int>(w);
    live_[w++] = c;
  }
  live_.resize(w);
  liveHoles_ = 0;
}

void World::RunStarts() {
  // Only those pending now; components enabled during a Start wait for the next frame.
  size_t n = pendingStart_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i].get();
    // A component disabled before its Start is dropped here and queued again by MakeLive when it
    // is next enabled. One switched off and on again while waiting is queued twice, and started_
    // lets only the first entry through.
    if (c && c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<long>(n));
}

void World::RunUpdates() {
  ++iterating_;
  // Components made live during the walk are appended past n and wait for a later walk. Indexing
  // also survives the list growing, where an iterator would not.
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) c->Update();
  }
  --iterating_;
  CompactLive();
}

void World::RunLateUpdates() {
  ++iterating_;
  size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) c->LateUpdate();
  }
  --iterating_;
  CompactLive();
}

// ---- hierarchy ----

GameObject* World::Attach(std::unique_ptr<GameObject> tree, GameObject* parent) {
  GameObject::NoteStructureChange();
  assert(tree && !tree->world_ && !tree->parent_);
  GameObject* obj = tree.get();
  auto setWorld = [this](auto& self, GameObject& o) -> void {
    o.world_ = this;
    for (auto& ch : o.children_) self(self, *ch);
  };
  setWorld(setWorld, *obj);
  if (parent) {
    obj->parent_ = parent;
    // The whole tree takes on the parent's persistence, so a child later moved to the top by
    // Reparent goes to the persistent list.
    if (parent->persistent_) {
      auto mark = [](auto& self, GameObject& o) -> void {
        o.persistent_ = true;
        for (auto& ch : o.children_) self(self, *ch);
      };
      mark(mark, *obj);
    }
    parent->children_.push_back(std::move(tree));
  } else {
    roots_.push_back(std::move(tree));
  }
  RefreshActivation(*obj);
  return obj;
}

// Only unlinks: ownership passes to the caller, while world_ and the flags stay as they were. A
// root is looked up in the list its persistent_ flag names, so that flag must still match when
// this is called.
std::unique_ptr<GameObject> World::Detach(GameObject& obj) {
  GameObject::NoteStructureChange();
  auto& list = obj.parent_ ? obj.parent_->children_ : (obj.persistent_ ? persistent_ : roots_);
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &obj; });
  assert(it != list.end());
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  obj.parent_ = nullptr;
  return owned;
}

void World::Reparent(GameObject& obj, GameObject* newParent) {
  if (obj.parent_ == newParent) return;
  // Climbs from the new parent to its root; meeting obj on the way would make a cycle, and with
  // asserts compiled out the request is ignored.
  for (GameObject* p = newParent; p; p = p->parent_) {
    assert(p != &obj && "an object cannot become its own descendant");
    if (p == &obj) return;
  }
  bool persistent = newParent ? newParent->persistent_ : obj.persistent_;
  // Detached before the flags change: a scene root moving under a persistent parent is still in
  // roots_, and flagged early it would be searched for in persistent_.
  auto owned = Detach(obj);
  auto setFlags = [&](auto& self, GameObject& o) -> void {
    o.persistent_ = persistent;
    for (auto& ch : o.children_) self(self, *ch);
  };
  setFlags(setFlags, obj);
  GameObject::NoteStructureChange();  // Detach told of the parent's going; this of the new one
  if (newParent) {
    obj.parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else {
    (persistent ? persistent_ : roots_).push_back(std::move(owned));
  }
  RefreshActivation(obj);
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj || obj->world_ != this) return;
  while (obj->parent_) obj = obj->parent_;
  if (obj->persistent_) return;
  auto owned = Detach(*obj);
  auto setFlags = [](auto& self, GameObject& o) -> void {
    o.persistent_ = true;
    for (auto& ch : o.children_) self(self, *ch);
  };
  setFlags(setFlags, *obj);
  persistent_.push_back(std::move(owned));
}

void World::ClearScene() {
  // Newest roots first, so that nothing is destroyed while still iterated here.
  while (!roots_.empty()) DestroyObjectNow(*roots_.back());
}

// ---- destruction ----

void World::Destroy(Object* obj) {
  // The queue holds a Ref, so an object deleted before the flush reads as none, as does a second
  // entry for the same object or a child queued after its parent.
  if (obj) destroyQueue_.push_back(obj);
}

void World::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponentNow(*c);
  }
}

void World::FlushDestroyQueue() {
  // Objects queued by callbacks during this flush stay in the queue for the next one.
  size_t n = destroyQueue_.size();
  for (size_t i = 0; i < n; ++i) {
    Object* o = destroyQueue_[i].get();
    if (o) DestroyImmediate(o);
  }
  destroyQueue_.erase(destroyQueue_.begin(), destroyQueue_.begin() + static_cast<long>(n));
}

void World::DestroyObjectNow(GameObject& target) {
  if (target.destroying_) return;
  Ref<GameObject> self = &target;
  auto mark = [](auto& rec, GameObject& o) -> void {
    o.destroying_ = true;
    for (auto& ch : o.children_) rec(rec, *ch);
  };
  // Marking the whole subtree first makes RefreshActivation treat all of it as inactive, and turns
  // a nested request to destroy any object in it into a no-op.
  mark(mark, target);
  if (target.world_) RefreshActivation(target);  // OnDisable of the live ones
  if (!self) return;
  auto& objs = Scratch();
  CollectPreorder(target, objs);
  for (auto& r : objs) {
    for (size_t i = 0; r && i < r->components_.size(); ++i) {
      Component* c = r->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      // OnDestroy answers Awake: a component that never woke gets neither.
      if (c->awoken_) c->OnDestroy();
    }
  }
  ReleaseScratch();
  if (!self) return;
  if (target.world_) {
    auto owned = Detach(target);
    owned.reset();  // deletes the subtree; every id it held now reads as none
  }
}

void World::DestroyComponentNow(Component& comp) {
  if (comp.destroyed_) return;
  Ref<Component> c = &comp;
  comp.destroyed_ = true;
  if (comp.live_) {
    MakeNotLive(comp);
    comp.OnDisable();
  }
  if (c) StopRoutinesOf(*c);
  if (c && c->awoken_) c->OnDestroy();
  if (!c) return;
  GameObject* owner = c->owner_;
  auto& list = owner->components_;
  // Looked up only now, since the callbacks above may have changed the owner's list; erasing the
  // entry deletes the component.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c.get(); });
  if (it != list.end()) list.erase(it);
  GameObject::NoteStructureChange();
}

// Without a current world these shorthands do nothing.
void Destroy(Object* obj) {
  if (World* w = World::Current()) w->Destroy(obj);
}
void DestroyImmediate(Object* obj) {
  if (World* w = World::Current()) w->DestroyImmediate(obj);
}
void DontDestroyOnLoad(GameObject* obj) {
  if (World* w = World::Current()) w->DontDestroyOnLoad(obj);
}

}  // namespace sd
