#pragma once
// A text label: UTF-8 text in a font (CJK-capable by default), a size in canvas units, a
// colour and an alignment inside the element's rectangle. The label is rasterised at the
// screen's pixel size when its text, font, size or width changes, not every frame.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/enum_table.h"
#include "platform/ui/graphic.h"

namespace sd {

class RectTransform;
class Texture;

SD_ENUM(TextAnchor, int, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4,
        MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8)

// Owned by its object; the rasterised picture is its own.
class Text : public Graphic {
 public:
  std::string text;
  // A key of the text table: while set, `text` follows the table's text for the current
  // language (and stays as it is where the table has none). SetText drops the key.
  std::string key;
  std::string font = "default";  // a name in fonts/fonts.json, or a content path
  // A line a good deal taller than the whole canvas is a typing error in content.
  static constexpr int kMaxFontSize = 1000;
  int fontSize = 32;             // line height in canvas units, 1 to kMaxFontSize
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width
  // A rim drawn behind the glyphs, so that a label reads on any background; none while
  // outlineWidth is 0 or outlineColor is clear. Width in canvas units; the rim fades with
  // the label's own alpha.
  Color outlineColor = Color::clear();
  float outlineWidth = 0;

  void SetText(std::string t) {
    key.clear();
    keyValues_.clear();
    text = std::move(t);
  }
  // Shows the table's text for `k` from now on, in whatever language is chosen, with each
  // "{name}" of it replaced by its value (TextTable::Format); `text` as it is now is what
  // shows where the table has none.
  void SetKey(std::string k, std::vector<std::pair<std::string, std::string>> values = {});
  // Rasterises now if anything changed, for a canvas scale of `scaleFactor`.
  void Rebuild(float scaleFactor);
  // The rasterised picture (nullptr for empty text or a missing font) and its size in
  // screen pixels, as of the last Rebuild.
  const std::shared_ptr<Texture>& renderedTexture() const { return texture_; }
  Vector2 renderedSize() const;

  void Populate(UIDrawList& list, const UIDrawContext& ctx) override;
  // A keyed label shows its language's text from the moment it appears.
  void OnEnable() override { Localize(); }

 private:
  void RebuildFor(float scaleFactor, const RectTransform* rt);
  void Localize();
  std::shared_ptr<Texture> texture_;
  uint64_t localizedGeneration_ = 0;
  std::string localizedKey_;
  std::vector<std::pair<std::string, std::string>> keyValues_;
  std::string builtText_, builtFont_;
  int builtPixels_ = -1, builtWrap_ = -1;
  TextAnchor builtAlign_ = TextAnchor::UpperLeft;
  float builtScale_ = 0;
};

}  // namespace sd
