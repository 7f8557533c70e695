#include "platform/nav/nav_system.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/system_registry.h"
#include "platform/nav/detour_world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace sd {

SD_ENGINE_SYSTEM(NavSystem, Navigation) { return std::make_unique<NavSystem>(); }

namespace {

constexpr float kArrive = 0.05f;  // this close, an agent is put right on the end of its path
constexpr int kFirstCapacity = 64;
constexpr float kMovedBySomeoneElse = 1e-3f;

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  // Sizes and limits are clamped because the agent's fields may hold zero or negative values. The
  // two ranges follow the clamped radius: 0.5 gives a query range of 6 and a path optimization
  // range of 15.
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, a.speed);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  return p;
}

// Along the corners the crowd knows, then straight on to the path's end if it lies beyond them.
float PathLength(const dtCrowdAgent& ag) {
  float d = 0;
  const float* prev = ag.npos;
  for (int i = 0; i < ag.ncorners; ++i) {
    d += dtVdist(prev, &ag.cornerVerts[i * 3]);
    prev = &ag.cornerVerts[i * 3];
  }
  // The last corner is the path's end only when flagged so. Corners 3 and then 4 apart with the
  // target 5 further on give 12; with no corners at all it is the straight distance to the target.
  bool end = ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!end) d += dtVdist(prev, ag.corridor.getTarget());
  return d;
}

}  // namespace

NavSystem::NavSystem() : detour_(std::make_unique<DetourWorld>()) { agents_.reserve(128); }

NavSystem::~NavSystem() {
  // Agents point back at this system, so the link is cut here; a later Unregister then finds
  // another system_ and returns.
  for (NavMeshAgent* a : agents_) {
    a->system_ = nullptr;
    a->slot_ = -1;
    a->crowd_ = -1;
    a->state_ = NavMeshAgent::PathState::None;
  }
  agents_.clear();
}

NavSystem* NavSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->Find<NavSystem>() : nullptr;
}

bool NavSystem::hasData() const { return detour_->hasMesh(); }

namespace {
// The one way a mesh gets into Detour, for the game and for the content check alike.
Status LoadInto(DetourWorld& detour, const NavMeshData& data) {
  auto loaded = data.Load();
  Result<navmesh_file::Payload> tile =
      loaded.ok() ? navmesh_file::Unwrap(*loaded.value) : decltype(tile)::Fail(loaded.error);
  return tile.ok() ? detour.Load(tile.value.data, tile.value.size) : Status::Fail(tile.error);
}
}  // namespace

Status NavMesh::Check(const NavMeshData& data) {
  DetourWorld detour;
  return LoadInto(detour, data);
}

NavMeshDataInstance NavSystem::AddData(const NavMeshData& data) {
  RemoveAllData();
  Status added = LoadInto(*detour_, data);
  if (!added.ok()) {
    Log::Errorf("navigation mesh \"{}\" not added: {}", data.path.empty() ? "(in memory)" : data.path, added.error);
    detour_->Clear();
    return {};
  }
  current_ = nextInstance_++;
  float maxRadius = 0.5f;
  for (NavMeshAgent* a : agents_) maxRadius = std::max(maxRadius, a->radius);
  RebuildCrowd(std::max<int>(kFirstCapacity, static_cast<int>(agents_.size()) * 2), maxRadius);
  return {current_};
}

void NavSystem::RemoveData(NavMeshDataInstance instance) {
  if (instance && instance.id == current_) RemoveAllData();
}

void NavSystem::RemoveAllData() {
  for (NavMeshAgent* a : agents_) {
    a->crowd_ = -1;
    a->state_ = NavMeshAgent::PathState::None;
    a->remaining_ = 0;
    a->velocity_ = Vector3::zero();
  }
  placed_ = 0;
  detour_->Clear();
  current_ = 0;
}

