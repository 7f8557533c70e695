// Tiles PNG pictures into one contact sheet: a grid of equal cells, each picture scaled to
// fit its cell (aspect kept, centred) on a plain background. For the docs' level pictures.
//   contactsheet --out sheet.png --columns 5 --cell 288x512 a.png b.png ...
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace {

// Area-averaged sample of `src` over the source rectangle [x0, x1) x [y0, y1) in pixels.
sd::Color Average(const sd::Texture& src, float x0, float y0, float x1, float y1) {
  int ix0 = std::max(0, static_cast<int>(x0)), iy0 = std::max(0, static_cast<int>(y0));
  // The end is rounded up, so a partly covered pixel counts as a whole one, and at least one pixel
  // is taken when a picture is enlarged: x0 = 0.5, x1 = 1.0 gives columns 0 to 1. The clamp to the
  // picture's size keeps GetPixel in range.
  int ix1 = std::min(src.width(), std::max(ix0 + 1, static_cast<int>(x1 + 0.999f)));
  int iy1 = std::min(src.height(), std::max(iy0 + 1, static_cast<int>(y1 + 0.999f)));
  float r = 0, g = 0, b = 0, a = 0;
  int n = 0;
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      sd::Color c = src.GetPixel(x, y);
      // Colour is weighted by alpha so that transparent pixels don't tint the edges of a shape.
      r += c.r * c.a;
      g += c.g * c.a;
      b += c.b * c.a;
      a += c.a;
      ++n;
    }
  // With no pixels or no alpha, the divisions below would be by zero.
  if (n == 0 || a <= 0) return {0, 0, 0, 0};
  // Dividing by the alpha sum undoes the weighting, so the colour returned is not premultiplied;
  // main multiplies by alpha when it blends.
  return {r / a, g / a, b / a, a / n};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Tiles PNG pictures into one contact sheet."};
  std::string out, cell = "288x512";
  int columns = 5, gap = 8;
  std::string backgroundText = "0.12,0.13,0.16";
  std::vector<std::string> inputs;
  app.add_option("--out", out, "the sheet to write (PNG)")->required();
  app.add_option("--columns", columns, "cells per row")->check(CLI::Range(1, 64));
  app.add_option("--cell", cell, "cell size WxH in pixels");
  app.add_option("--gap", gap, "pixels between cells")->check(CLI::Range(0, 256));
  app.add_option("--background", backgroundText, "background colour r,g,b (each 0..1)");
  app.add_option("pictures", inputs, "PNG pictures, row by row")->required();
  CLI11_PARSE(app, argc, argv);

  int cw = 0, ch = 0;
  if (std::sscanf(cell.c_str(), "%dx%d", &cw, &ch) != 2 || cw < 1 || ch < 1 || cw > 4096 || ch > 4096) {
    std::fprintf(stderr, "contactsheet: --cell wants WxH, each 1..4096 (got \"%s\")\n", cell.c_str());
    return 2;
  }
  float bgr = 0, bgg = 0, bgb = 0;
  if (std::sscanf(backgroundText.c_str(), "%f,%f,%f", &bgr, &bgg, &bgb) != 3) {
    std::fprintf(stderr, "contactsheet: --background wants r,g,b (got \"%s\")\n", backgroundText.c_str());
    return 2;
  }
  // Every picture is loaded before the sheet is made, so one bad path ends the run with nothing
  // written.
  std::vector<std::shared_ptr<sd::Texture>> pics;
  for (const std::string& path : inputs) {
    auto t = sd::Texture::LoadFile(path);
    if (!t.ok()) {
      std::fprintf(stderr, "contactsheet: %s: %s\n", path.c_str(), t.error.c_str());
      return 1;
    }
    pics.push_back(std::move(t.value));
  }
  // Fewer pictures than columns narrow the sheet. The pictures option is required, so cols is at
  // least 1 for the divisions below.
  int cols = std::min<int>(columns, static_cast<int>(pics.size()));
  // Rounds up: 7 pictures in 5 columns give (7 + 4) / 5 = 2 rows.
  int rows = (static_cast<int>(pics.size()) + cols - 1) / cols;
  auto sheet = sd::Texture::Create(cols * cw + (cols + 1) * gap, rows * ch + (rows + 1) * gap);
  if (!sheet) return 1;
  sd::Color bg{bgr, bgg, bgb, 1};
  for (int y = 0; y < sheet->height(); ++y)
    for (int x = 0; x < sheet->width(); ++x) sheet->SetPixel(x, y, bg);

  for (size_t i = 0; i < pics.size(); ++i) {
    const sd::Texture& p = *pics[i];
    // The tighter side sets the scale: 576x512 in a 288x512 cell gives min(0.5, 1) = 0.5, so
    // 288x256.
    float s = std::min(static_cast<float>(cw) / p.width(), static_cast<float>(ch) / p.height());
    int w = std::max(1, static_cast<int>(p.width() * s)), h = std::max(1, static_cast<int>(p.height() * s));
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    // Texture rows run bottom up: the first row of pictures is the sheet's top.
    int ox = gap + col * (cw + gap) + (cw - w) / 2;
    // With one row, ch = 512 and gap = 8, the sheet is 528 high and the cell starts at y = 8; a
    // picture 256 high starts at 136.
    int oy = sheet->height() - (gap + row * (ch + gap)) - ch + (ch - h) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Maps a sheet pixel back to its source area: at s = 0.5, x = 3 covers columns 6 to 8.
        sd::Color c = Average(p, x / s, y / s, (x + 1) / s, (y + 1) / s);
        sd::Color d = bg;
        sheet->SetPixel(ox + x, oy + y,
                        {c.r * c.a + d.r * (1 - c.a), c.g * c.a + d.g * (1 - c.a), c.b * c.a + d.b * (1 - c.a), 1});
      }
  }
  if (sd::Status written = sheet->WritePng(out); !written.ok()) {
    std::fprintf(stderr, "contactsheet: %s\n", written.error.c_str());
    return 1;
  }
  std::printf("%s: %d pictures, %d x %d\n", out.c_str(), static_cast<int>(pics.size()), sheet->width(),
              sheet->height());
  return 0;
}
