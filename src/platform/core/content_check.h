#pragma once
// Loads every scene and template of a content folder and reports every error.
#include <functional>
#include <nlohmann/json.hpp>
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

// One line per cause: an error that fails only because a file it loads fails with errors
// of its own (a template in a template, a controller of a template) is left out, and the
// cause it comes from says in how many more places it was met:
//   "<the cause> (met in 14 more places that load it)". Order kept, duplicates dropped.
std::vector<std::string> OnePerCause(const std::vector<std::string>& errors);

// Checks one parsed file and appends its errors ("file: /json/location: message").
using ContentFileCheck =
    std::function<void(const std::string& file, const nlohmann::json& doc, std::vector<std::string>& errors)>;
// Has CheckContent run `check` on every JSON file under content/anim/ whose name ends with
// `suffix` (modules register their asset kinds during static initialisation).
bool RegisterAnimContentCheck(std::string suffix, ContentFileCheck check);

class GameObject;
// Has CheckContent run `check` on every object tree it builds (each root of a scene, each
// template) with the file it came from: for what only the built objects tell (an animator's
// parts). Registered during static initialisation.
using ContentTreeCheck =
    std::function<void(const std::string& file, const GameObject& root, std::vector<std::string>& errors)>;
bool RegisterContentTreeCheck(ContentTreeCheck check);

// Has CheckContent run `check` once, after every file was loaded, with the content root
// set: for what the folder as a whole must hold (the scene a program starts on, the
// templates it creates by name). Registered during static initialisation.
using ContentFolderCheck = std::function<void(const std::string& contentRoot, std::vector<std::string>& errors)>;
bool RegisterContentFolderCheck(ContentFolderCheck check);

}  // namespace sd
