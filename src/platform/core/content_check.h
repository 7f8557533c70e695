#pragma once
// Loads every scene and template of a content folder and reports every error.
#include <string>
#include <vector>

namespace sd {

struct ContentCheckResult {
  int scenes = 0, templates = 0, texts = 0;
  std::vector<std::string> errors;
};

// A JSON file under resources/ is a template when its root object names an object
// ("name" or "template"); any other JSON file there is a text resource and only has to parse.
ContentCheckResult CheckContent(const std::string& contentRoot);

}  // namespace sd
