#pragma once
// The player's saved data: item amounts (money is the item "Money") kept as JSON under
// the stored string "data_center", and the configuration read at the last Load().
#include <memory>
#include <string>

#include "data/game_data.h"
#include "data/item_dictionary.h"

class DataCenter {
 public:
  // The configuration of the last Load(); null before the first one. Owned here.
  std::unique_ptr<GameData> gd;
  ItemDictionary items;

  // 0 for a key that is not present (no entry is made).
  int GetItemAmount(const std::string& itemKey) const;
  bool HasEnoughItems(const std::string& itemKey, int targetAmount) const;
  // Takes `amount` away when at least that much is held; false and no change otherwise
  // (also for a negative amount, which would be a hidden gain).
  bool UseItem(const std::string& itemKey, int amount);
  // Adds `amount`, making the entry if needed; the sum stops at the 32-bit limits.
  void AddItem(const std::string& itemKey, int amount);

  int GetMoney() const { return GetItemAmount(kMoney); }
  bool HasEnoughMoney(int amount) const { return HasEnoughItems(kMoney, amount); }
  void AddMoney(int amount) { AddItem(kMoney, amount); }
  void UseMoney(int amount) { UseItem(kMoney, amount); }

  // Stores the items as {"keys":[...],"values":[...]} and forces a write of the settings.
  void Save();
  // Reads "game_data" into gd (empty on error, logged), then the stored items. An empty
  // stored text leaves items as they are. Text that does not parse: one error line, the
  // items in memory are kept and the text is moved to a new key (see unreadableKey).
  // Money below 0 makes the text unreadable the same way.
  void Load();

  // The key an unreadable "data_center" text was moved to by the last Load(); empty if none.
  const std::string& unreadableKey() const { return unreadableKey_; }

 private:
  static constexpr const char* kMoney = "Money";
  void KeepAside(const std::string& text, const std::string& why);
  std::string unreadableKey_;
};
