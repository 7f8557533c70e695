/*
 * Picks the text table's language from the stored choice, the system's locales and the languages
 * offered. Choose only computes the answer; Apply and Next set it on the table, and only Next
 * stores it.
 */
#include "ui/language.h"

#include <algorithm>
#include <cctype>

#include "data/stored_keys.h"
#include "platform/core/stored_settings.h"
#include "platform/ui/preferred_locales.h"
#include "platform/ui/text_table.h"

namespace language {

namespace {
// Cuts at the first separator and lowers the case, so "zh_CN.UTF-8" and "ZH-tw" both give "zh".
std::string LanguagePart(const std::string& locale) {
  std::string out;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}
bool Offered(const std::vector<std::string>& offered, const std::string& lang) {
  return std::find(offered.begin(), offered.end(), lang) != offered.end();
}
}  // namespace

std::string Choose(const std::string& stored, const std::vector<std::string>& locales,
                   const std::vector<std::string>& offered) {
  if (offered.empty()) return "";
  if (Offered(offered, stored)) return stored;
  // The order of the locales decides: with "fr_FR", "zh-TW" against offered "en", "zh", French is
  // passed over and "zh" wins.
  for (const std::string& l : locales)
    if (std::string lang = LanguagePart(l); Offered(offered, lang)) return lang;
  return offered.front();
}

void Apply() {
  const std::string stored = sd::StoredSettings::GetString(StoredKeys::Language, "");
  const std::string lang = Choose(stored, sd::PreferredLocales(), sd::TextTable::Languages());
  if (!lang.empty()) sd::TextTable::SetLanguage(lang);
}

std::string Next() {
  const std::vector<std::string>& offered = sd::TextTable::Languages();
  if (offered.empty()) return "";
  auto at = std::find(offered.begin(), offered.end(), sd::TextTable::Language());
  // The end is tested before stepping on; a current language missing from the list, like the last
  // one, leads to the first.
  const std::string next = at == offered.end() || at + 1 == offered.end() ? offered.front() : *(at + 1);
  sd::TextTable::SetLanguage(next);
  sd::StoredSettings::SetString(StoredKeys::Language, next);
  return next;
}

}  // namespace language
