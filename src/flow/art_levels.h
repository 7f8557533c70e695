#pragma once
// Art levels by number: the template each one is made from, and which one a stored or
// asked-for number plays on. Art levels count from 0 inside the game and from 1 for people.
#include <string>

// More art levels than this is a typing error in the scene, not a game: the level manager
// counts no more (it tries them one by one when one is missing, the debug screen lists them).
constexpr int kMaxArtLevels = 1000;

// "GameLv/NewGameLv_" + (lv + 1); exact for every int, including the largest.
std::string ArtLevelPath(int lv);

// The art level `wanted` maps to when `count` art levels exist: `wanted` itself when it is
// one of them, else `wanted` modulo `count` (never negative). Art level 0 when count < 1.
int ArtLevelWithin(int wanted, int count);

// The art levels the play scene of the content folder `contentRoot` counts (the level
// manager's m_iSceneLvCount); 0 when the scene cannot be read or its count is outside 1 to
// kMaxArtLevels (the content check says why). Loads the scene: for tools, not for play.
int CountedArtLevels(const std::string& contentRoot);
