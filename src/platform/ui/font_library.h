#pragma once
// Fonts by name and text rasterised into textures (SDL2_ttf). Font names are looked up in
// content/fonts/fonts.json: {"default": ["fonts/Ours.ttf", "/usr/share/fonts/..."]}, the
// first file that opens wins. A name that is itself a content path to a font file works too.
#include <memory>
#include <string>

namespace sd {

class Texture;

enum class TextHAlign { Left, Center, Right };

class FontLibrary {
 public:
  // The largest text drawn, in pixels: beyond it the font file is not at fault, the size
  // is (FreeType refuses it, and the glyphs would not fit a texture).
  static constexpr int kMaxPixelSize = 2048;
  // White text with coverage in alpha, `pixelSize` pixels high, lines broken at '\n' and,
  // when wrapWidthPx > 0, at that width. nullptr for empty text or when the font cannot
  // be opened (one error line per font name), or for a size beyond kMaxPixelSize (one
  // error line per size).
  static std::shared_ptr<Texture> Rasterize(const std::string& utf8, const std::string& fontName, int pixelSize,
                                            int wrapWidthPx, TextHAlign align);
  // The characters of `utf8` the named font has no glyph for, each once, in order of
  // first use (they would draw as empty boxes). Empty too when the font does not open.
  static std::u32string MissingGlyphs(const std::string& utf8, const std::string& fontName);
  // Whether the named font opens at all.
  static bool HasFont(const std::string& fontName);
  // Closes every open font (tests, shutdown).
  static void CloseAll();
};

}  // namespace sd
