// Content rules of the text table: every key in every language, every character in the
// font, and every keyed label's text inside its box in every language on a tall and a wide
// screen, measured with the label's own font and size.
#include <fmt/format.h>

#include <cmath>
#include <cctype>

#include "platform/core/content_check.h"
#include "platform/core/game_object.h"
#include "platform/core/json_text.h"
#include "platform/core/resources.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_table.h"

namespace sd {

namespace {

// The screens every label must fit: a phone held upright and turned on its side.
constexpr int kScreens[][2] = {{720, 1280}, {1280, 720}};
// A rasterised line may come out a pixel wider than its box from rounding alone.
constexpr int kSlackPx = 1;
// What a "{name}" of a formatted text stands for while measuring: a wide three-digit number.
constexpr const char* kPlaceholderWidth = "888";

struct LoadedTable {
  bool present = false;
  std::string file, error;
  TextTableData data;
};

LoadedTable ReadTable(const std::string& contentRoot) {
  LoadedTable t;
  t.file = contentRoot + "/" + TextTable::kPath;
  TextFile f = ReadTextFile(t.file);
  if (f.missing) return t;
  t.present = true;
  if (!f.ok()) {
    t.error = f.error;
    return t;
  }
  auto parsed = TextTable::Parse(f.text, t.file);
  if (!parsed.ok()) t.error = parsed.error;
  t.data = std::move(parsed.value);
  return t;
}

std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

void CheckTable(const std::string& contentRoot, std::vector<std::string>& errors) {
  LoadedTable t = ReadTable(contentRoot);
  if (!t.present) return;
  if (!t.error.empty()) return errors.push_back(t.error);
  for (const auto& [key, byLang] : t.data.texts) {
    for (const std::string& lang : t.data.languages)
      if (!byLang.count(lang)) errors.push_back(fmt::format("{}: /texts/{}: no \"{}\" text", t.file, key, lang));
    for (const auto& [lang, text] : byLang) {
      if (std::find(t.data.languages.begin(), t.data.languages.end(), lang) == t.data.languages.end())
        errors.push_back(fmt::format("{}: /texts/{}/{}: a language the table does not list", t.file, key, lang));
      const std::u32string missing = FontLibrary::MissingGlyphs(text, "default");
      if (missing.empty()) continue;
      std::string shown;
      for (char32_t c : missing) shown += Utf8(c);
      errors.push_back(fmt::format("{}: /texts/{}/{}: the default font has no \"{}\" (tools/subset_font.py)", t.file,
                                   key, lang, shown));
    }
  }
}

// Each "{name}" (letters and underscores) becomes the widest text it may stand for.
std::string Measurable(const std::string& text) {
  auto isNameChar = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t end = i + 1;
    if (text[i] == '{')
      while (end < text.size() && isNameChar(text[end])) ++end;
    if (text[i] == '{' && end > i + 1 && end < text.size() && text[end] == '}') {
      out += kPlaceholderWidth;
      i = end + 1;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string PathOf(const GameObject& o) {
  std::string p = o.name();
  for (const GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
  return p;
}

// Whether `text` drawn by `label` at the canvas scale stays inside the label's box; the
// overflow as "W x H px in a W x H box" when it does not.
std::string Overflow(const Text& label, const std::string& text, float scale) {
  const RectTransform* rt = label.gameObject().GetComponent<RectTransform>();
  if (!rt || text.empty()) return "";
  const Rect r = rt->rect();
  const int pixels = static_cast<int>(std::lround(label.fontSize * scale));
  const int boxW = static_cast<int>(std::floor(r.width * scale)), boxH = static_cast<int>(std::floor(r.height * scale));
  auto tex = FontLibrary::Rasterize(Measurable(text), label.font, pixels, label.wrap ? boxW : 0, TextHAlign::Left);
  if (!tex) return "";  // a font that does not open is the font table's error
  if (tex->width() <= boxW + kSlackPx && tex->height() <= boxH + kSlackPx) return "";
  return fmt::format("{} x {} px in a {} x {} px box", tex->width(), tex->height(), boxW, boxH);
}

void CheckLabels(const std::string& file, const GameObject& root, std::vector<std::string>& errors) {
  std::vector<Canvas*> canvases;
  root.GetComponentsInChildren<Canvas>(canvases, true);
  if (canvases.empty()) return;
  const LoadedTable t = ReadTable(Resources::contentRoot());
  auto textsOf = [&](const std::string& key, const std::string& own) {
    std::vector<std::pair<std::string, std::string>> out;  // language, text
    auto k = t.data.texts.find(key);
    for (const std::string& lang : t.data.languages)
      if (k != t.data.texts.end() && k->second.count(lang)) out.emplace_back(lang, k->second.at(lang));
    if (out.empty()) out.emplace_back("", own);
    return out;
  };
  for (Canvas* canvas : canvases) {
    if (!canvas->isRootCanvas() || !canvas->rectTransform()) continue;
    std::vector<Text*> labels;
    canvas->gameObject().GetComponentsInChildren<Text>(labels, true);
    std::vector<Dropdown*> dropdowns;
    canvas->gameObject().GetComponentsInChildren<Dropdown>(dropdowns, true);
    for (size_t si = 0; si < std::size(kScreens); ++si) {
      const auto& screen = kScreens[si];
      // The check's own copy of the tree: laying it out for each screen changes nothing else.
      const_cast<Canvas*>(canvas)->LayoutNow(screen[0], screen[1]);
      const float scale = canvas->scaleFactor();
      auto check = [&](const Text& label, const std::string& key, const std::string& own) {
        if (!key.empty() && t.present && t.error.empty() && !t.data.texts.count(key)) {
          errors.push_back(fmt::format("{}: {}: text key \"{}\" is not in {}", file, PathOf(label.gameObject()), key,
                                       TextTable::kPath));
          return;
        }
        for (const auto& [lang, text] : key.empty() ? std::vector<std::pair<std::string, std::string>>{{"", own}}
                                                    : textsOf(key, own)) {
          if (si == 0) {  // once: the characters do not change with the screen
            const std::u32string missing = FontLibrary::MissingGlyphs(text, label.font);
            std::string shown;
            for (char32_t c : missing) shown += Utf8(c);
            if (!shown.empty())
              errors.push_back(fmt::format("{}: {}: font \"{}\" has no \"{}\" (tools/subset_font.py)", file,
                                           PathOf(label.gameObject()), label.font, shown));
          }
          const std::string over = Overflow(label, text, scale);
          if (over.empty()) continue;
          errors.push_back(fmt::format("{}: {}: \"{}\"{} does not fit its box on a {} x {} screen: {}", file,
                                       PathOf(label.gameObject()), text, lang.empty() ? "" : " (" + lang + ")",
                                       screen[0], screen[1], over));
        }
      };
      for (const Text* label : labels) check(*label, label->key, label->text);
      for (const Dropdown* d : dropdowns)
        if (const Text* caption = d->captionText.get())
          for (const DropdownOption& o : d->options) check(*caption, o.key, o.text);
    }
  }
}

[[maybe_unused]] const bool kTableCheck = RegisterContentFolderCheck(CheckTable);
[[maybe_unused]] const bool kLabelCheck = RegisterContentTreeCheck(CheckLabels);

}  // namespace

}  // namespace sd
