#pragma once
// The live object tree: the current scene's roots and the persistent roots, the
// update lists, the routine scheduler and the deferred-destroy queue.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace sd {

class World {
 public:
  World();
  ~World();
  // The world the static helpers (GameObject::Create, Destroy, ...) work on.
  static World* Current() { return current_; }

  // Takes a detached tree and makes it a root of the scene (or a child of `parent`).
  GameObject* Attach(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
  // Removes every scene root (not the persistent ones), running their destruction.
  void ClearScene();
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistent_; }
  // Moves a root (the object's root, if it is a child) to the persistent list.
  void DontDestroyOnLoad(GameObject* obj);
  std::string sceneName;

  // Frame steps run by the engine.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void ResumeRoutines();  // time and next-frame waits
  void ResumeEndOfFrameRoutines();
  void FlushDestroyQueue();

  // Destruction: deferred to the end of the frame, or at once.
  void Destroy(Object* obj);
  void DestroyImmediate(Object* obj);

  // Routines (see Component::StartCoroutine).
  RoutineHandle StartRoutine(Component& owner, Routine r);
  void StopRoutine(RoutineHandle h);
  void StopRoutinesOf(const Component& owner);
  size_t routineCount() const;

  // Activation bookkeeping; called by GameObject and Component.
  void RefreshActivation(GameObject& subtreeRoot);
  void SetComponentEnabled(Component& c, bool on);
  void WakeComponent(Component& c);
  void Reparent(GameObject& obj, GameObject* newParent);

  size_t liveComponentCount() const { return live_.size() - liveHoles_; }

 private:
  struct RoutineEntry {
    Routine::Handle handle;
    Ref<Component> owner;
    uint32_t generation = 1;
    bool active = false;
    bool running = false;  // its frame is executing right now
    bool stopRequested = false;
  };
  void MakeLive(Component& c);
  void MakeNotLive(Component& c);
  void CompactLive();
  void ResumeEntry(size_t index);
  void EndEntry(size_t index);
  void DestroyObjectNow(GameObject& obj);
  void DestroyComponentNow(Component& c);
  std::unique_ptr<GameObject> Detach(GameObject& obj);
  std::vector<Ref<GameObject>>& Scratch();
  void ReleaseScratch();

  static inline World* current_ = nullptr;
  World* previous_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> persistent_;
  std::vector<Component*> live_;
  size_t liveHoles_ = 0;
  int iterating_ = 0;  // >0 while an update list is walked: no compaction then
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<RoutineEntry> routines_;
  std::vector<uint32_t> freeRoutines_;
  // A deque: a nested activation adds a level without moving the lists of outer levels.
  std::deque<std::vector<Ref<GameObject>>> scratch_;
  size_t scratchDepth_ = 0;
};

// Shorthands on the current world.
void Destroy(Object* obj);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);

}  // namespace sd
