#pragma once
// Globals of the game: the saved-data object and the fixed names it is stored under.
class DataCenter;

struct G {
  // The one saved-data object of the run; made empty on first use, lives until exit.
  static DataCenter& dc();

  static constexpr const char* AUDIO = "Audio";              // stored int: sound switch
  static constexpr const char* HAPTICS = "Haptics";          // stored int: vibration switch
  static constexpr const char* MONEY = "Money";              // item key of money in DataCenter::items
  static constexpr const char* LEVEL = "Level";              // stored int: levels completed
  static constexpr const char* DATA_CENTER = "data_center";  // stored string: the saved items
  static constexpr float FLY_COINS_DURATION = 0.5f;          // seconds of the coin fly-in
  static constexpr const char* FIRST_LOGIN_TIME = "first_login_time";
  static constexpr const char* LOGIN_TIME = "login_time";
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
