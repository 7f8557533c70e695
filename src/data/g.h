#pragma once
// Globals of the game: the saved-data object, the fixed names it is stored under, and a few
// small formatting helpers.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/stored_keys.h"

class DataCenter;
namespace sd {
class GameObject;
}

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

  // A short counter text: above 1000 one decimal and K, above a million M, above a billion
  // B (the bands are strict, so 1000 reads "1000"); negatives and small numbers plain.
  static std::string FormatNum(int num);
  // Seconds as "MM:SS", both at least two digits; minutes are not capped (6000 -> "100:00").
  // A negative count keeps its sign on each part ("-01:-05").
  static std::string FormatTime(int num);
  // True with the given chance: a shared uniform draw in [0, 1] is above 1 - probability.
  static bool Guess(float probability);
  // Destroys every direct child of `container` at the end of the frame (they still count
  // until then); nothing for a null container.
  static void CleanContentContainer(sd::GameObject* container);
  // Logs "name: [ a b c ]" (just "[ a b c ]" for an empty name); a null pointer reads "null".
  template <class Seq>
  static void DebugArray(const Seq& arr, std::string arrName) {
    std::vector<std::string> items;
    for (const auto& e : arr) items.push_back(DebugText(e));
    LogDebugLine(items, std::move(arrName));
  }
  // The line DebugArray logs.
  static std::string DebugLine(const std::vector<std::string>& items, std::string arrName);

 private:
  static void LogDebugLine(const std::vector<std::string>& items, std::string arrName);
  static std::string ObjectText(const sd::GameObject* o);
  template <class T>
  static std::string DebugText(const T& v) {
    if constexpr (std::is_pointer_v<T>) {
      if (!v) return "null";
      if constexpr (std::is_convertible_v<T, const sd::GameObject*>)
        return ObjectText(v);
      else
        return DebugText(*v);
    } else {
      return fmt::format("{}", v);
    }
  }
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