bool NavSystem::SamplePosition(Vector3 p, float maxDistance, Vector3& out) const {
  dtPolyRef ref;
  Vector3 e{maxDistance, maxDistance, maxDistance};
  // The search box reaches further at its corners than maxDistance: with 2, a point 2 away on two
  // axes lies in the box but 2.83 off, so the distance is checked as well.
  return maxDistance > 0 && detour_->Nearest(p, e, ref, out) && Vector3::Distance(p, out) <= maxDistance;
}

void NavSystem::RebuildCrowd(int capacity, float maxRadius) {
  // Indices of the old crowd mean nothing in the new one. They are cleared first, or the Unplace
  // inside Place would remove some other agent.
  for (NavMeshAgent* a : agents_) a->crowd_ = -1;
  placed_ = 0;
  if (!detour_->MakeCrowd(capacity, maxRadius)) {
    Log::Errorf("navigation: no crowd of {} agents could be made", capacity);
    return;
  }
  for (NavMeshAgent* a : agents_) Place(*a, a->transform().position());
}

bool NavSystem::EnsureCrowdFor(const NavMeshAgent& a) {
  dtCrowd* crowd = detour_->crowd();
  if (!crowd) return false;
  // The crowd's capacity and largest radius are fixed when it is made, so outgrowing either means
  // a rebuild, which places every registered agent again. 64 placed of 64 makes a crowd of 128.
  bool full = placed_ >= detour_->capacity();
  if (full || a.radius > detour_->maxRadius())
    RebuildCrowd(full ? detour_->capacity() * 2 : detour_->capacity(), std::max(detour_->maxRadius(), a.radius));
  return detour_->crowd() != nullptr;
}

bool NavSystem::Place(NavMeshAgent& a, Vector3 objectPosition) {
  Unplace(a);  // a crowd rebuilt meanwhile may have placed it already
  // Recorded before anything can fail, so that OnAgents does not retry an agent with no mesh
  // nearby until its object moves.
  a.written_ = objectPosition;
  a.placedOnce_ = true;
  dtCrowd* crowd = detour_->crowd();
  if (!crowd) return false;
  dtPolyRef ref;
  Vector3 p;
  // The object sits baseOffset above its mesh point: at height 3 with an offset of 1, the search
  // starts from 2. ReadBack and Warp add the offset back.
  if (!detour_->Nearest(objectPosition - Vector3{0, a.baseOffset, 0}, queryExtents, ref, p)) return false;
  dtCrowdAgentParams params = ParamsOf(a);
  const float pos[3] = {p.x, p.y, p.z};
  int idx = crowd->addAgent(pos, &params);
  if (idx < 0) return false;
  a.crowd_ = idx;
  ++placed_;
  a.position_ = p;
  a.velocity_ = Vector3::zero();
  a.applied_[0] = a.speed, a.applied_[1] = a.acceleration, a.applied_[2] = a.radius, a.applied_[3] = a.height;
  // A newly added crowd agent has no target, so an unfinished path is requested again. Moving
  // drops back to Pending until ReadBack sees the new path valid.
  if (a.state_ == NavMeshAgent::PathState::Pending || a.state_ == NavMeshAgent::PathState::Moving) {
    const float dest[3] = {a.destination_.x, a.destination_.y, a.destination_.z};
    crowd->requestMoveTarget(idx, a.destinationRef_, dest);
    a.state_ = NavMeshAgent::PathState::Pending;
  }
  return true;
}

void NavSystem::Unplace(NavMeshAgent& a) {
  if (a.crowd_ >= 0 && detour_->crowd()) {
    detour_->crowd()->removeAgent(a.crowd_);
    --placed_;
  }
  a.crowd_ = -1;
}

void NavSystem::Register(NavMeshAgent& a) {
  if (a.system_) return;
  a.system_ = this;
  a.slot_ = static_cast<int>(agents_.size());
  agents_.push_back(&a);
  a.state_ = NavMeshAgent::PathState::None;
  a.placedOnce_ = false;
  a.position_ = a.transform().position();
  if (EnsureCrowdFor(a)) Place(a, a.transform().position());
}

