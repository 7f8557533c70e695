/*
 * Prepares an art level for play and finds where a falling path meets its water. Awake gathers the
 * enemy groups and the end light, and OnInit relies on that light when it switches it off. OnInit
 * then uses the level manager's state to hide the level registered there and to decide whether the
 * navigation mesh must be replaced.
 */
#include "flow/scene_level_data.h"

#include <string>

#include "enemy/enemy_group.h"
#include "flow/game_tack_manager.h"
#include "flow/star_ai.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/nav/nav_system.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

SD_COMPONENT(SceneLevelData) {
  t.Field("m_NavMesh", &SceneLevelData::m_NavMesh);
  t.Field("m_kLevelType", &SceneLevelData::m_kLevelType);
  t.Field("m_kBaseTra", &SceneLevelData::m_kBaseTra);
  t.Field("m_kStartTra", &SceneLevelData::m_kStartTra);
  t.Field("m_kEndPoint", &SceneLevelData::m_kEndPoint);
  t.Field("m_kJumpBeginPoint", &SceneLevelData::m_kJumpBeginPoint);
  t.Field("m_kJumpEndPoint", &SceneLevelData::m_kJumpEndPoint);
  t.Field("m_kCameraStartPoint", &SceneLevelData::m_kCameraStartPoint);
  t.Field("m_EndCameraOffesetPosition", &SceneLevelData::m_EndCameraOffesetPosition);
  t.Field("m_kPlayerCapturePoint", &SceneLevelData::m_kPlayerCapturePoint);
  t.Field("m_kEndCameraPoint", &SceneLevelData::m_kEndCameraPoint);
  t.Field("m_endEffect", &SceneLevelData::m_endEffect);
  t.Field("m_kCaptureAi", &SceneLevelData::m_kCaptureAi);
}

// Widened before the addition, so even the largest int cannot overflow; level 0 gives "Art_lv_1".
std::string SceneLevelData::ArtName(int level) { return "Art_lv_" + std::to_string(static_cast<long long>(level) + 1); }

void SceneLevelData::Awake() {
  std::vector<EnemyGroup*> groups;
  gameObject().GetComponentsInChildren(groups);
  m_kEnemeyGroup.assign(groups.begin(), groups.end());
  sd::GameObject* end = m_kEndPoint.get();
  sd::GameObject* holder = end ? end->FindChild("EndPointLight") : nullptr;
  if (!holder) {
    // The level plays on without its end light; the content should be fixed.
    sd::Log::Errorf("SceneLevelData: level \"{}\": {}", gameObject().name(),
                    end ? "the end point has no child \"EndPointLight\"" : "m_kEndPoint is not set");
    // m_endLight stays null here, which LightEndLightOn accepts.
    return;
  }
  m_endLight = holder->GetComponentInChildren<sd::Light>();
}

void SceneLevelData::OnInit() {
  LightEndLightOn(false);
  GameTackManager* manager = GameTackManager::Instance();
  std::string artName = ArtName(manager ? manager->state().m_kCLevel : 0);
  // Comes before the SetActive(true) at the end: should the registered level be this very one, it
  // still ends up active.
  if (manager && manager->state().m_kLevelData) manager->state().m_kLevelData->gameObject().SetActive(false);
  // A matching scene name keeps the navigation data already in place; without a manager there is
  // nothing to compare, so the mesh is replaced.
  if (!manager || manager->state().m_kCurSceneName.empty() || manager->state().m_kCurSceneName != artName) {
    // The previous level's mesh goes even when this one has none: it no longer matches the ground.
    sd::NavMesh::RemoveAllData();
    if (m_NavMesh)
      sd::NavMesh::AddData(m_NavMesh);
    else
      sd::Log::Errorf("SceneLevelData: level \"{}\" has no navigation mesh (m_NavMesh)", gameObject().name());
  }
  gameObject().SetActive(true);
}

void SceneLevelData::LightEndLightOn(bool on) {
  if (sd::Light* light = m_endLight.get()) light->gameObject().SetActive(on);
}

bool SceneLevelData::WaterCrossing(sd::Vector3 from, sd::Vector3 to, sd::Vector3& at) const {
  // Also keeps the divisor of f above zero.
  if (!(from.y > to.y)) return false;  // only a way down enters water
  std::vector<sd::MeshRenderer*> meshes;
  gameObject().GetComponentsInChildren(meshes);
  bool found = false;
  for (const sd::MeshRenderer* m : meshes) {
    if (m->gameObject().name() != kWaterName || !m->gameObject().activeInHierarchy()) continue;
    sd::Vector3 lo, hi;
    m->WorldBounds(lo, hi);
    const float surface = hi.y;
    // Heights equal to either end still count, so f stays within 0 to 1.
    if (surface > from.y || surface < to.y) continue;
    // Share of the way covered at the surface: from y 4 to y -1 with water at 1, f is 3 / 5 = 0.6,
    // so an x going from 0 to 10 crosses at 6.
    const float f = (from.y - surface) / (from.y - to.y);
    const sd::Vector3 p{from.x + (to.x - from.x) * f, surface, from.z + (to.z - from.z) * f};
    // The crossing must lie within the mesh's world bounds, edges included; the mesh's actual
    // outline is not tested.
    if (p.x < lo.x || p.x > hi.x || p.z < lo.z || p.z > hi.z) continue;
    // The highest surface is the one met first.
    if (!found || surface > at.y) at = p;
    found = true;
  }
  // When nothing was found, `at` keeps the caller's value.
  return found;
}
