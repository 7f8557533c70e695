#pragma once
// The saved form of an item dictionary: parallel lists of keys and amounts.
#include <string>
#include <vector>

#include "data/item_dictionary.h"

class TransformDictionary {
 public:
  std::vector<std::string> keys;
  std::vector<int> values;  // values[i] is the amount of keys[i]

  TransformDictionary() = default;
  // Both lists in the dictionary's insertion order.
  explicit TransformDictionary(const ItemDictionary& items);
  // A new dictionary of keys[i] -> values[i].
  ItemDictionary ToDictionary() const;

  // Compact JSON, members in this order: {"keys":["Money"],"values":[350]}.
  std::string ToJson() const;
  // Reads text of that form. False with `why` when it is not JSON, not of that shape
  // (members "keys" and "values" only, strings and 32-bit ints), when the lists differ
  // in length or when a key repeats; `out` is then unchanged.
  static bool FromJson(const std::string& text, TransformDictionary& out, std::string& why);
};
