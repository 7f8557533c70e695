/*
 * Copies SDL's preferred locale list into strings in the same order.
 */
#include "platform/ui/preferred_locales.h"

#include <SDL.h>

namespace sd {

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> out;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return out;
  // SDL ends the array with an entry whose language is null.
  for (const SDL_Locale* l = list; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
  SDL_free(list);
  return out;
}

}  // namespace sd
