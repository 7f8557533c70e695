#pragma once
// Builds detached object trees from scene and template JSON. Everything is validated
// before anything reaches a world: a file with an error yields no objects at all. The one
// exception is a component of a type this build does not know (content made for another
// build, a misspelt name): it is left out, with its error, and the rest of the file stands.
//
// An object: {"name", "active", "transform": {"position", "rotation", "scale"},
//             "components": [{"type": "T", "enabled": true, <fields>}], "children": [...],
//             "template": "Path/Of/Template",   (starts from a template's copy)
//             "note": "text"}   (for the people who edit the file; the game ignores it)
// A scene file: {"objects": [ ...objects... ]}. A template file: one object.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/result.h"

namespace sd {

constexpr int kMaxJsonDepth = 64;
// Templates inside templates, counted along one chain.
constexpr int kMaxTemplateNesting = 16;
// Objects one file may build, copies of its templates included: templates that hold other
// templates many times over multiply, and would otherwise exhaust memory.
constexpr size_t kMaxObjectsPerFile = 20000;

// The many-error form of Result: a file reports every error it has, not only the first.
struct [[nodiscard]] LoadResult {
  std::vector<std::unique_ptr<GameObject>> roots;  // empty whenever errors is not
  std::vector<std::string> errors;                 // "file: /json/location (object path): message"
  // Errors of parts left out of the roots (components of unknown types, also those of the
  // templates this file reads for the first time). Errors all the same, for the caller to
  // report; they do not keep the roots from being built.
  std::vector<std::string> leftOut;
  bool ok() const { return errors.empty(); }
  std::string message() const;  // every error, left-out parts included, one per line
};

class ContentLoader {
 public:
  // Parses text with a depth limit; the error is "file: line L, column C: ...".
  static Result<Json> ParseJson(const std::string& text, const std::string& file);
  static Result<std::string> ReadFile(const std::string& path);
  // Both of the above: the error is the first that happened.
  static Result<Json> ReadJsonFile(const std::string& path);

  static LoadResult LoadSceneFile(const std::string& path);
  static LoadResult LoadTemplateFile(const std::string& path);
  static LoadResult BuildScene(const Json& doc, const std::string& file);
  static LoadResult BuildTemplate(const Json& doc, const std::string& file);
};

// Deep copy of a tree; references into the tree point into the copy, others stay.
std::unique_ptr<GameObject> CloneTree(const GameObject& src);

}  // namespace sd
