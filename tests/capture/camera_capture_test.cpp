// Camera capture: the size modes, a real render of the capture camera read back, the PNG
// file below the data folder, and the refusals.
#include "capture/camera_capture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "capture_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "render/render_fixture.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// Width and height differ, so a capture that swaps them does not pass for the window's size.
constexpr int kWindowW = 160, kWindowH = 240;

// A disabled capture camera looking at a red quad over the left half of its view, on a green
// clear, drawn offscreen; the data folder is a scratch folder of the test's own.
struct CaptureScene : test::RenderScene {
  sd::Camera* cam = nullptr;
  CameraCapture* capture = nullptr;
  // The order of these members matters: data is filled from scratch, so scratch has to be declared
  // first. The old data folder is read here as well, before the constructor body puts the scratch
  // folder in its place.
  test::ScratchDir scratch{"data"};
  fs::path data = scratch.path;
  std::string oldData = sd::DataDir();

  CaptureScene() : RenderScene(kWindowW, kWindowH) {
    auto* o = sd::GameObject::Create("CaptureCamera");
    o->transform().SetPosition({0, 0, -1});
    cam = o->AddComponent<sd::Camera>();
    cam->fieldOfView = 90;  // the view is 2 units wide and high at distance 1
    cam->clearColor = {0, 1, 0, 1};
    cam->SetEnabled(false);
    capture = o->AddComponent<CameraCapture>();
    capture->targetCamera = cam;
    capturetest::RedLeftHalf();
    sd::SetDataDir(data.string());
  }
  // Resolution and data folder are global, so they are put back for the tests that follow. This
  // body runs before the members are destroyed, so the data folder no longer points at scratch
  // when scratch goes.
  ~CaptureScene() {
    sd::Screen::SetResolution(0, 0);
    sd::SetDataDir(oldData);
  }
};

