#include "data/data_center.h"

#include <climits>

#include "data/data_manager.h"
#include "data/g.h"
#include "data/transform_dictionary.h"
#include "platform/core/log.h"
#include "platform/core/stored_settings.h"

int DataCenter::GetItemAmount(const std::string& itemKey) const {
  auto it = items.find(itemKey);
  return it == items.end() ? 0 : it->second;
}

bool DataCenter::HasEnoughItems(const std::string& itemKey, int targetAmount) const {
  return GetItemAmount(itemKey) >= targetAmount;
}

bool DataCenter::UseItem(const std::string& itemKey, int amount) {
  if (amount < 0) return false;
  int held = GetItemAmount(itemKey);
  if (held < amount) return false;
  // Both checks together put the result in 0..held, so it can't overflow.
  items[itemKey] = held - amount;
  return true;
}

void DataCenter::AddItem(const std::string& itemKey, int amount) {
  // Summed in 64 bits because int overflow is undefined: 2147483647 plus 1 stays 2147483647. A
  // negative amount is accepted and may take the count below zero.
  long long sum = static_cast<long long>(GetItemAmount(itemKey)) + amount;
  if (sum > INT_MAX) sum = INT_MAX;
  if (sum < INT_MIN) sum = INT_MIN;
  items[itemKey] = static_cast<int>(sum);
}

void DataCenter::Save() {
  sd::StoredSettings::SetString(G::DATA_CENTER, TransformDictionary(items).ToJson());
  // Coins land while the level plays on: the frame does not wait for the disk.
  sd::StoredSettings::SaveBehind();
}

void DataCenter::Load() {
  gd = std::make_unique<GameData>(DataManager::GetInstance().ReadObject<GameData>("game_data"));
  gd->Init();

  unreadableKey_.clear();
  std::string text = sd::StoredSettings::GetString(G::DATA_CENTER, "");
  if (text.empty()) return;
  TransformDictionary saved;
  TransformDictionary::ReadResult read = TransformDictionary::Read(text, saved);
  if (!read.ok()) {
    KeepAside(text, read.error);
    return;
  }
  ItemDictionary amounts = saved.ToDictionary();
  // The game never spends money it does not have: below 0 it was not written by the game.
  if (auto money = amounts.find(kMoney); money != amounts.end() && money->second < 0) {
    KeepAside(text, fmt::format("item \"{}\" is {}, below 0", kMoney, money->second));
    return;
  }
  for (auto& w : read.warnings) sd::Log::Warningf("saved data \"{}\": {}", G::DATA_CENTER, w);
  items = std::move(amounts);
}

void DataCenter::KeepAside(const std::string& text, const std::string& why) {
  // The text may be the only copy of the player's items: keep it where a person can find
  // it, and clear the key so that the next Load does not trip over it again.
  std::string key;
  // Takes the first free number so that texts kept earlier survive: with -1 and -2 in use, this
  // one becomes -3.
  for (int n = 1;; ++n) {
    key = std::string(G::DATA_CENTER) + ".unreadable-" + std::to_string(n);
    if (!sd::StoredSettings::HasKey(key)) break;
  }
  sd::StoredSettings::SetString(key, text);
  sd::StoredSettings::DeleteKey(G::DATA_CENTER);
  sd::StoredSettings::Save();
  unreadableKey_ = key;
  sd::Log::Errorf("saved data \"{}\" unreadable ({}); kept as \"{}\", going on with the items in memory",
                  G::DATA_CENTER, why, key);
}
