#pragma once
// The languages the player's system asks for, most wanted first.
#include <string>
#include <vector>

namespace sd {

// From SDL_GetPreferredLocales: "zh_CN", "en_GB", "fr" (language, then "_" and the
// country where the system names one). Empty when the system says nothing.
std::vector<std::string> PreferredLocales();

}  // namespace sd
