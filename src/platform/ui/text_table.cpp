/*
 * Keeps one process-wide text table, loaded lazily from the current content folder, and answers
 * key lookups in the chosen language. Lookups pass through Loaded, which reads the file again when
 * the folder has changed, and Parse turns the JSON into data or a single error. A generation
 * counter rises with each reload, language change or reset, and labels compare it with their own
 * copy to know when to look up again.
 */
#include "platform/ui/text_table.h"

#include <set>

#include "platform/core/content_loader.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace sd {

namespace {

struct TableState {
  bool read = false;
  std::string readFrom;  // the content folder the table was read from
  TextTableData data;
  std::string language;  // empty: the table's first
  // Starts above the 0 that labels begin with, so a label's first comparison cannot match.
  uint64_t generation = 1;
  std::set<std::string> reported;  // key + language pairs already logged as missing
};

TableState& State() {
  static TableState s;
  return s;
}

// Reads the table of the current content folder once per folder.
TableState& Loaded() {
  TableState& s = State();
  if (s.read && s.readFrom == Resources::contentRoot()) return s;
  // Marked as read before anything can fail, so a missing or broken file is tried once per folder
  // rather than on every lookup. The chosen language is left alone and carries over to the new
  // folder.
  s.read = true;
  s.readFrom = Resources::contentRoot();
  s.data = {};
  s.reported.clear();
  ++s.generation;
  auto path = Resources::ContentPath(TextTable::kPath);
  if (!path) return s;
  TextFile f = ReadTextFile(*path);
  if (f.missing) return s;
  if (!f.ok()) {
    Log::Errorf("texts: {}", f.error);
    return s;
  }
  auto parsed = TextTable::Parse(f.text, *path);
  if (!parsed.ok()) {
    Log::Errorf("texts: {}", parsed.error);
    return s;
  }
  s.data = std::move(parsed.value);
  return s;
}

const std::string& CurrentLanguage(const TableState& s) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (!s.language.empty()) return s.language;
  return s.data.languages.empty() ? none : s.data.languages.front();
}

}  // namespace

Result<TextTableData> TextTable::Parse(const std::string& jsonText, const std::string& file) {
  auto [doc, error] = ContentLoader::ParseJson(jsonText, file);
  if (!error.empty()) return Result<TextTableData>::Fail(error);
  // Parsing stops at the first fault and returns no partial table.
  auto fail = [&](const std::string& where, const std::string& why) {
    return Result<TextTableData>::Fail(file + ": " + where + ": " + why);
  };
  if (!doc.is_object()) return fail("/", "expected an object with \"languages\" and \"texts\"");
  TextTableData out;
  const auto langs = doc.find("languages");
  if (langs == doc.end() || !langs->is_array() || langs->empty())
    return fail("/languages", "expected a list of at least one language");
  for (size_t i = 0; i < langs->size(); ++i) {
    const auto& l = (*langs)[i];
    if (!l.is_string() || l.get<std::string>().empty())
      return fail("/languages/" + std::to_string(i), "expected a language name");
    out.languages.push_back(l.get<std::string>());
  }
  const auto texts = doc.find("texts");
  if (texts == doc.end() || !texts->is_object()) return fail("/texts", "expected an object of text keys");
  for (const auto& [key, byLang] : texts->items()) {
    if (!byLang.is_object()) return fail("/texts/" + key, "expected an object of languages");
    for (const auto& [lang, text] : byLang.items()) {
      if (!text.is_string()) return fail("/texts/" + key + "/" + lang, "expected a text");
      // The key's entry is created here, so a key with an empty object never enters the table and
      // is later treated as missing.
      out.texts[key][lang] = text.get<std::string>();
    }
  }
  return Result<TextTableData>{std::move(out), {}};
}

std::string TextTable::Get(const std::string& key, const std::string& fallback) {
  TableState& s = Loaded();
  // Having no table at all is not logged; the fallback is simply used.
  if (s.data.languages.empty()) return fallback;
  const std::string& lang = CurrentLanguage(s);
  auto k = s.data.texts.find(key);
  if (k != s.data.texts.end()) {
    auto t = k->second.find(lang);
    if (t != k->second.end()) return t->second;
  }
  // The insert succeeds only the first time for a key and language, which limits the log to one
  // line per pair until the table is reloaded or reset.
  if (s.reported.insert(key + "\n" + lang).second)
    Log::Errorf("texts: no \"{}\" text for \"{}\" in {}", lang, key, kPath);
  return fallback;
}

std::string TextTable::Format(const std::string& key, const std::string& fallback,
                              const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out = Get(key, fallback);
  for (const auto& [name, value] : values) {
    const std::string mark = "{" + name + "}";
    // The search resumes after the inserted value, so a value containing its own mark cannot loop
    // forever. For "Level {n}" with n = 12, the mark at 6 is replaced and the search goes on from
    // 8. A later pair does see text inserted by earlier ones.
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
      out.replace(at, mark.size(), value);
  }
  return out;
}

void TextTable::SetLanguage(const std::string& language) {
  // Uses State rather than Loaded, so choosing a language does not read the file.
  TableState& s = State();
  if (s.language == language) return;
  s.language = language;
  ++s.generation;
}

const std::string& TextTable::Language() { return CurrentLanguage(Loaded()); }

const std::vector<std::string>& TextTable::Languages() { return Loaded().data.languages; }

uint64_t TextTable::generation() {
  // Loading comes first because a folder change raises the counter only there; labels that poll
  // this would otherwise keep the old folder's texts.
  Loaded();
  return State().generation;
}

void TextTable::Reset() {
  TableState& s = State();
  // The counter carries on instead of restarting, since a repeated number could match one a label
  // already holds and leave its old text showing.
  const uint64_t g = s.generation + 1;
  s = {};
  s.generation = g;
}

}  // namespace sd
