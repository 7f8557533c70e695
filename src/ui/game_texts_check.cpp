// The texts the code shows must be in the text table in every language it lists: without
// one, a Chinese player would meet an English word.
#include <fmt/format.h>

#include "platform/core/content_check.h"
#include "platform/core/json_text.h"
#include "ui/game_texts.h"

namespace {

void CheckGameTexts(const std::string& contentRoot, std::vector<std::string>& errors) {
  const std::string file = contentRoot + "/" + sd::TextTable::kPath;
  sd::TextFile f = sd::ReadTextFile(file);
  if (f.missing) return errors.push_back(file + ": not found: the game's texts need it");
  if (!f.ok()) return;  // the table's own rule reports it
  auto table = sd::TextTable::Parse(f.text, file);
  if (!table.ok()) return;
  for (const GameText& t : GameTexts::kAll) {
    auto k = table.value.texts.find(t.key);
    for (const std::string& lang : table.value.languages)
      if (k == table.value.texts.end() || !k->second.count(lang))
        errors.push_back(fmt::format("{}: the game shows \"{}\" but the table has no \"{}\" text for it", file, t.key,
                                     lang));
  }
}

[[maybe_unused]] const bool kGameTextsCheck = sd::RegisterContentFolderCheck(CheckGameTexts);

}  // namespace
