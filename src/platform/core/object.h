#pragma once
// Base of everything the scene owns, and the safe reference to it.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace sd {

// Generational id of a live object; a stale id resolves to nothing.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never a live generation
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return generation != 0; }
};

class Object;

// Slot table behind ObjectId. Main thread only; slots are reused, generations never.
class ObjectRegistry {
 public:
  static ObjectId Add(Object* o);
  static void Remove(ObjectId id);
  static Object* Resolve(ObjectId id) {
    auto& s = slots();
    if (id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};

// Something with an identity: a scene object or a component.
class Object {
 public:
  Object() : id_(ObjectRegistry::Add(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectRegistry::Remove(id_); }
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

// A reference that reads as none once its target is destroyed. Cheap to copy; never owns.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : id_(o.id()) {}

  // The target, or nullptr when there is none or it was destroyed.
  T* get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return get() == p; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace sd
