#pragma once
// The names the game states are registered and switched by.
struct GStateConfig {
  static constexpr const char* GameStartName = "GameStart";
  static constexpr const char* GameFailName = "GameFail";
  static constexpr const char* GameWinName = "GameWin";
};
