// The runner's win photo: the pose frozen, the capture camera's picture cut to the photo
// and handed to the win screen.
#include "capture/camera_capture.h"
#include "capture/photo_album.h"
#include "data/stored_level.h"
#include "flow/level_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/trace.h"
#include "platform/core/wall_clock.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "player/charactor_controller.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

namespace {
// The photo is this rectangle of the captured image, whatever the capture size.
constexpr float kPhotoX = 50, kPhotoY = 50, kPhotoSize = 300;

// The capture camera's picture cut to the photo; empty, with an error line, without one.
sd::Sprite TakePhoto(sd::Camera* cam) {
  CameraCapture* capture = cam ? cam->gameObject().GetComponent<CameraCapture>() : nullptr;
  if (!capture) {
    sd::Log::Error("runner: no capture camera with a CameraCapture, the win photo is empty");
    return {};
  }
  // A run that draws nothing has no picture to take, and that is no fault.
  if (!sd::Camera::RenderingOn()) return {};
  CaptureResult shot = capture->GetCaptureText();
  if (!shot.ok()) {
    sd::Log::Error(shot.error);
    return {};
  }
  return sd::Sprite::Create(shot.value, kPhotoX, kPhotoY, kPhotoSize, kPhotoSize, {0, 0});
}
}  // namespace

sd::Routine CharactorController::IECaptureCameraWin() {
  sd::Ref<CharactorController> self = this;
  if (sd::GameObject* prop = m_Strengthtable.get()) prop->SetActive(false);
  if (sd::Animator* a = m_kAnimator.get()) a->speed = 0;  // the pose freezes for the photo
  co_await sd::WaitForEndOfFrame{};
  if (!self) co_return;
  CaptureCameraWin();
  if (sd::Animator* a = m_kAnimator.get()) a->speed = 1;
  if (UIManager* ui = UIManager::Instance()) {
    ui->guanbi(UIConfig::UICaptureName);
    ui->xianshi(UIConfig::GameWinName, {});
  }
}

void CharactorController::CaptureCameraWin() {
  // Without a picture the win screen still opens: the level is won either way.
  sd::Sprite photo = TakePhoto(m_CaptureCamera.get());
  // Kept in the album too; a photo that cannot be written costs the player nothing else.
  // Without a data folder (a tool or test that chose none) there is no album.
  if (photo.texture && !sd::DataDir().empty()) {
    SaveResult kept = photo_album::Keep(sd::DataDir(), *photo.texture, StoredLevel(), sd::WallClock::Now());
    if (!kept.ok()) sd::Log::Error(kept.error);
    if (sd::Trace::enabled()) sd::Trace::Write("photo_kept", {{"path", kept.path}, {"ok", kept.ok()}});
  }
  if (sd::Trace::enabled())
    sd::Trace::Write("win_photo",
                     {{"width", photo.w}, {"height", photo.h}, {"image", photo.texture ? photo.texture->width() : 0}});
  if (UIManager* ui = UIManager::Instance()) {
    if (photo)
      ui->xianshi(UIConfig::GameWinName, photo);
    else
      ui->xianshi(UIConfig::GameWinName, {});
  }
  if (LevelCalls* level = LevelCalls::Current()) level->GameWin();
}
