#pragma once
// The settings panel's "Photos": the kept win photos as a row of thumbnails, newest first,
// a page of them at a time; a tapped one opens full size over the panel until tapped again.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace sd {
class GameObject;
class Image;
class Text;
class Texture;
}  // namespace sd

// On the strip's element, owned by the scene. The album is read again each time the strip
// shows, so a photo taken since is there.
class PhotoStrip : public sd::Component {
 public:
  std::vector<sd::Ref<sd::Image>> thumbs;  // the slots, left to right; a page is this many
  sd::Ref<sd::GameObject> view;            // shown while a photo is open, a tap on it closes
  sd::Ref<sd::Image> viewImage;            // the full-size picture, inside `view`
  sd::Ref<sd::Text> emptyLabel;            // shows while there is no photo
  sd::Ref<sd::GameObject> prevPage, nextPage;  // shown only where there is such a page

  void OnEnable() override;
  // Reads the album again and shows the first page.
  void Refresh();
  // Opens the photo in slot `slot` of the page shown; an empty slot does nothing, nor does a
  // photo removed since it was listed (one error line).
  void Open(int slot);
  void Close();
  // Moves `delta` pages (negative: towards the newest), within the album.
  void Page(int delta);

  int page() const { return m_page; }
  int photoCount() const { return static_cast<int>(m_paths.size()); }
  // The path of the photo opened, empty while none is.
  const std::string& openPath() const { return m_open; }

 private:
  void ShowPage();
  int PageCount() const;
  std::vector<std::string> m_paths;  // newest first
  int m_page = 0;
  std::string m_open;
};
