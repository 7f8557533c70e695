#pragma once
// Every key the game keeps in the stored settings, with its default when absent.
// (The int "Money" is a separate setting from the money item inside "data_center".)
namespace StoredKeys {

inline constexpr const char* Level = "Level";  // int, levels completed
inline constexpr int LevelDefault = 0;
inline constexpr const char* GameArtLevel = "GameArtLevel";  // int, art level to load
inline constexpr int GameArtLevelDefault = 0;
inline constexpr const char* MasicoType = "MasicoType";  // int, marker variant
inline constexpr int MasicoTypeDefault = 0;
inline constexpr const char* Audio = "Audio";  // int, 1 on / 0 off
inline constexpr int AudioDefault = 1;
inline constexpr const char* Haptics = "Haptics";  // int, 1 on / 0 off
inline constexpr int HapticsDefault = 1;
inline constexpr const char* Language = "Language";  // string, "en" or "zh"; absent: the system's
inline constexpr const char* Money = "Money";  // int, written by nothing
inline constexpr int MoneyDefault = 0;
inline constexpr const char* DataCenter = "data_center";           // string, TransformDictionary JSON
inline constexpr const char* FirstLoginTime = "first_login_time";  // string, absent until set
inline constexpr const char* LoginTime = "login_time";             // string, absent until set

}  // namespace StoredKeys
