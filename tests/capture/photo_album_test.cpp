// The album of win photos in the data folder: a win keeps its picture, the newest fifty stay,
// and a photo that cannot be written costs one error line and nothing of the win.
#include "capture/photo_album.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "capture/camera_capture.h"
#include "capture_scene.h"
#include "data/stored_keys.h"
#include "flow/game_tack_manager.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/stored_settings.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "player/charactor_controller.h"
#include "render/render_fixture.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// 2027-01-04 12:00:00 UTC, and so many seconds later.
Clock::time_point At(int seconds) { return Clock::from_time_t(1799064000) + std::chrono::seconds(seconds); }

std::string Name(const std::string& path) { return fs::path(path).filename().string(); }

std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(Name(p));
  return out;
}

// The unnamed stream closes at the end of the statement, so the file is complete on return. It
// makes no folders and reports no failure: the parent folder has to exist already.
void Touch(const fs::path& p) { std::ofstream(p) << "x"; }

std::shared_ptr<sd::Texture> Picture() { return sd::Texture::Create(8, 4); }

TEST(PhotoAlbum, NamesCarryLevelAndTimeAndATakenNameGetsANumber) {
  test::ScratchDir data;
  auto pic = Picture();
  // Three pictures of one level in the same second want the same name. The first gets it bare, the
  // second ends in -2 and the third in -3.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(photo_album::Keep(data.str(), *pic, 3, At(0)).ok());
  ASSERT_TRUE(photo_album::Keep(data.str(), *pic, 12, At(59)).ok());
  ASSERT_TRUE(photo_album::Keep(data.str(), *pic, 4, At(61)).ok());
  // The list runs newest first by time, not by level: 12:01:01 (61 seconds on) precedes 12:00:59,
  // though its level 4 is below 12. Within one second the higher number counts as newer.
  EXPECT_EQ(Names(photo_album::List(data.str())),
            (std::vector<std::string>{"level-4-20270104-120101.png", "level-12-20270104-120059.png",
                                      "level-3-20270104-120000-3.png", "level-3-20270104-120000-2.png",
                                      "level-3-20270104-120000.png"}));
}

