/*
 * Turns a label's string into one texture and draws it as quads aligned inside the element's
 * rectangle. Populate goes through RebuildFor, which first lets Localize refresh the text from the
 * text table and then rasterises only when an input differs from the built copies kept with the
 * texture. The texture is sized in screen pixels, while quads are laid out in canvas units and
 * mapped to the screen by the pose.
 */
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/texture.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_table.h"

namespace sd {

namespace {
// Both helpers rely on TextAnchor being numbered row by row, three to a row: MiddleRight is 5, so
// column 2 and row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 top, 1 middle, 2 bottom
}  // namespace

Vector2 Text::renderedSize() const {
  if (!texture_) return {};
  return {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

void Text::Rebuild(float scaleFactor) { RebuildFor(scaleFactor, rectTransform()); }

void Text::SetKey(std::string k, std::vector<std::pair<std::string, std::string>> values) {
  key = std::move(k);
  keyValues_ = std::move(values);
  localizedGeneration_ = 0;  // the key is read again even if it is the one read last
  Localize();
}

void Text::Localize() {
  if (key.empty()) return;
  const uint64_t g = TextTable::generation();
  // The key is compared as well because it is a public field that can change without SetKey.
  if (g == localizedGeneration_ && key == localizedKey_) return;
  localizedGeneration_ = g;
  localizedKey_ = key;
  // The present text goes in as the fallback, so a key the table lacks leaves the label showing
  // what it had.
  text = TextTable::Format(key, text, keyValues_);
}

void Text::RebuildFor(float scaleFactor, const RectTransform* rt) {
  Localize();
  int pixels = static_cast<int>(std::lround(fontSize * scaleFactor));
  int wrapPx = 0;
  // Rounded down so that lines do not wrap wider than the box: 100.5 units at scale 1.5 give 150
  // pixels. Zero stands for no wrapping.
  if (wrap && rt) wrapPx = static_cast<int>(std::floor(rt->rect().width * scaleFactor));
  // Only the alignment's column matters here, since the row merely moves the finished quad in
  // Populate.
  if (text == builtText_ && font == builtFont_ && pixels == builtPixels_ && wrapPx == builtWrap_ &&
      Column(alignment) == Column(builtAlign_) && scaleFactor == builtScale_)
    return;
  // Recorded before rasterising, so a null result is not retried every frame but only once an
  // input changes.
  builtText_ = text;
  builtFont_ = font;
  builtPixels_ = pixels;
  builtWrap_ = wrapPx;
  builtAlign_ = alignment;
  builtScale_ = scaleFactor;
  TextHAlign h = Column(alignment) == 0   ? TextHAlign::Left
                 : Column(alignment) == 1 ? TextHAlign::Center
                                          : TextHAlign::Right;
  texture_ = FontLibrary::Rasterize(text, font, pixels, wrapPx, h);
}

void Text::Populate(UIDrawList& list, const UIDrawContext& ctx) {
  RectTransform* rt = ctx.rect;
  if (!rt || ctx.scaleFactor <= 0) return;
  RebuildFor(ctx.scaleFactor, rt);
  if (!texture_) return;
  // One texture pixel is one screen pixel at the canvas's own scale.
  float w = texture_->width() / ctx.scaleFactor, h = texture_->height() / ctx.scaleFactor;
  Rect r = rt->rect();
  // Centre example: a box from x -50, 100 wide, with a picture 40 wide starts at -50 + 30 = -20.
  float x = Column(alignment) == 0 ? r.x : Column(alignment) == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
  float y = Row(alignment) == 0 ? r.y + r.height - h : Row(alignment) == 1 ? r.y + (r.height - h) * 0.5f : r.y;
  const UIPose& t = ctx.pose;
  const Color face = FinalColor(ctx);
  // Offsets are added before the pose is applied, so the rim turns and scales with the label.
  auto quad = [&](float dx, float dy, Color col) {
    Vector3 c[4] = {t.Apply({x + dx, y + dy, 0}), t.Apply({x + w + dx, y + dy, 0}),
                    t.Apply({x + w + dx, y + h + dy, 0}), t.Apply({x + dx, y + h + dy, 0})};
    list.AddQuad(c, {0, 0}, {1, 1}, col, texture_.get(), this);
  };
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // Eight copies around the glyphs: a rim a few pixels wide without a second rasterisation.
    Color rim = outlineColor;
    rim.a *= face.a;
    // The diagonal step is the width over the square root of two, which keeps all eight copies
    // equally far out: width 2 gives about 1.41 on each axis.
    const float o = outlineWidth, d = outlineWidth * 0.7071f;
    const float offsets[8][2] = {{o, 0}, {-o, 0}, {0, o}, {0, -o}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    for (const auto& off : offsets) quad(off[0], off[1], rim);
  }
  // Drawn last, so that the face covers the rim copies.
  quad(0, 0, face);
}

SD_COMPONENT(Text) {
  ReflectGraphic(t);
  t.Field("text", &Text::text);
  t.Field("key", &Text::key);
  t.Field("font", &Text::font);
  t.Field("fontSize", &Text::fontSize);
  t.Check("fontSize", [](const Text& c) -> std::string {
    if (c.fontSize >= 1 && c.fontSize <= Text::kMaxFontSize) return "";
    return fmt::format("font size {} is not from 1 to {}", c.fontSize, Text::kMaxFontSize);
  });
  t.Field("alignment", &Text::alignment);
  t.Field("wrap", &Text::wrap);
  t.Field("outlineColor", &Text::outlineColor);
  t.Field("outlineWidth", &Text::outlineWidth);
}

}  // namespace sd