void NavSystem::Unregister(NavMeshAgent& a) {
  if (a.system_ != this) return;
  Unplace(a);
  int slot = a.slot_;
  assert(slot >= 0 && agents_[slot] == &a);
  // The last agent takes the freed slot: removing slot 1 of 4 moves slot 3 there. If the agent is
  // itself the last, this changes nothing, and its slot_ is cleared only afterwards.
  agents_[slot] = agents_.back();
  agents_[slot]->slot_ = slot;
  agents_.pop_back();
  a.system_ = nullptr;
  a.slot_ = -1;
  a.state_ = NavMeshAgent::PathState::None;
  a.velocity_ = Vector3::zero();
}

bool NavSystem::SetDestination(NavMeshAgent& a, Vector3 target) {
  dtCrowd* crowd = detour_->crowd();
  if (a.crowd_ < 0 || !crowd) return false;
  dtPolyRef ref;
  Vector3 p;
  if (!detour_->Nearest(target, queryExtents, ref, p)) return false;
  const float pos[3] = {p.x, p.y, p.z};
  if (!crowd->requestMoveTarget(a.crowd_, ref, pos)) return false;
  // Stored only once the crowd has accepted the request, so a refused target leaves the agent's
  // earlier destination and state as they were.
  a.destination_ = p;
  a.destinationRef_ = ref;
  a.state_ = NavMeshAgent::PathState::Pending;
  return true;
}

void NavSystem::ResetPath(NavMeshAgent& a) {
  if (a.crowd_ >= 0 && detour_->crowd()) detour_->crowd()->resetMoveTarget(a.crowd_);
  a.state_ = NavMeshAgent::PathState::None;
  a.remaining_ = 0;
}

bool NavSystem::Warp(NavMeshAgent& a, Vector3 position) {
  dtPolyRef ref;
  Vector3 p;
  // Checked before Unplace, so a position with no mesh nearby leaves the agent where it is.
  if (!detour_->crowd() || !detour_->Nearest(position - Vector3{0, a.baseOffset, 0}, queryExtents, ref, p))
    return false;
  Unplace(a);
  if (!EnsureCrowdFor(a) || !Place(a, position)) return false;
  Vector3 put = a.position_ + Vector3{0, a.baseOffset, 0};
  a.transform().SetPosition(put);
  // Replaces the position Place recorded; otherwise the next OnAgents would take this move for
  // someone else's.
  a.written_ = put;
  return true;
}

void NavSystem::SyncParams(NavMeshAgent& a) {
  if (a.applied_[0] == a.speed && a.applied_[1] == a.acceleration && a.applied_[2] == a.radius &&
      a.applied_[3] == a.height)
    return;
  dtCrowdAgentParams p = ParamsOf(a);
  detour_->crowd()->updateAgentParameters(a.crowd_, &p);
  a.applied_[0] = a.speed, a.applied_[1] = a.acceleration, a.applied_[2] = a.radius, a.applied_[3] = a.height;
}

void NavSystem::OnAgents(float dt) {
  dtCrowd* crowd = detour_->crowd();
  // Written as a negation so that a NaN step is turned away too.
  if (!crowd || !(dt > 0)) return;  // a time scale of 0 freezes every agent
  // No callbacks run in here, so the agent list is stable; a rebuilt crowd re-places all.
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    Vector3 at = a.transform().position();
    bool moved = (at - a.written_).magnitude() > kMovedBySomeoneElse;
    if (a.crowd_ < 0) {
      if ((moved || !a.placedOnce_) && EnsureCrowdFor(a)) Place(a, at);
    } else if (moved) {
      // Someone else put the object elsewhere (a reset, a tween): the agent goes there too.
      Unplace(a);
      if (EnsureCrowdFor(a)) Place(a, at);
    } else {
      SyncParams(a);
    }
  }
  // Fetched again, since EnsureCrowdFor may have rebuilt the crowd in the loop.
  crowd = detour_->crowd();
  if (!crowd) return;
  crowd->update(dt, nullptr);
  for (NavMeshAgent* a : agents_)
    if (a->crowd_ >= 0) ReadBack(*a, dt);
}

