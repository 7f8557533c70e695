// The settings panel's photo strip: the kept win photos newest first, a page of slots at a
// time, a tapped one full size, and nothing but an empty note without photos.
#include "ui/photo_strip.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "capture/photo_album.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "test_paths.h"
#include "ui_scene.h"

namespace {

namespace fs = std::filesystem;

// Three slots, the full-size view, the note and the page arrows, wired as in the play scene.
constexpr const char* kStrip = R"([
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Strip", "components": [{"type": "RectTransform"},
      {"type": "PhotoStrip", "thumbs": ["#/Canvas/Strip/T0:Image", "#/Canvas/Strip/T1:Image", "#/Canvas/Strip/T2:Image"],
       "view": "#/Canvas/View", "viewImage": "#/Canvas/View/Photo:Image", "emptyLabel": "#/Canvas/Strip/Empty:Text",
       "prevPage": "#/Canvas/Prev", "nextPage": "#/Canvas/Next"}],
     "children": [
      {"name": "T0", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "T1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "T2", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "Empty", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "No photos yet"}]}]},
    {"name": "Prev", "components": [{"type": "RectTransform"}]},
    {"name": "Next", "components": [{"type": "RectTransform"}]},
    {"name": "View", "active": false, "components": [{"type": "RectTransform"}], "children": [
      {"name": "Photo", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}])";

// Member order matters: `oldData` reads the data directory before the constructor body redirects
// it to the scratch one. The destructor body puts it back before `data` itself is destroyed.
struct Strip : test::UiScene {
  test::ScratchDir data;
  std::string oldData = sd::DataDir();
  PhotoStrip* strip = nullptr;
  // `photos` kept a minute apart, the i-th (0 the oldest) i + 1 pixels wide.
  explicit Strip(int photos) {
    // The photos must be kept before Build, since the strip reads the album as it is first shown
    // and the tests look at the page straight away.
    sd::SetDataDir(data.str());
    for (int i = 0; i < photos; ++i) {
      // Width and level number are both i + 1, so either one identifies a photo. With five photos
      // the newest is 5 pixels wide and the oldest 1.
      auto pic = sd::Texture::Create(i + 1, 2);
      EXPECT_TRUE(photo_album::Keep(data.str(), *pic, i + 1,
                                    std::chrono::system_clock::from_time_t(1799064000 + 60 * i))
                      .ok());
    }
    Build(kStrip);
    strip = Get<PhotoStrip>("Canvas/Strip");
  }
  ~Strip() { sd::SetDataDir(oldData); }
  // Found from the canvas: a hidden object is not found by path from the world.
  sd::GameObject* Object(const std::string& path) {
    // The first path part is skipped, not compared: the walk starts at the canvas. For
    // "Canvas/Strip/T0", `at` is 7 and takes "Strip", then 13 and takes "T0"; no slash follows, so
    // `at` becomes 0 and the loop ends. A missing child gives null and stops the walk; a path
    // without a slash gives the canvas.
    sd::GameObject* o = sd::GameObject::Find("Canvas");
    for (size_t at = path.find('/') + 1, next; o && at != 0; at = next == std::string::npos ? 0 : next + 1) {
      next = path.find('/', at);
      o = o->FindChild(path.substr(at, next == std::string::npos ? std::string::npos : next - at));
    }
    return o;
  }
  // Looks at the object's own switch, not its parents'. A path that finds nothing fails the test
  // and counts as hidden, so null is not dereferenced.
  bool Shown(const char* path) {
    sd::GameObject* o = Object(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeSelf();
  }
  // The width of the photo slot `i` shows (0: none); the photo's width tells which it is.
  int SlotWidth(int i) {
    // `i` must be from 0 to 2, as the found object is used without a null check. A hidden slot
    // counts as 0 even if its image still holds a texture.
    auto* img = Object("Canvas/Strip/T" + std::to_string(i))->GetComponent<sd::Image>();
    return img->gameObject().activeSelf() && img->sprite.texture ? img->sprite.texture->width() : 0;
  }
  std::vector<int> Page() { return {SlotWidth(0), SlotWidth(1), SlotWidth(2)}; }
};

TEST(PhotoStrip, ShowsTheNewestFirstAPageAtATime) {
  Strip s(5);
  // Five photos on three slots make two pages: 5, 4, 3 on page 0 and 2, 1 on page 1.
  EXPECT_EQ(s.Page(), (std::vector<int>{5, 4, 3}));
  EXPECT_FALSE(s.Shown("Canvas/Strip/Empty"));
  EXPECT_FALSE(s.Shown("Canvas/Prev"));
  EXPECT_TRUE(s.Shown("Canvas/Next"));
  s.strip->Page(1);
  EXPECT_EQ(s.Page(), (std::vector<int>{2, 1, 0})) << "the last page shows what is left";
  EXPECT_TRUE(s.Shown("Canvas/Prev"));
  EXPECT_FALSE(s.Shown("Canvas/Next"));
  // Page takes a step, not a page number, and the result is held within the existing pages: 1 + 1
  // stays at 1, and 1 - 5 stops at 0.
  s.strip->Page(1);
  EXPECT_EQ(s.strip->page(), 1) << "no page beyond the last";
  s.strip->Page(-5);
  EXPECT_EQ(s.strip->page(), 0);
}

TEST(PhotoStrip, ATappedPhotoOpensFullSizeAndATapClosesIt) {
  Strip s(5);
  s.strip->Page(1);
  // Slots count within the page shown. Page 1 holds widths 2, 1 and nothing, so slot 1 is the
  // oldest photo, kept for level 1.
  s.strip->Open(1);
  ASSERT_TRUE(s.Shown("Canvas/View"));
  // Searching backwards from position 0 tests for a prefix. The dash after the number keeps level
  // 10 from passing as level 1.
  EXPECT_EQ(fs::path(s.strip->openPath()).filename().string().rfind("level-1-", 0), 0u) << s.strip->openPath();
  auto* full = s.Object("Canvas/View/Photo")->GetComponent<sd::Image>();
  ASSERT_TRUE(full->sprite.texture);
  EXPECT_EQ(full->sprite.texture->width(), 1) << "the oldest photo, as it was written";
  s.strip->Close();
  EXPECT_FALSE(s.Shown("Canvas/View"));
  EXPECT_FALSE(full->sprite.texture) << "not kept while nobody looks";
  // Slot 2 exists but is empty on this page; -1 and 3 lie just outside the three slots. None of
  // them may open the view.
  for (int empty : {2, -1, 3}) {
    s.strip->Open(empty);
    EXPECT_FALSE(s.Shown("Canvas/View")) << "slot " << empty;
  }
}

TEST(PhotoStrip, WithoutPhotosOnlyTheNoteShows) {
  Strip s(0);
  EXPECT_EQ(s.Page(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(s.Shown("Canvas/Strip/Empty"));
  EXPECT_FALSE(s.Shown("Canvas/Prev"));
  EXPECT_FALSE(s.Shown("Canvas/Next"));
  // Slot 0 exists but has no photo, so opening it must leave the view hidden.
  s.strip->Open(0);
  EXPECT_FALSE(s.Shown("Canvas/View"));
}

TEST(PhotoStrip, ShowingAgainTakesThePhotosKeptSinceAndAGoneFileIsOneError) {
  Strip s(1);
  EXPECT_EQ(s.Page(), (std::vector<int>{1, 0, 0}));
  auto pic = sd::Texture::Create(9, 2);
  // The time is later than the first photo's, so this one belongs in front. It goes straight to
  // the album, without telling the strip.
  ASSERT_TRUE(photo_album::Keep(s.data.str(), *pic, 9, std::chrono::system_clock::from_time_t(1799069999)).ok());
  // Hiding and showing makes the strip read the album again, which moves the first photo from slot
  // 0 to slot 1.
  s.strip->gameObject().SetActive(false);
  s.strip->gameObject().SetActive(true);
  EXPECT_EQ(s.Page(), (std::vector<int>{9, 1, 0}));
  // The list is newest first, so its last entry is the photo 1 pixel wide. The strip is not told
  // and still offers it in slot 1.
  fs::remove(photo_album::List(s.data.str()).back());
  sd::LogCapture log;
  s.strip->Open(1);
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_FALSE(s.Shown("Canvas/View")) << "no empty picture over the panel";
  // Reading the album again drops the removed photo, and its slot goes empty.
  s.strip->Refresh();
  EXPECT_EQ(s.Page(), (std::vector<int>{9, 0, 0}));
}

}  // namespace
