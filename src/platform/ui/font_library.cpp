#include "platform/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/content_check.h"
#include "platform/core/content_loader.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/texture.h"

namespace sd {

namespace {

constexpr const char* kDefaultFont = "default";  // Text::font unless a label names another

struct FontState {
  bool ttfReady = false;
  std::map<std::pair<std::string, int>, TTF_Font*> open;
  std::map<std::string, std::string> resolved;  // font name -> file that opened
  std::set<std::string> failed;                 // names reported once
  ~FontState() { Close(); }
  void Close() {
    for (auto& [_, f] : open) TTF_CloseFont(f);
    open.clear();
    resolved.clear();
    failed.clear();
  }
};

FontState& State() {
  static FontState s;
  return s;
}

// The files to try for a font, and what to say when none of them opens.
struct FontCandidates {
  std::vector<std::string> files;
  std::string ifNoneOpens;
};

FontCandidates Candidates(const std::string& name) {
  FontCandidates c;
  std::vector<std::string>& out = c.files;
  auto table = Resources::ContentPath("fonts/fonts.json");
  if (auto text = table ? ContentLoader::ReadFile(*table) : Result<std::string>::Fail("no table"); text.ok()) {
    auto [doc, error] = ContentLoader::ParseJson(text.value, *table);
    if (!error.empty()) {
      c.ifNoneOpens = error;
      return c;
    }
    if (auto it = doc.find(name); it != doc.end()) {
      const Json& list = *it;
      for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
        if (!list[i].is_string()) continue;
        std::string p = list[i].get<std::string>();
        if (!p.empty() && p[0] == '/')
          out.push_back(p);  // a font the system provides
        else if (auto full = Resources::ContentPath(p))
          out.push_back(*full);
      }
      if (out.empty()) c.ifNoneOpens = "fonts.json lists no usable file for \"" + name + "\"";
      return c;
    }
  }
  if (auto full = Resources::ContentPath(name)) out.push_back(*full);
  c.ifNoneOpens = "no font named \"" + name + "\" in fonts/fonts.json";
  return c;
}

// Whether one of `name`'s files opens as SDL_ttf will open it for a label (a file that
// exists may still be no font); the failure says why none does.
Status FontOpens(const std::string& name) {
  if (!TTF_WasInit() && TTF_Init() != 0) return Status::Fail(std::string("SDL_ttf did not start: ") + TTF_GetError());
  FontCandidates c = Candidates(name);
  std::string why = "font \"" + name + "\": " + c.ifNoneOpens;
  for (const std::string& f : c.files) {
    std::error_code ec;
    if (!std::filesystem::exists(f, ec)) continue;  // the name's own reason says more
    if (TTF_Font* font = TTF_OpenFont(f.c_str(), 16)) {
      TTF_CloseFont(font);
      return {};
    }
    why = "font \"" + name + "\": cannot open " + f + ": " + TTF_GetError();
  }
  return Status::Fail(why);
}

// The font table as the text labels read it: an object of font names, each a list of
// files (below the content folder, or absolute for the system's fonts), one that exists.
void CheckFontTable(const std::string& contentRoot, std::vector<std::string>& errors) {
  const std::string table = contentRoot + "/fonts/fonts.json";
  TextFile f = ReadTextFile(table);
  if (f.missing) {
    // Labels then name their font files directly; the default name has to be one.
    if (Status opens = FontOpens(kDefaultFont); !opens.ok()) errors.push_back(table + ": not found, and " + opens.error);
    return;
  }
  if (!f.ok()) return errors.push_back(f.error);
  auto [doc, error] = ContentLoader::ParseJson(f.text, table);
  if (!error.empty()) return errors.push_back(error);
  if (!doc.is_object()) return errors.push_back(table + ": /: expected an object of font names");
  for (auto& [name, list] : doc.items()) {
    bool usable = false;
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
      if (!list[i].is_string()) continue;
      const std::string p = list[i].get<std::string>();
      auto full = !p.empty() && p[0] == '/' ? std::optional<std::string>(p) : Resources::ContentPath(p);
      std::error_code ec;
      usable |= full && std::filesystem::is_regular_file(*full, ec);
    }
    if (!list.is_array())
      errors.push_back(table + ": /" + name + ": expected a list of font files");
    else if (!usable)
      errors.push_back(table + ": /" + name + ": none of its font files exists");
    else if (Status opens = FontOpens(name); !opens.ok())
      errors.push_back(table + ": /" + name + ": " + opens.error);
  }
  // A label names no font unless it wants another, so this one has to open.
  if (!doc.contains(kDefaultFont))
    if (Status opens = FontOpens(kDefaultFont); !opens.ok()) errors.push_back(table + ": " + opens.error);
}

