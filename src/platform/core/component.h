#pragma once
// Base of every behaviour attached to a scene object. The life-cycle order is:
//   Awake      once, the first time the object is active in the hierarchy
//   OnEnable   after Awake, and at every later activation or enabling
//   Start      once, before the first Update (only while enabled)
//   Update / LateUpdate  every frame while active and enabled
//   OnDisable  at every deactivation or disabling (after an OnEnable)
//   OnDestroy  once, when destroyed, if Awake ran
// Deactivating the object also stops the routines started on its components.
#include <string>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace sd {

class Collider;
class GameObject;
class Transform;
struct TypeInfo;

// Owned by its GameObject; destroyed with it or by Object destruction.
class Component : public Object {
 public:
  ~Component() override;
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Active in the hierarchy and enabled: the state in which it gets Update.
  bool isActiveAndEnabled() const { return live_; }

  // Routines run on this component until they end, are stopped, or the object deactivates.
  RoutineHandle StartCoroutine(Routine r);
  void StopCoroutine(RoutineHandle h);
  void StopAllCoroutines();

  // The reflected type, once the component was made by the type registry.
  const TypeInfo* typeInfo() const { return typeInfo_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 private:
  friend class GameObject;
  friend class World;
  friend class TypeRegistry;
  GameObject* owner_ = nullptr;
  const TypeInfo* typeInfo_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool destroyed_ = false;
  int liveIndex_ = -1;  // slot in the world's update list
};

}  // namespace sd
