// The runner's win photo through a real capture camera: the picture, the crop handed to the
// win screen, and the order of the screens.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "capture/camera_capture.h"
#include "capture_scene.h"
#include "flow/game_tack_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "player/charactor_controller.h"
#include "render/render_fixture.h"
#include "ui/ui_base.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

namespace {

std::vector<std::string> calls;

// Records "<name>.show" (with the photo's rectangle and image size when it comes with one)
// and "<name>.close".
class PhotoScreen : public UIBase {
 public:
  std::string name;
  sd::Sprite photo;
  void OnAwake() override {}
  void OnEnter(const std::any& data) override { Record(data); }
  void OnExit() override {}
  void OnRreash(const std::any& data) override { Record(data); }
  void OnDisable() override { calls.push_back(name + ".close"); }
  std::string GetName() override { return name; }
  UIBaseType GetBaseType() override { return UIBaseType::Normal; }

 private:
  void Record(const std::any& data) {
    const sd::Sprite* s = std::any_cast<sd::Sprite>(&data);
    if (!s) {
      calls.push_back(name + ".show");
      return;
    }
    photo = *s;
    calls.push_back(fmt::format("{}.show photo {}x{} at {},{} pivot {},{} of {}x{}", name, s->w, s->h, s->x, s->y,
                                s->pivot.x, s->pivot.y, s->texture->width(), s->texture->height()));
  }
};

// A runner with a capture camera that sees a red quad on its left half over a green clear,
// the level manager, and the screens of the photo, drawn offscreen.
struct PhotoScene : test::RenderScene {
  UIManager* ui = nullptr;
  CharactorController* runner = nullptr;
  CameraCapture* capture = nullptr;
  sd::GameObject* prop = nullptr;
  PhotoScreen* win = nullptr;

  PhotoScene() : RenderScene(160, 240) {
    calls.clear();

    sd::GameObject::Create("GameTack")->AddComponent<GameTackManager>();
    auto* canvas = sd::GameObject::Create("Canvas");
    ui = canvas->AddComponent<UIManager>();
    for (const char* name :
         {UIConfig::UICaptureName, UIConfig::GameWinName, UIConfig::TopViewUIName, UIConfig::JoyTickUIName}) {
      auto* go = sd::GameObject::Create(name, canvas);
      go->SetActive(false);
      auto* s = go->AddComponent<PhotoScreen>();
      s->name = name;
      ui->m_kCreateBaseUIList.push_back(s);
      if (std::string(name) == UIConfig::GameWinName) win = s;
    }
    auto* body = sd::GameObject::Create("Runner");
    runner = body->AddComponent<CharactorController>();
    prop = sd::GameObject::Create("Strengthtable", body);
    runner->m_Strengthtable = prop;
    capture = capturetest::CaptureCameraOf(*runner);
    capturetest::RedLeftHalf();

    ui->xianshi(UIConfig::TopViewUIName);
    ui->xianshi(UIConfig::JoyTickUIName);
    ui->xianshi(UIConfig::UICaptureName);
    calls.clear();
  }
};

TEST(WinPhoto, CaptureThenWinScreenWithTheCropThenCaptureScreenClosed) {
  struct Case {
    sd::Vector2 size;
    const char* show;
  };
  // The crop is the same rectangle of the image whatever the capture size.
  const Case cases[] = {{{400, 400}, "GameWin.show photo 300x300 at 50,50 pivot 0,0 of 400x400"},
                        {{640, 360}, "GameWin.show photo 300x300 at 50,50 pivot 0,0 of 640x360"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show);
    PhotoScene s;
    s.capture->pixelSize = c.size;
    sd::LogCapture log;
    s.runner->StartCoroutine(s.runner->IECaptureCameraWin());
    EXPECT_FALSE(s.prop->activeSelf());
    EXPECT_TRUE(calls.empty()) << "the photo waits for the frame to be drawn";
    s.engine.Step(1 / 40.0f);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{c.show, "TopView.close", "virJoyStick.close", "UICapture.close",
                                               "GameWin.show"}));
    ASSERT_TRUE(s.win->photo);
    // A real render of the capture camera: the left of the crop shows the red quad, its
    // right the green clear (the image's middle is the quad's edge).
    const sd::Texture& img = *s.win->photo.texture;
    EXPECT_GT(img.GetPixel(60, 60).r, 0.9f);
    EXPECT_GT(img.GetPixel(int(c.size.x) - 10, 60).g, 0.9f);
  }
}

TEST(WinPhoto, TooSmallAPictureIsCutToWhatThereIs) {
  PhotoScene s;
  s.capture->pixelSize = {200, 120};
  sd::LogCapture log;
  s.runner->StartCoroutine(s.runner->IECaptureCameraWin());
  s.engine.Step(1 / 40.0f);
  EXPECT_EQ(calls.front(), "GameWin.show photo 150x70 at 50,50 pivot 0,0 of 200x120");
  EXPECT_EQ(log.errors().size(), 1u) << "the clipped rectangle is said once";
}

TEST(WinPhoto, WithoutAPictureTheWinScreenStillOpens) {
  PhotoScene s;
  s.capture->pixelSize = {0, 0};
  sd::LogCapture log;
  s.runner->StartCoroutine(s.runner->IECaptureCameraWin());
  s.engine.Step(1 / 40.0f);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_EQ(calls, (std::vector<std::string>{"GameWin.show", "TopView.close", "virJoyStick.close", "UICapture.close",
                                             "GameWin.show"}));
}

}  // namespace
