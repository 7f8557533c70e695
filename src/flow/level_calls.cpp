// The level manager's answers to the folders below it that are not its own long-standing
// methods: mostly one field or one forward each.
#include <cmath>

#include "flow/game_control_manager.h"
#include "flow/game_tack_manager.h"
#include "flow/scene_level_data.h"
#include "player/camera_follow.h"
#include "player/charactor_controller.h"
#include "ui/ui_base.h"

void GameTackManager::SwitchState(const std::string& name) {
  // The host is looked up on each call and not kept, so a host that comes or goes later needs no
  // care here.
  if (GameControlManager* host = GameControlManager::Instance()) host->qiehuanzhuangtai(name);
}

void GameTackManager::BeginGame() {
  if (GameControlManager* host = GameControlManager::Instance()) host->BeginGame();
}

CameraFollow* GameTackManager::FollowCamera() const { return settings.m_CameraFollow.get(); }

sd::GameObject* GameTackManager::CameraTarget() const { return settings.m_tCameraTarget.get(); }

sd::GameObject* GameTackManager::WindEffect() const { return settings.m_wildEffect.get(); }

bool GameTackManager::CourseEnds(float& startZ, float& endZ) const {
  const SceneLevelData* data = state_.m_kLevelData.get();
  const sd::GameObject* start = data ? data->m_kStartTra.get() : nullptr;
  const sd::GameObject* end = data ? data->m_kEndPoint.get() : nullptr;
  // Both points must exist before either output is written, so on false the caller's startZ and
  // endZ keep the values they had.
  if (!start || !end) return false;
  startZ = start->transform().position().z;
  endZ = end->transform().position().z;
  return true;
}

bool GameTackManager::WaterCrossing(sd::Vector3 from, sd::Vector3 to, sd::Vector3& at) const {
  const SceneLevelData* data = state_.m_kLevelData.get();
  return data && data->WaterCrossing(from, to, at);
}

bool GameTackManager::EndScreenShowing() const {
  auto showing = [](const sd::Ref<UIBase>& screen) {
    const UIBase* s = screen.get();
    // activeInHierarchy takes in the parents too: a screen switched on below a hidden parent does
    // not count as showing.
    return s && s->gameObject().activeInHierarchy();
  };
  return showing(settings.uIGameWin) || showing(settings.uIFail);
}

sd::GameObject* GameTackManager::RunnerMarkerPoint() const {
  const CharactorController* runner = settings.m_kCharacterController.get();
  return runner ? runner->m_kShowMasicoPoint.get() : nullptr;
}

bool GameTackManager::RunnerCaught() const {
  const CharactorController* runner = settings.m_kCharacterController.get();
  // The null test comes first, so IsDead is asked only of a runner that exists.
  return !runner || runner->IsDead();
}

void GameTackManager::TakeWinPhoto(sd::Component& host) {
  // The routine comes from the runner, but it is started on the caller's component and not on the
  // level manager.
  if (CharactorController* runner = settings.m_kCharacterController.get())
    host.StartCoroutine(runner->IECaptureCameraWin());
}
