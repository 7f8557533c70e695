#pragma once
// Which language the game speaks: the one the player chose in the settings (stored as
// "Language"), else the first of the system's preferred languages the text table offers,
// else the table's first.
#include <string>
#include <vector>

namespace language {

// `stored` is the stored choice ("" when none), `locales` the system's ("zh_CN", "en-US",
// "fr", most wanted first), `offered` the table's languages (first = the default).
// Only a language's own part counts: "zh_TW" asks for "zh". "" when nothing is offered.
std::string Choose(const std::string& stored, const std::vector<std::string>& locales,
                   const std::vector<std::string>& offered);

// Sets the text table's language from the stored choice and the system's locales.
void Apply();

// The player's switch: the table's next language after the current one (round the
// list), stored and shown at once. Returns the language now spoken.
std::string Next();

}  // namespace language