// Compares red, green and blue, each to within 0.05, and leaves alpha out: a green of 0.96 matches
// 1, one of 0.94 does not.
bool Near(sd::Color a, sd::Color b) {
  return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

TEST(CameraCapture, SizeModes) {
  CaptureScene s;
  sd::Screen::SetResolution(300, 200);  // a display unlike the window
  struct Case {
    const char* name;
    CaptureSize mode;
    sd::Vector2 pixelSize;
    CameraCapture::Size size;
  };
  // The first two rows carry a pixelSize of 64 by 64 that must not show up in the result. Window,
  // display and fixed size all differ, so reading the wrong source gives a wrong number. In the
  // last row -0.5 becomes 0, where rounding down would give -1, and that zero width leads into the
  // refusal below.
  const Case cases[] = {
      {"camera size follows the window", CaptureSize::CameraSize, {64, 64}, {kWindowW, kWindowH}},
      {"screen resolution, not the camera's view", CaptureSize::ScreenResolution, {64, 64}, {300, 200}},
      {"fixed size truncated, never rounded up", CaptureSize::FixedSize, {99.9f, 50.7f}, {99, 50}},
      {"an unknown mode uses the fixed size", static_cast<CaptureSize>(7), {40.2f, 30}, {40, 30}},
      {"fixed size toward zero", CaptureSize::FixedSize, {-0.5f, 12.99f}, {0, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.capture->captureSize = c.mode;
    s.capture->pixelSize = c.pixelSize;
    EXPECT_EQ(s.capture->CaptureDimensions(), c.size);
    CaptureResult shot = s.capture->GetCaptureText();
    // A size can be computed and still be no picture: the capture then reports failure and hands
    // back no texture, so there is nothing to measure.
    if (c.size.width < 1) {
      EXPECT_FALSE(shot.ok());
      EXPECT_FALSE(shot.value);
      continue;
    }
    ASSERT_TRUE(shot.ok()) << shot.error;
    EXPECT_EQ(shot.value->width(), c.size.width);
    EXPECT_EQ(shot.value->height(), c.size.height);
  }
}

TEST(CameraCapture, IsARenderOfTheCameraWithPointFiltering) {
  CaptureScene s;
  s.capture->captureSize = CaptureSize::FixedSize;
  // At 40 wide the red ends about column 20. The samples at columns 5 and 35, in the middle row,
  // lie well inside each half, so the edge between the colours cannot sway them.
  s.capture->pixelSize = {40, 20};
  CaptureResult shot = s.capture->GetCaptureText();
  ASSERT_TRUE(shot.ok()) << shot.error;
  EXPECT_TRUE(shot.value->pointFilter());
  EXPECT_TRUE(Near(shot.value->GetPixel(5, 10), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(shot.value->GetPixel(35, 10), {0, 1, 0, 1}));
  // The window's own drawing is left alone: the disabled camera draws only when asked.
  EXPECT_FALSE(s.cam->enabled());
  // The capture was 40 wide, so the camera has to be back at the window's 160 once it returns.
  EXPECT_EQ(s.cam->pixelWidth(), kWindowW);
  // Every capture is a new picture; the caller owns it.
  CaptureResult again = s.capture->GetCaptureText();
  ASSERT_TRUE(again.ok());
  // The first picture is still held here, so its address cannot have been reused and different
  // pointers do mean different textures.
  EXPECT_NE(again.value, shot.value);
}

TEST(CameraCapture, Failures) {
  CaptureScene s;
  struct Case {
    const char* name;
    bool camera;
    int w, h;
  };
  // Each row has one thing wrong and the rest usable, so every check is met alone. In the last row
  // only the width is over the limit, by one.
  const Case cases[] = {{"no camera", false, 10, 10},
                        {"empty width", true, 0, 10},
                        {"negative height", true, 10, -3},
                        {"beyond the texture limit", true, sd::Texture::kMaxSize + 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureResult r = CameraCapture::capture(c.camera ? s.cam : nullptr, c.w, c.h);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.value);
  }
  // The control for the rows above: the same camera succeeds when no size is given, so the
  // failures come from the arguments.
  EXPECT_TRUE(CameraCapture::capture(s.cam).ok()) << "the screen-size capture";
  EXPECT_FALSE(CameraCapture::saveTexture((s.data / "x.png").string(), nullptr).ok());
}

TEST(CameraCapture, NothingToDrawWithWithoutARenderSystem) {
  sd::EngineOptions o;
  // Camera and size are both usable, which leaves the render system as the only thing missing. The
  // error text is checked to be sure that this is the reason given.
  o.noRender = true;
  sd::Engine engine(o);
  auto* cam = sd::GameObject::Create("Cam")->AddComponent<sd::Camera>();
  CaptureResult r = CameraCapture::capture(cam, 8, 8);
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error.find("no render system"), std::string::npos) << r.error;
}

TEST(CameraCapture, SavesAPngBelowTheDataFolderMakingTheFolder) {
  CaptureScene s;
  s.capture->captureSize = CaptureSize::FixedSize;
  s.capture->pixelSize = {24, 16};
  const fs::path file = s.data / "StreamingAssets" / "cameraCapture.png";
  // The folder must be absent beforehand, or the save would not prove that it makes it.
  ASSERT_FALSE(fs::exists(file.parent_path()));
  sd::LogCapture log;
  s.capture->saveCapture();
  EXPECT_TRUE(log.errors().empty());
  EXPECT_TRUE(log.Contains(file.string()));
  auto [first, why] = sd::Texture::LoadFile(file.string());
  ASSERT_TRUE(first) << why;
  EXPECT_EQ(first->width(), 24);
  EXPECT_TRUE(Near(first->GetPixel(2, 8), {1, 0, 0, 1}));

  // The second save replaces the first.
  s.capture->pixelSize = {12, 10};
  // The new size, 12 by 10 after 24 by 16, tells a replaced file from one left as it was.
  s.capture->saveCapture();
  auto [second, error] = sd::Texture::LoadFile(file.string());
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->width(), 12);
  EXPECT_EQ(second->height(), 10);

  // The folder and the name are joined as they are.
  s.capture->savePath = "photos/day1-";
  // No separator is put between the two: "photos/day1-" and "win.png" give "photos/day1-win.png",
  // so the end of savePath can be the start of the file's name.
  s.capture->fileName = "win.png";
  ASSERT_TRUE(s.capture->SaveCaptureFile().ok());
  EXPECT_TRUE(fs::exists(s.data / "photos" / "day1-win.png"));
}

TEST(CameraCapture, NamesThatLeaveTheDataFolderAreRefused) {
  CaptureScene s;
  s.capture->captureSize = CaptureSize::FixedSize;
  s.capture->pixelSize = {8, 8};
  const fs::path outside = test::UniqueTempPath("outside");
  // Clears what an earlier run may have left, so that finding the folder at the end can only mean
  // that a save made it.
  fs::remove_all(outside);
  struct Case {
    std::string savePath, fileName;
  };
  // The path has to be judged after joining: ".." and "/cameraCapture.png" only become a climb
  // together, and "a/../../" goes down one folder and up two, ending above the data folder.
  // Backslashes count as separators too, and an empty name is refused because it leaves only a
  // folder.
  const Case cases[] = {
      {outside.string() + "/", "cameraCapture.png"},
      {"StreamingAssets/", "../../escape.png"},
      {"../", "cameraCapture.png"},
      {"a/../../", "cameraCapture.png"},
      {"..\\", "cameraCapture.png"},
      {"", (outside / "abs.png").string()},
      {"..", "/cameraCapture.png"},
      {"StreamingAssets/", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savePath + " + " + c.fileName);
    s.capture->savePath = c.savePath;
    s.capture->fileName = c.fileName;
    sd::LogCapture log;
    s.capture->saveCapture();
    // The log capture is new for each case, so these counts are for one save: a single error, with
    // no line reporting a saved file beside it.
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.lines().size(), 1u) << "one line, nothing else";
  }
  EXPECT_FALSE(fs::exists(outside));
  // The climbing names would have landed in the data folder's parent, so that is where a stray
  // file is looked for.
  EXPECT_FALSE(fs::exists(s.data.parent_path() / "escape.png"));
  EXPECT_FALSE(fs::exists(s.data.parent_path() / "cameraCapture.png"));
  // A name that only looks like a climb stays inside.
  s.capture->savePath = "..photos/";
  // Both names contain two dots, but no part between separators is exactly "..", so a plain search
  // for ".." would refuse them wrongly.
  s.capture->fileName = "a..png";
  EXPECT_TRUE(s.capture->SaveCaptureFile().ok());
  EXPECT_TRUE(fs::exists(s.data / "..photos" / "a..png"));
}

}  // namespace