void NavSystem::ReadBack(NavMeshAgent& a, float dt) {
  using State = NavMeshAgent::PathState;
  dtCrowd* crowd = detour_->crowd();
  dtCrowdAgent* ag = crowd->getEditableAgent(a.crowd_);
  if (!ag || !ag->active) return;
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
      if (a.state_ == State::Pending) a.state_ = State::Moving;
      break;
    case DT_CROWDAGENT_TARGET_FAILED:
      if (a.state_ == State::Pending || a.state_ == State::Moving) {
        a.state_ = State::None;
        a.remaining_ = 0;
      }
      break;
    default:
      break;
  }
  if (a.state_ == State::Moving) {
    a.remaining_ = PathLength(*ag);
    // With a stoppingDistance of 2, an agent 1.8 from the end stops there and keeps 1.8 as its
    // remaining distance; at 0.04 it is put on the end and has 0 left.
    if (a.remaining_ <= std::max(a.stoppingDistance, kArrive)) {
      a.goal_ = FromDt(ag->corridor.getTarget());
      crowd->resetMoveTarget(a.crowd_);
      // Without this the leftover speed would carry the agent on past its stop.
      dtVset(ag->vel, 0, 0, 0);
      dtVset(ag->dvel, 0, 0, 0);
      dtVset(ag->nvel, 0, 0, 0);
      if (a.remaining_ <= kArrive) {
        // The crowd only creeps up on its target; the last few centimetres are a step.
        dtVcopy(ag->npos, ag->corridor.getTarget());
        a.remaining_ = 0;
      }
      a.state_ = State::Arrived;
    }
  } else if (a.state_ == State::Arrived) {
    // Neighbours can still push a standing agent, so the distance is measured anew, straight to
    // the saved goal.
    a.remaining_ = Vector3::Distance(FromDt(ag->npos), a.goal_);
  }
  a.position_ = FromDt(ag->npos);
  a.velocity_ = FromDt(ag->vel);
  // In other states the crowd's position is reported but does not move the object.
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  Transform& t = a.transform();
  Vector3 put = a.position_ + Vector3{0, a.baseOffset, 0};
  t.SetPosition(put);
  a.written_ = put;
  Vector3 flat{a.velocity_.x, 0, a.velocity_.z};
  if (a.updateRotation && flat.sqrMagnitude() > 0.01f) {
    Quaternion now = t.rotation(), want = Quaternion::LookRotation(flat);
    float angle = Quaternion::Angle(now, want), step = std::max(0.0f, a.angularSpeed) * dt;
    // At 120 degrees a second and a step of 0.1 s, a 90 degree turn advances by 12, a fraction of
    // 0.133. An angle of 0 takes the first branch, so nothing is divided by zero.
    t.SetRotation(angle <= step ? want : Quaternion::Slerp(now, want, step / angle));
  }
}

NavMeshDataInstance NavMesh::AddData(const NavMeshData& data) {
  NavSystem* s = NavSystem::Current();
  return s ? s->AddData(data) : NavMeshDataInstance{};
}

void NavMesh::RemoveData(NavMeshDataInstance instance) {
  if (NavSystem* s = NavSystem::Current()) s->RemoveData(instance);
}

void NavMesh::RemoveAllData() {
  if (NavSystem* s = NavSystem::Current()) s->RemoveAllData();
}

bool NavMesh::SamplePosition(Vector3 p, float maxDistance, Vector3& out) {
  NavSystem* s = NavSystem::Current();
  return s && s->SamplePosition(p, maxDistance, out);
}

}  // namespace sd
