#pragma once
// The description of one art level, on the root of its template: the marked points of the
// course, its navigation mesh, the end light and effect, and the target character.
#include <vector>

#include "flow/level_type.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/nav/nav_mesh_data.h"

namespace sd {
class Light;
}
class EnemyGroup;
class StarAi;

class SceneLevelData : public sd::Component {
 public:
  sd::NavMeshData m_NavMesh;  // the baked walkable surface of this level
  // Found at creation: the groups active then, in hierarchy order; groups switched on later
  // are not added.
  std::vector<sd::Ref<EnemyGroup>> m_kEnemeyGroup;
  LevelType m_kLevelType = LevelType::Normal;     // read by nothing
  sd::Ref<sd::GameObject> m_kBaseTra;             // where the runner stands at level start
  sd::Ref<sd::GameObject> m_kStartTra;            // the run-in ends at its z
  sd::Ref<sd::GameObject> m_kEndPoint;            // end of the course; holds "EndPointLight"
  sd::Ref<sd::GameObject> m_kJumpBeginPoint;      // read by nothing
  sd::Ref<sd::GameObject> m_kJumpEndPoint;        // read by nothing
  sd::Ref<sd::GameObject> m_kCameraStartPoint;    // camera target pose at level start
  sd::Vector3 m_EndCameraOffesetPosition;         // read by nothing
  sd::Ref<sd::GameObject> m_kPlayerCapturePoint;  // the photo spot
  sd::Ref<sd::GameObject> m_kEndCameraPoint;      // camera target pose in the win sequence
  sd::Ref<sd::GameObject> m_endEffect;            // celebration effect of the win walk
  sd::Ref<StarAi> m_kCaptureAi;                   // the star posing in the win photo
  sd::Ref<sd::Light> m_endLight;                  // found at creation below "EndPointLight"

  // Called once by the level manager right after the level was created: end light off,
  // the level's navigation mesh in place, the level object active.
  void OnInit();
  // Switches the end light's object; nothing when the level has no end light.
  void LightEndLightOn(bool on);
  // Where the straight way `from` -> `to` first goes down through the level's water (the
  // drawn objects named kWaterName; their top is the surface): true and `at` on the
  // surface, or false when it meets none. Walks the level: not for every frame.
  bool WaterCrossing(sd::Vector3 from, sd::Vector3 to, sd::Vector3& at) const;

  static constexpr const char* kWaterName = "Water";

  // Collects the enemy groups; finds the end light below the end point's "EndPointLight" child.
  void Awake() override;

  // The art name "Art_lv_<level + 1>" the navigation data is compared by.
  static std::string ArtName(int level);
};
