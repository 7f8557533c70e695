#pragma once
// An agent that walks its object over the navigation mesh, with the other agents avoided
// (DetourCrowd). While enabled it places itself on the mesh at its object's position and
// writes the object's position every frame (the navigation step); moving the object
// meanwhile puts the agent there. While disabled the object belongs to whoever moves it.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sd {

class NavSystem;

// Owned by its object. Calls on a disabled agent, or with no mesh loaded, do nothing and
// report false or zero.
class NavMeshAgent : public Component {
 public:
  ~NavMeshAgent() override;

  float speed = 3.5f;          // top speed, units per second
  float acceleration = 8;      // units per second per second
  float angularSpeed = 120;    // degrees per second it turns its object toward its motion
  float stoppingDistance = 0;  // it stops this close (along the path) to the destination
  float radius = 0.5f;         // kept between it and other agents
  float height = 2;
  float baseOffset = 0;        // the object stands this far above the mesh surface
  bool updateRotation = true;  // turn the object toward its motion

  // Heads for the mesh point nearest `target`. The path is found in the next navigation
  // step (pathPending until then). False, keeping the current path, when the agent is not
  // on a mesh or no mesh point lies near `target`.
  bool SetDestination(Vector3 target);
  // Drops the path; the agent stops where it is.
  void ResetPath();
  // Moves the agent and its object to the mesh point nearest `position` at once, keeping its
  // destination; false when no mesh point is near.
  bool Warp(Vector3 position);

  bool isOnNavMesh() const { return crowd_ >= 0; }
  // A destination is set: the path is pending, being walked, or walked to the end.
  bool hasPath() const { return state_ != PathState::None; }
  bool pathPending() const { return state_ == PathState::Pending; }
  // Distance left along the path (straight-line while pending); 0 without a path.
  float remainingDistance() const;
  Vector3 destination() const { return destination_; }
  Vector3 velocity() const { return velocity_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  enum class PathState : uint8_t { None, Pending, Moving, Arrived };
  NavSystem* system_ = nullptr;  // set while registered (enabled)
  int slot_ = -1;                // index in the system's agent list
  int crowd_ = -1;               // index in the crowd, -1 while not on a mesh
  PathState state_ = PathState::None;
  uint32_t destinationRef_ = 0;  // the destination's mesh polygon
  Vector3 destination_;
  Vector3 position_;  // on the mesh, as of the last step
  Vector3 goal_;      // where the walked path ended
  Vector3 velocity_;
  float remaining_ = 0;
  Vector3 written_;  // where the object was put (or found) last; a change is a move by someone else
  bool placedOnce_ = false;
  float applied_[4] = {-1, -1, -1, -1};  // speed, acceleration, radius, height the crowd has
};

}  // namespace sd
