#include "data/transform_dictionary.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/content_loader.h"

TransformDictionary::TransformDictionary(const ItemDictionary& items) {
  keys.reserve(items.size());
  values.reserve(items.size());
  for (const auto& [key, amount] : items) {
    keys.push_back(key);
    values.push_back(amount);
  }
}

ItemDictionary TransformDictionary::ToDictionary() const {
  ItemDictionary d;
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) d[keys[i]] = values[i];
  return d;
}

std::string TransformDictionary::ToJson() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["keys"] = keys;
  doc["values"] = values;
  return doc.dump();
}

bool TransformDictionary::FromJson(const std::string& text, TransformDictionary& out, std::string& why) {
  sd::Json doc;
  if (!sd::ContentLoader::ParseJson(text, "data_center", doc, why)) return false;
  if (!doc.is_object()) return why = "not a JSON object", false;
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "keys" && it.key() != "values") return why = "unknown member \"" + it.key() + "\"", false;
  auto k = doc.find("keys");
  auto v = doc.find("values");
  if (k == doc.end() || !k->is_array()) return why = "\"keys\" is missing or not an array", false;
  if (v == doc.end() || !v->is_array()) return why = "\"values\" is missing or not an array", false;
  if (k->size() != v->size())
    return why =
               "\"keys\" has " + std::to_string(k->size()) + " entries but \"values\" has " + std::to_string(v->size()),
           false;
  TransformDictionary read;
  std::set<std::string> seen;
  for (size_t i = 0; i < k->size(); ++i) {
    const auto& key = (*k)[i];
    const auto& amount = (*v)[i];
    if (!key.is_string()) return why = "keys/" + std::to_string(i) + " is not a string", false;
    bool int32 = amount.is_number_integer() && (amount.is_number_unsigned() ? amount.get<uint64_t>() <= INT32_MAX
                                                                            : amount.get<int64_t>() >= INT32_MIN &&
                                                                                  amount.get<int64_t>() <= INT32_MAX);
    if (!int32) return why = "values/" + std::to_string(i) + " is not a 32-bit integer", false;
    if (!seen.insert(key.get<std::string>()).second)
      return why = "key \"" + key.get<std::string>() + "\" repeats", false;
    read.keys.push_back(key.get<std::string>());
    read.values.push_back(static_cast<int>(amount.get<int64_t>()));
  }
  out = std::move(read);
  return true;
}
