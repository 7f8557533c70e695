// Precompiled for every engine and game file (see src/CMakeLists.txt): the heavy library
// headers only, never one of ours, so that a change of ours never rebuilds it.
#pragma once
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>
