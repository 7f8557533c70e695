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
  // ("keys" and "values" of strings and 32-bit ints), when the lists differ in length or
  // when a key repeats; `out` is then unchanged. Members besides the two are ignored,
  // one warning each, as a later version may add some.
  struct ReadResult {
    std::string error;
    std::vector<std::string> warnings;
    bool ok() const { return error.empty(); }
  };
  [[nodiscard]] static ReadResult Read(const std::string& text, TransformDictionary& out);

 private:
  static std::string Parse(const std::string& text, TransformDictionary& out, std::vector<std::string>& warnings);
};