TEST(PhotoAlbum, TheNewestFiftyStayAndThePlayersOwnFilesAreNeverTouched) {
  test::ScratchDir data;
  const fs::path folder = data.path / photo_album::kFolder;
  fs::create_directories(folder);
  // Fifty kept already, an hour apart, oldest first; and files the album did not name.
  for (int i = 0; i < static_cast<int>(photo_album::kKeep); ++i)
    Touch(folder / ("level-1-20260101-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "0000.png"));
  // Near misses of the album's pattern: no level, no time, a level that is not a number, a repeat
  // number of 1 where numbering begins at 2, and a date of seven digits. Those with a date say
  // 2020, so they would be the first to go if they were taken for photos.
  const std::vector<std::string> own = {"holiday.png", "level-1.png", "level-x-20200101-000000.png",
                                        "level-1-20200101-000000-1.png", "level-1-2020010-000000.png"};
  for (const auto& n : own) Touch(folder / n);

  // The album must be exactly full before the next photo, or the checks below would not show that
  // one photo in pushes one photo out. It also shows that the player's own files are not counted.
  ASSERT_EQ(photo_album::List(data.str()).size(), photo_album::kKeep);
  ASSERT_TRUE(photo_album::Keep(data.str(), *Picture(), 2, At(0)).ok());
  const std::vector<std::string> kept = Names(photo_album::List(data.str()));
  ASSERT_EQ(kept.size(), photo_album::kKeep);
  EXPECT_EQ(kept.front(), "level-2-20270104-120000.png");
  EXPECT_EQ(kept.back(), "level-1-20260101-010000.png") << "only the oldest one went";
  EXPECT_FALSE(fs::exists(folder / "level-1-20260101-000000.png"));
  for (const auto& n : own) EXPECT_TRUE(fs::exists(folder / n)) << n;
}

TEST(PhotoAlbum, APhotoThatCannotBeWrittenIsOneErrorAndTheAlbumStays) {
  struct Case {
    const char* name;
    // Prepares the scratch folder so that writing must fail. One case puts a plain file where the
    // photo folder belongs, the other gives an empty data folder path.
    std::function<std::string(const fs::path&)> setup;  // -> the data folder to use
  };
  const Case cases[] = {
      {"photos is a file", [](const fs::path& d) { Touch(d / photo_album::kFolder); return d.string(); }},
      {"no data folder", [](const fs::path&) { return std::string(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir data;
    const std::string dir = c.setup(data.path);
    SaveResult r = photo_album::Keep(dir, *Picture(), 1, At(0));
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
  }
}

// The runner's photo routine through a real capture camera, with a data folder.
struct AlbumScene : test::RenderScene {
  test::ScratchDir data{"data"};
  test::ScratchDir store{"store"};
  CharactorController* runner = nullptr;
  CameraCapture* capture = nullptr;
  // Read by the member initialiser, which runs before the constructor's body sets the scratch
  // folder, so it holds the earlier value for the destructor to put back.
  std::string oldData = sd::DataDir();

  AlbumScene() : RenderScene(160, 240) {
    sd::SetDataDir(data.str());
    // The store is opened on its own scratch folder before the level is set, so the 7 lands there.
    // That number later shows up in the photo's name.
    EXPECT_TRUE(sd::StoredSettings::Open(store.str()).ok());
    sd::StoredSettings::SetInt(StoredKeys::Level, 7);
    sd::GameObject::Create("GameTack")->AddComponent<GameTackManager>();
    auto* body = sd::GameObject::Create("Runner");
    runner = body->AddComponent<CharactorController>();
    capture = capturetest::CaptureCameraOf(*runner);
    // Unlike the 160 x 240 window in both directions, so a photo taken at the window's size would
    // fail the size checks.
    capture->pixelSize = {400, 360};
    capturetest::RedLeftHalf();
  }
  // The body runs before the members are destroyed, so both scratch folders' objects are still
  // alive while the store is closed and the data folder is put back.
  ~AlbumScene() {
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
    sd::SetDataDir(oldData);
  }
};

TEST(PhotoAlbum, AWinKeepsItsPhotoAsAPngOfTheCaptureSize) {
  AlbumScene s;
  sd::LogCapture log;
  // Called directly and without stepping the engine: the photo has to be in the album when the
  // call returns.
  s.runner->CaptureCameraWin();
  EXPECT_TRUE(log.errors().empty());
  const std::vector<std::string> kept = photo_album::List(s.data.str());
  ASSERT_EQ(kept.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test. The rest of the
  // name depends on when the test runs.
  EXPECT_EQ(Name(kept[0]).rfind("level-7-", 0), 0u) << Name(kept[0]);
  auto png = sd::Texture::LoadFile(kept[0]);
  ASSERT_TRUE(png.ok()) << png.error;
  EXPECT_EQ(png.value->width(), 400);
  EXPECT_EQ(png.value->height(), 360);
  // The quad's right edge lies at x = 0, the middle of the view, which is column 200 of 400.
  // Column 60 is therefore red and column 390 the green clear colour.
  EXPECT_GT(png.value->GetPixel(60, 180).r, 0.9f) << "the picture the camera saw";
  EXPECT_GT(png.value->GetPixel(390, 180).g, 0.9f);
}

TEST(PhotoAlbum, AnAlbumThatCannotBeWrittenCostsOneErrorLineAndNothingStored) {
  AlbumScene s;
  // A plain file now has the folder's name, so the album's folder cannot be made when the win
  // comes.
  Touch(s.data.path / photo_album::kFolder);
  sd::LogCapture log;
  s.runner->CaptureCameraWin();
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.Contains("photos"));
  EXPECT_EQ(sd::StoredSettings::GetInt(StoredKeys::Level, 0), 7) << "the win's count is not touched";
}

}  // namespace
