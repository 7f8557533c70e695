#pragma once
// The texts the game's code puts on screen (labels in scenes name their keys themselves):
// each a text table key and what shows where the table has no text for it.
#include <string>

#include "platform/ui/text.h"
#include "platform/ui/text_table.h"

struct GameText {
  const char* key;
  const char* fallback;
  std::string Get() const { return sd::TextTable::Get(key, fallback); }
};

namespace GameTexts {
inline constexpr GameText LevelN{"hud.level", "Level {n}"};  // {n}: the level number shown
inline constexpr GameText FellTitle{"fail.fell_title", "You fell!"};
inline constexpr GameText FellHint{"fail.fell_hint", "You missed the road this time."};
inline constexpr GameText NoAds{"toast.no_ads", "No ads now, try later :("};
inline constexpr GameText NoPhotos{"settings.no_photos", "No photos yet: win a level!"};
inline constexpr GameText LanguageName{"language.name", "English"};
inline constexpr GameText SavePhoto{"win.save_photo", "Save photo"};
// Every one of the above, for the content check.
inline constexpr GameText kAll[] = {LevelN, FellTitle, FellHint, NoAds, NoPhotos, LanguageName, SavePhoto};

// "Level 7" on `label`, in the language chosen now or later.
inline void ShowLevel(sd::Text& label, long long number) {
  label.SetText(LevelN.fallback);
  label.SetKey(LevelN.key, {{"n", std::to_string(number)}});
}
}  // namespace GameTexts
