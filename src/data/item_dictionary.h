#pragma once
// Item amounts by item key, enumerated in insertion order (the saved order).
#include <nlohmann/ordered_map.hpp>
#include <string>

using ItemDictionary = nlohmann::ordered_map<std::string, int>;
