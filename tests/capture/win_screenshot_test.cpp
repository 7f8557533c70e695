// The win state's screenshot helpers: a rectangle of the window or of a camera's picture,
// written to <data folder>/Screenshot.png, and the routine that ends the level with one.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>

#include "capture_scene.h"
#include "flow/game_tack_manager.h"
#include "flow/game_win.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "render/render_fixture.h"
#include "test_paths.h"
#include "ui/ui_base.h"
#include "ui/ui_config.h"
#include "ui/ui_manager.h"

namespace fs = std::filesystem;

namespace {

// Records what it is shown with.
class ShotScreen : public UIBase {
 public:
  std::string name;
  std::vector<std::string> calls;
  // The last texture the screen was given. It stays null while the screen has only been shown
  // without one.
  std::shared_ptr<sd::Texture> shown;
  void OnAwake() override {}
  void OnEnter(const std::any& d) override { Take(d); }
  void OnExit() override {}
  // Recorded like OnEnter, so a test sees a show whichever of the two ways the manager brings the
  // data.
  void OnRreash(const std::any& d) override { Take(d); }
  void OnDisable() override { calls.push_back("close"); }
  std::string GetName() override { return name; }
  UIBaseType GetBaseType() override { return UIBaseType::Normal; }

 private:
  void Take(const std::any& d) {
    calls.push_back("show");
    // The pointer form of any_cast gives null for another type instead of throwing, so a show
    // without a texture is still recorded and leaves the earlier one in place.
    if (auto* t = std::any_cast<std::shared_ptr<sd::Texture>>(&d)) shown = *t;
  }
};

// A camera that sees red on its left half over a green clear, drawn into a 160 x 240 window,
// the level manager, a win screen and a heads-up display.
struct ShotScene : test::RenderScene {
  test::ScratchDir data{"data"};
  std::string oldData = sd::DataDir();
  sd::Camera* cam = nullptr;
  GameWin* win = nullptr;
  ShotScreen* winScreen = nullptr;
  ShotScreen* hud = nullptr;

  // The data folder is redirected first, so that screenshots land in the scratch folder. The
  // manager and its screens come before the camera and the GameWin component under test.
  ShotScene() : RenderScene(160, 240) {
    sd::SetDataDir(data.str());
    sd::GameObject::Create("GameTack")->AddComponent<GameTackManager>();
    auto* ui = sd::GameObject::Create("Canvas")->AddComponent<UIManager>();
    for (const char* n : {UIConfig::GameWinName, UIConfig::TopViewUIName}) {
      auto* go = sd::GameObject::Create(n, &ui->gameObject());
      // Switched off before the screen component is added, so that no screen is on show until
      // xianshi asks for it.
      go->SetActive(false);
      auto* s = go->AddComponent<ShotScreen>();
      s->name = n;
      ui->m_kCreateBaseUIList.push_back(s);
      (std::string(n) == UIConfig::GameWinName ? winScreen : hud) = s;
    }
    // The heads-up display has to be open beforehand, or ending the level would have nothing to
    // close. This is the first "show" in its calls.
    ui->xianshi(UIConfig::TopViewUIName);
    auto* camObj = sd::GameObject::Create("Cam");
    camObj->transform().SetPosition({0, 0, -1});
    cam = camObj->AddComponent<sd::Camera>();
    cam->fieldOfView = 90;
    cam->clearColor = {0, 1, 0, 1};
    capturetest::RedLeftHalf();
    win = sd::GameObject::Create("GameWin")->AddComponent<GameWin>();
    engine.Step(1 / 40.0f);
  }
  ~ShotScene() { sd::SetDataDir(oldData); }
  // Reads the file back from disk rather than trusting the returned picture. The result is null
  // when there is no readable file, so callers check it before use.
  std::shared_ptr<sd::Texture> Saved() const {
    return sd::Texture::LoadFile((data.path / "Screenshot.png").string()).value;
  }
};

TEST(WinScreenshot, ACameraRectangleIsWrittenAndNamed) {
  ShotScene s;
  // Both the camera and its object are off, and the capture has to work all the same.
  s.cam->SetEnabled(false);
  s.cam->gameObject().SetActive(false);
  sd::LogCapture log;
  // The width has a fraction on purpose: 40.7 is cut down to 40 pixels, not rounded to 41. The
  // quad's edge then falls near column 20, so column 5 is red and column 35 green.
  CaptureResult shot = s.win->CaptureCamera(s.cam, {0, 0, 40.7f, 30});
  ASSERT_TRUE(shot.ok()) << shot.error;
  EXPECT_TRUE(s.cam->gameObject().activeSelf()) << "the camera's object is switched on";
  EXPECT_EQ(shot.value->width(), 40);
  EXPECT_GT(shot.value->GetPixel(5, 15).r, 0.9f);
  EXPECT_GT(shot.value->GetPixel(35, 15).g, 0.9f);
  EXPECT_TRUE(log.Contains("截取了一张图片: " + GameWin::ScreenshotPath()));
  auto saved = s.Saved();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->height(), 30);
  // A missing camera and an empty rectangle each come back as a failed result, not as a crash or
  // an empty picture.
  EXPECT_FALSE(s.win->CaptureCamera(nullptr, {0, 0, 8, 8}).ok());
  EXPECT_FALSE(s.win->CaptureCamera(s.cam, {0, 0, 0, 8}).ok());
}

TEST(WinScreenshot, TheWindowWithinARectangle) {
  ShotScene s;
  // The window's own pixels are read here, so a frame has to be drawn first. At 160 wide the red
  // ends at column 80, between the two columns checked.
  s.engine.Step(1 / 40.0f);
  CaptureResult shot = s.win->CaptureScreenShot({0, 0, 160, 240});
  ASSERT_TRUE(shot.ok()) << shot.error;
  EXPECT_GT(shot.value->GetPixel(10, 120).r, 0.9f);
  EXPECT_GT(shot.value->GetPixel(150, 120).g, 0.9f);
  ASSERT_TRUE(s.Saved());
  // A rectangle larger than the 160 x 240 window is refused as a whole, not clipped to the part
  // that exists.
  EXPECT_FALSE(s.win->CaptureScreenShot({0, 0, 400, 400}).ok()) << "beyond the window";
}

TEST(WinScreenshot, TheRoutineEndsTheLevelWithHalfAScreen) {
  ShotScene s;
  // Starting the routine runs it only up to its wait for the drawn frame. The step below lets it
  // take the picture, open the win screen with it and close the display.
  s.win->StartCoroutine(s.win->CaptureScreen(s.cam, {0, 0, 160, 120}));
  EXPECT_TRUE(s.winScreen->calls.empty()) << "waits for the frame to be drawn";
  s.engine.Step(1 / 40.0f);
  EXPECT_EQ(s.winScreen->calls, (std::vector<std::string>{"show"}));
  ASSERT_TRUE(s.winScreen->shown);
  EXPECT_EQ(s.winScreen->shown->width(), 160);
  EXPECT_EQ(s.winScreen->shown->height(), 120) << "the screen's width and half its height";
  EXPECT_EQ(s.hud->calls, (std::vector<std::string>{"show", "close"})) << "the level manager ended the level";
}

}  // namespace
