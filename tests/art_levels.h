#pragma once
// The shipped art levels as the play scene counts them, for tests that take one case per
// level: a level added to the content is a case more, with no test to edit.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

namespace detail {

inline nlohmann::json ReadContentJson(const std::string& relative) {
  std::ifstream in(std::string(STARDASH_CONTENT_DIR) + "/" + relative);
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Whether any object of `j` has member `key` that `match` accepts.
template <class Match>
bool AnyMember(const nlohmann::json& j, const std::string& key, const Match& match) {
  if (j.is_object()) {
    if (auto it = j.find(key); it != j.end() && match(*it)) return true;
    for (auto& [k, v] : j.items())
      if (AnyMember(v, key, match)) return true;
  } else if (j.is_array()) {
    for (auto& v : j)
      if (AnyMember(v, key, match)) return true;
  }
  return false;
}

}  // namespace detail

// The play scene's m_iSceneLvCount; 0 when the scene cannot be read (its own tests say why).
inline int CountedArtLevels() {
  int count = 0;
  detail::AnyMember(detail::ReadContentJson("scenes/PlayScene.json"), "m_iSceneLvCount", [&](const nlohmann::json& v) {
    if (!v.is_number_integer()) return false;
    count = v.get<int>();
    return true;
  });
  return count;
}

// The art levels (from 0) counted by the play scene, from `first` on.
inline std::vector<int> ArtLevels(int first = 0) {
  std::vector<int> out;
  for (int art = first; art < CountedArtLevels(); ++art) out.push_back(art);
  return out;
}

// Whether an object in `j` has a string member `key` that holds `text`.
inline bool HasMember(const nlohmann::json& j, const std::string& key, const std::string& text) {
  return detail::AnyMember(j, key, [&](const nlohmann::json& v) {
    return v.is_string() && v.get<std::string>().find(text) != std::string::npos;
  });
}

// The counted art levels from `first` on whose template (the level's JSON) `keep` accepts.
template <class Keep>
std::vector<int> ArtLevelsWhere(const Keep& keep, int first = 0) {
  std::vector<int> out;
  for (int art : ArtLevels(first))
    if (keep(detail::ReadContentJson("resources/GameLv/NewGameLv_" + std::to_string(art + 1) + ".json")))
      out.push_back(art);
  return out;
}

}  // namespace test
