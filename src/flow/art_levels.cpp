/*
 * Turns art level numbers into template paths, wraps them into the range that exists, and reads
 * that range's size from a content folder's play scene.
 */
#include "flow/art_levels.h"

#include "data/g.h"
#include "flow/game_tack_manager.h"
#include "platform/core/content_loader.h"
#include "platform/core/resources.h"

std::string ArtLevelPath(int lv) { return "GameLv/NewGameLv_" + std::to_string(static_cast<long long>(lv) + 1); }

int ArtLevelWithin(int wanted, int count) {
  if (count < 1) return 0;
  // Wide, as the sum overflows an int for counts near its limit.
  const long long n = count;
  // The remainder keeps the sign of `wanted`, so n is added before the second one: with 5 levels,
  // -1 gives -1, then 4, and 7 gives 2, then 7, then 2.
  return static_cast<int>((wanted % n + n) % n);
}

int CountedArtLevels(const std::string& contentRoot) {
  const std::string previous = sd::Resources::contentRoot();
  sd::Resources::SetContentRoot(contentRoot);
  const sd::LoadResult scene =
      sd::ContentLoader::LoadSceneFile(contentRoot + "/scenes/" + Scenes::PLAY_SCENE + ".json");
  int count = 0;
  for (auto& root : scene.roots)
    if (auto* m = root->GetComponentInChildren<GameTackManager>(true)) {
      count = m->settings.m_iSceneLvCount >= 1 && m->settings.m_iSceneLvCount <= kMaxArtLevels
                  ? m->settings.m_iSceneLvCount
                  : 0;
      break;
    }
  // The content root is shared by all of Resources, so the caller's is put back before returning.
  sd::Resources::SetContentRoot(previous);
  return count;
}
