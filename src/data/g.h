#pragma once
// Globals of the game: the saved-data object and the fixed names it is stored under.
#include "data/stored_keys.h"

class DataCenter;

struct G {
  // The one saved-data object of the run; made empty on first use, lives until exit.
  static DataCenter& dc();

  // The stored-settings keys among these are the table's own (stored_keys.h), not copies.
  static constexpr const char* AUDIO = StoredKeys::Audio;
  static constexpr const char* HAPTICS = StoredKeys::Haptics;
  static constexpr const char* MONEY = "Money";  // item key of money in DataCenter::items
  static constexpr const char* LEVEL = StoredKeys::Level;
  static constexpr const char* DATA_CENTER = StoredKeys::DataCenter;
  static constexpr float FLY_COINS_DURATION = 0.5f;  // seconds of the coin fly-in
  static constexpr const char* FIRST_LOGIN_TIME = StoredKeys::FirstLoginTime;
  static constexpr const char* LOGIN_TIME = StoredKeys::LoginTime;
};

// Scene names.
struct Scenes {
  static constexpr const char* PLAY_SCENE = "PlayScene";
  static constexpr const char* SHOP_SCENE = "ShopScene";
};

// Fixed texts shown to the player.
struct Messages {
  static constexpr const char* NO_ADS = "No ads now, try later :(";
  static constexpr const char* NO_MONEY = "Not enough money :(";
};
