#pragma once
// The state-machine host: registers the scene's states by name, starts a level whenever
// it becomes active, switches states by name and ticks the current one.
#include <map>
#include <string>
#include <vector>

#include "flow/g_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "player/arc_paths.h"
#include "player/player_types.h"

class GameControlManager : public sd::Component {
 public:
  // The single host, or nullptr when there is none (or it was destroyed).
  static GameControlManager* Instance() { return s_Instance.get(); }

  std::vector<sd::Ref<GState>> states;  // set in the scene
  sd::Ref<GState> m_PreGState;          // current before the last switch
  sd::Ref<GState> m_CGState;            // current; none until the first switch
  std::map<std::string, sd::Ref<GState>> m_StateDict;

  // Switches to GStateConfig::GameStartName: starts (or restarts) a level.
  void BeginGame();
  // Switches to the named state: Exit of the current one (if any), then Enter of the new
  // one, even when it is the current one. An unregistered name changes nothing.
  void qiehuanzhuangtai(const std::string& stateName);
  // The registered state of that name, or nullptr.
  GState* zhaodoazhuangtai(const std::string& statename);
  // Does nothing (kept for content that binds it).
  void ResetGame() {}

  // Curved flight paths (world space). Each returns a new array of pathPointCount points,
  // empty for a count of 0 or less; the start point is never in it and the last point is
  // the curve's end.

  // The point at t on the quadratic Bezier curve from start over center to end.
  static sd::Vector3 huoqubeisaierdianwei(float t, sd::Vector3 start, sd::Vector3 center, sd::Vector3 end) {
    return arc_paths::Point(t, start, center, end);
  }
  // An arc from startPos to startPos + enddir * maxDistance (enddir as given, not
  // normalized), its control point raised MaxHigh above the midway point.
  static std::vector<sd::Vector3> chushihuabeisaierquxian(sd::Vector3 startPos, float maxDistance, float MaxHigh,
                                                          sd::Vector3 enddir, int pathPointCount) {
    return arc_paths::Arc(startPos, maxDistance, MaxHigh, enddir, pathPointCount);
  }
  // A jump arc. Normal: ends on endPos, its control point maxFlyDistance / 2 along the way
  // towards it. Any other type: ends maxFlyDistance along flyDir; endPos counts only
  // through the higher of the two start heights, which also lifts the control point.
  static std::vector<sd::Vector3> chushihuabeisaierdianwei(sd::Vector3 startPos, sd::Vector3 endPos,
                                                           float maxFlyDistance, JumpType bezirType, sd::Vector3 flyDir,
                                                           float MaxHigh, int pathPointCount) {
    return arc_paths::Jump(startPos, endPos, maxFlyDistance, bezirType, flyDir, MaxHigh, pathPointCount);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline sd::Ref<GameControlManager> s_Instance;
};
