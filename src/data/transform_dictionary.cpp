/*
 * Converts item amounts between the live dictionary and the JSON text that is stored. Saving goes
 * through the constructor and ToJson, loading through Read and then ToDictionary, and entry order
 * is kept both ways. Parsing is all or nothing: the first bad entry rejects the whole text.
 */
#include "data/transform_dictionary.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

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
  // The dictionary searches its entries on every insert; an index keeps a long list linear.
  ItemDictionary d;
  // ordered_map is built on a vector of pairs, and appending to that base skips the search. Key
  // uniqueness then rests on the index below.
  auto& entries = static_cast<ItemDictionary::Container&>(d);
  std::unordered_map<std::string, size_t> at;
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    // A repeated key keeps its first place and takes the last value: keys a, b, a with 1, 2, 3
    // give a = 3, b = 2.
    if (auto it = at.find(keys[i]); it != at.end()) {
      entries[it->second].second = values[i];
    } else {
      // The size is read before the append, so it is the position the new entry is about to get.
      at.emplace(keys[i], entries.size());
      entries.emplace_back(keys[i], values[i]);
    }
  }
  return d;
}

std::string TransformDictionary::ToJson() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["keys"] = keys;
  doc["values"] = values;
  return doc.dump();
}

TransformDictionary::ReadResult TransformDictionary::Read(const std::string& text, TransformDictionary& out) {
  ReadResult r;
  r.error = Parse(text, out, r.warnings);
  return r;
}

std::string TransformDictionary::Parse(const std::string& text, TransformDictionary& out,
                                       std::vector<std::string>& warnings) {
  auto [doc, error] = sd::ContentLoader::ParseJson(text, "data_center");
  if (!error.empty()) return error;
  if (!doc.is_object()) return "not a JSON object";
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "keys" && it.key() != "values") warnings.push_back("unknown member \"" + it.key() + "\" ignored");
  auto k = doc.find("keys");
  auto v = doc.find("values");
  if (k == doc.end() || !k->is_array()) return "\"keys\" is missing or not an array";
  if (v == doc.end() || !v->is_array()) return "\"values\" is missing or not an array";
  // Equal lengths are settled here, so the loop below can use one index for both lists.
  if (k->size() != v->size())
    return "\"keys\" has " + std::to_string(k->size()) + " entries but \"values\" has " + std::to_string(v->size());
  TransformDictionary read;
  std::set<std::string> seen;
  for (size_t i = 0; i < k->size(); ++i) {
    const auto& key = (*k)[i];
    const auto& amount = (*v)[i];
    if (!key.is_string()) return "keys/" + std::to_string(i) + " is not a string";
    // Unsigned numbers are compared as uint64_t, since 18446744073709551615 read as int64_t would
    // turn into -1 and pass. A number written as 1.0 is a float and is refused.
    bool int32 = amount.is_number_integer() && (amount.is_number_unsigned() ? amount.get<uint64_t>() <= INT32_MAX
                                                                            : amount.get<int64_t>() >= INT32_MIN &&
                                                                                  amount.get<int64_t>() <= INT32_MAX);
    if (!int32) return "values/" + std::to_string(i) + " is not a 32-bit integer";
    // Refused here although ToDictionary could merge it, as the text doesn't tell which amount is
    // right.
    if (!seen.insert(key.get<std::string>()).second) return "key \"" + key.get<std::string>() + "\" repeats";
    read.keys.push_back(key.get<std::string>());
    read.values.push_back(static_cast<int>(amount.get<int64_t>()));
  }
  // The only write to out, reached after every entry has passed, so a failed read leaves the
  // caller's object untouched.
  out = std::move(read);
  return {};
}