[[maybe_unused]] const bool kFontTableCheck = RegisterContentFolderCheck(CheckFontTable);

TTF_Font* Open(const std::string& name, int pixelSize) {
  FontState& s = State();
  if (!s.ttfReady) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      if (s.failed.insert("").second) Log::Errorf("text: SDL_ttf did not start: {}", TTF_GetError());
      return nullptr;
    }
    s.ttfReady = true;
  }
  auto key = std::make_pair(name, pixelSize);
  if (auto it = s.open.find(key); it != s.open.end()) return it->second;
  if (s.failed.count(name)) return nullptr;

  FontCandidates c;
  if (auto r = s.resolved.find(name); r != s.resolved.end())
    c.files.push_back(r->second);
  else
    c = Candidates(name);
  for (const std::string& f : c.files) {
    if (TTF_Font* font = TTF_OpenFont(f.c_str(), pixelSize)) {
      s.resolved[name] = f;
      s.open[key] = font;
      return font;
    }
    c.ifNoneOpens = std::string("cannot open ") + f + ": " + TTF_GetError();
  }
  s.failed.insert(name);
  Log::Errorf("text: font \"{}\" unavailable: {}", name, c.ifNoneOpens);
  return nullptr;
}

}  // namespace

bool FontLibrary::HasFont(const std::string& fontName) { return Open(fontName, 16) != nullptr; }

std::shared_ptr<Texture> FontLibrary::Rasterize(const std::string& utf8, const std::string& fontName, int pixelSize,
                                                int wrapWidthPx, TextHAlign align) {
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  if (pixelSize > kMaxPixelSize) {
    if (State().failed.insert(fontName + "@" + std::to_string(pixelSize)).second)
      Log::Errorf("text: \"{}\" at {} px is beyond the largest text, {} px; not drawn", utf8.substr(0, 40), pixelSize,
                  kMaxPixelSize);
    return nullptr;
  }
  TTF_Font* font = Open(fontName, pixelSize);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, align == TextHAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextHAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                              : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidthPx > 0 ? wrapWidthPx : 0));
  if (!raw) {
    Log::Errorf("text: cannot render \"{}\": {}", utf8, TTF_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  auto tex = Texture::Create(rgba->w, rgba->h);
  auto& px = tex->pixels();
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // SDL rows run top down, the texture's bottom up.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&px[static_cast<size_t>(rgba->h - 1 - y) * rgba->w * 4], src + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  // A descender touches the bottom row; repeating, it would show along the top.
  tex->SetClampToEdge(true);
  tex->Apply();
  return tex;
}

std::u32string FontLibrary::MissingGlyphs(const std::string& utf8, const std::string& fontName) {
  std::u32string missing;
  TTF_Font* font = Open(fontName, 16);
  if (!font) return missing;
  for (size_t i = 0; i < utf8.size();) {
    // UTF-8 by hand: the content loader has already refused malformed text.
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    for (int k = 1; k < len && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<size_t>(len);
    if (c == '\n' || TTF_GlyphIsProvided32(font, c)) continue;
    if (missing.find(c) == std::u32string::npos) missing += c;
  }
  return missing;
}

void FontLibrary::CloseAll() { State().Close(); }

}  // namespace sd
