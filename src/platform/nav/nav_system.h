#pragma once
// Run-time navigation: the navigation-mesh data in use (remove all, add one, as every level
// start does) and the crowd of agents walking on it, advanced once a frame in the
// navigation step.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/nav/nav_mesh_data.h"

namespace sd {

class DetourWorld;
class NavMeshAgent;

// The data added by one AddData call; stale once removed or replaced (then a no-op handle).
struct NavMeshDataInstance {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const NavMeshDataInstance&) const = default;
};

// Owned by the engine; create it before the scene's agents are enabled.
class NavSystem final : public EngineSystem {
 public:
  NavSystem();
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  // The current engine's navigation system, or nullptr.
  static NavSystem* Current();

  // How far around a point a mesh point is looked for (half sizes), for destinations,
  // placing agents and SamplePosition.
  Vector3 queryExtents{4, 8, 4};

  // Makes `data` the mesh in use. One mesh is in use at a time: data already there is
  // replaced. A missing or damaged asset logs one error, leaves no mesh and returns a none handle.
  NavMeshDataInstance AddData(const NavMeshData& data);
  // Removes the data of `instance` if it is still in use.
  void RemoveData(NavMeshDataInstance instance);
  // Removes every mesh; agents stay enabled, off the mesh and without paths, until the next one.
  void RemoveAllData();
  bool hasData() const;
  NavMeshDataInstance current() const { return {current_}; }
  // The mesh point nearest `p` no farther than `maxDistance`.
  bool SamplePosition(Vector3 p, float maxDistance, Vector3& out) const;

  void OnAgents(float dt) override;
  size_t agentCount() const { return agents_.size(); }

 private:
  friend class NavMeshAgent;
  void Register(NavMeshAgent& a);
  void Unregister(NavMeshAgent& a);
  bool SetDestination(NavMeshAgent& a, Vector3 target);
  void ResetPath(NavMeshAgent& a);
  bool Warp(NavMeshAgent& a, Vector3 position);

  bool Place(NavMeshAgent& a, Vector3 objectPosition);
  void Unplace(NavMeshAgent& a);
  bool EnsureCrowdFor(const NavMeshAgent& a);
  void RebuildCrowd(int capacity, float maxRadius);
  void SyncParams(NavMeshAgent& a);
  void ReadBack(NavMeshAgent& a, float dt);

  std::unique_ptr<DetourWorld> detour_;
  std::vector<NavMeshAgent*> agents_;  // registered (enabled) ones; each knows its slot
  int placed_ = 0;                     // of them, those in the crowd
  uint32_t current_ = 0, nextInstance_ = 1;
};

// The navigation calls the game makes, on the current engine's navigation system; without
// one they do nothing (AddData returns a none handle, SamplePosition false).
class NavMesh {
 public:
  // See NavSystem::AddData: the level's mesh replaces whatever was in use.
  static NavMeshDataInstance AddData(const NavMeshData& data);
  static void RemoveData(NavMeshDataInstance instance);
  static void RemoveAllData();
  static bool SamplePosition(Vector3 p, float maxDistance, Vector3& out);
  // Reads and checks `data` exactly as AddData does (the file, its header, the tile), and
  // adds it nowhere: the content check's view of what a level would get.
  static Status Check(const NavMeshData& data);
};

}  // namespace sd
