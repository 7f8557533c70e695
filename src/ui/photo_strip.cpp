/*
 * Shows the album's photos page by page on a fixed row of thumbs and opens one of them in a larger
 * view. Enabling the strip reads the list of paths once; paging and opening then work from that
 * list and m_page. Pictures are loaded from their files whenever a page or the view shows them.
 */
#include "ui/photo_strip.h"

#include <algorithm>

#include "capture/photo_album.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/reflection.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/audio_manager.h"

SD_COMPONENT(PhotoStrip) {
  t.Field("thumbs", &PhotoStrip::thumbs);
  t.Field("view", &PhotoStrip::view);
  t.Field("viewImage", &PhotoStrip::viewImage);
  t.Field("emptyLabel", &PhotoStrip::emptyLabel);
  t.Field("prevPage", &PhotoStrip::prevPage);
  t.Field("nextPage", &PhotoStrip::nextPage);
  t.Method("Open", &PhotoStrip::Open);
  t.Method("Close", &PhotoStrip::Close);
  t.Method("Page", &PhotoStrip::Page);
}

namespace {
void Tap() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(audio->tap, 0, 1);
}
void SetActive(sd::GameObject* obj, bool on) {
  if (obj && obj->activeSelf() != on) obj->SetActive(on);
}
// A photo as a sprite over its whole picture; none for a file that no longer reads (one
// error line: the album lists what is there, and the player may have removed it since).
sd::Sprite PhotoSprite(const std::string& path) {
  auto tex = sd::Texture::LoadFile(path);
  if (!tex.ok()) {
    sd::Log::Errorf("photos: {}", tex.error);
    return {};
  }
  const float w = static_cast<float>(tex.value->width()), h = static_cast<float>(tex.value->height());
  return sd::Sprite::Create(tex.value, 0, 0, w, h);
}
}  // namespace

void PhotoStrip::OnEnable() { Refresh(); }

// Starts again at page 0, because an old page number could lie beyond the end of a shorter new
// list.
void PhotoStrip::Refresh() {
  m_paths = photo_album::List(sd::DataDir());
  m_page = 0;
  Close();
  ShowPage();
}

int PhotoStrip::PageCount() const {
  // At least 1, so a strip without thumbs does not divide by zero.
  const int per = std::max<int>(1, static_cast<int>(thumbs.size()));
  // Rounds up: 7 photos on 3 thumbs give (7 + 2) / 3 = 3 pages, and no photos give 0.
  return (photoCount() + per - 1) / per;
}

void PhotoStrip::ShowPage() {
  const size_t first = static_cast<size_t>(m_page) * thumbs.size();
  for (size_t i = 0; i < thumbs.size(); ++i) {
    sd::Image* img = thumbs[i].get();
    if (!img) continue;
    // A last page may be part full: page 2 of 7 photos on 3 thumbs starts at 6, so only its first
    // thumb is used and the others are emptied and hidden.
    const bool used = first + i < m_paths.size();
    img->SetSprite(used ? PhotoSprite(m_paths[first + i]) : sd::Sprite{});
    SetActive(&img->gameObject(), used);
  }
  if (sd::Text* t = emptyLabel.get()) SetActive(&t->gameObject(), m_paths.empty());
  SetActive(prevPage.get(), m_page > 0);
  SetActive(nextPage.get(), m_page + 1 < PageCount());
}

void PhotoStrip::Open(int slot) {
  const size_t at = static_cast<size_t>(m_page) * thumbs.size() + static_cast<size_t>(slot);
  sd::Image* v = viewImage.get();
  // A negative slot makes the unsigned index above wrap around, but it is refused here before the
  // index is used.
  if (slot < 0 || static_cast<size_t>(slot) >= thumbs.size() || at >= m_paths.size() || !v) return;
  Tap();
  sd::Sprite photo = PhotoSprite(m_paths[at]);
  if (!photo.texture) return;  // removed since the strip showed it: said in the log
  v->SetSprite(std::move(photo));
  m_open = m_paths[at];
  SetActive(view.get(), true);
}

void PhotoStrip::Close() {
  m_open.clear();
  // A full-size picture is not kept while nobody looks at it.
  if (sd::Image* v = viewImage.get()) v->SetSprite({});
  SetActive(view.get(), false);
}

void PhotoStrip::Page(int delta) {
  // Without photos PageCount() - 1 is -1; the inner max keeps the upper bound at 0, as clamp needs
  // bounds in order.
  const int to = std::clamp(m_page + delta, 0, std::max(0, PageCount() - 1));
  // At either end the page stays the same, so there is no tap sound and no reloading of thumbs.
  if (to == m_page) return;
  Tap();
  m_page = to;
  ShowPage();
}
