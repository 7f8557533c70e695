#include "platform/core/content_check.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/content_loader.h"
#include "platform/core/resources.h"

namespace sd {

namespace fs = std::filesystem;

namespace {
std::vector<std::pair<std::string, ContentFileCheck>>& animChecks() {
  static std::vector<std::pair<std::string, ContentFileCheck>> checks;
  return checks;
}
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

std::vector<ContentTreeCheck>& treeChecks() {
  static std::vector<ContentTreeCheck> checks;
  return checks;
}

bool RegisterContentTreeCheck(ContentTreeCheck check) {
  treeChecks().push_back(std::move(check));
  return true;
}

std::vector<ContentFolderCheck>& folderChecks() {
  static std::vector<ContentFolderCheck> checks;
  return checks;
}

bool RegisterContentFolderCheck(ContentFolderCheck check) {
  folderChecks().push_back(std::move(check));
  return true;
}

bool RegisterAnimContentCheck(std::string suffix, ContentFileCheck check) {
  animChecks().emplace_back(std::move(suffix), std::move(check));
  return true;
}

// Every .json below dir; a folder that cannot be listed is an error, not an empty one.
static std::vector<fs::path> JsonFiles(const fs::path& dir, std::vector<std::string>& errors) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::exists(dir, ec)) return out;
  fs::recursive_directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    // Symbolic links to folders are not followed, so a loop of them cannot trap the walk.
    // A folder named as a file is one the game would try to read: it fails as the game does.
    if (it->path().extension() == ".json") out.push_back(it->path());
    if (it->path().extension() == ".json" && it->is_directory(kind)) it.disable_recursion_pending();
  }
  if (ec) errors.push_back(dir.string() + ": cannot be listed (" + ec.message() + ")");
  std::sort(out.begin(), out.end());
  return out;
}

namespace {
// The files an error names, outermost first: each "<path>.json: " or "<path>.navmesh: ".
std::vector<std::string> NamedFiles(const std::string& e) {
  std::vector<std::string> files;
  for (size_t at = 0; (at = e.find(": ", at)) != std::string::npos; at += 2) {
    const size_t start = e.find_last_of(" \"", at) == std::string::npos ? 0 : e.find_last_of(" \"", at) + 1;
    const std::string file = e.substr(start, at - start);
    if (EndsWith(file, ".json") || EndsWith(file, ".navmesh")) files.push_back(file);
  }
  return files;
}
}  // namespace

std::vector<std::string> OnePerCause(const std::vector<std::string>& errors) {
  std::vector<std::string> unique;
  for (const std::string& e : errors)
    if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
  // The first error of each file that errors on its own.
  std::map<std::string, size_t> firstOf;
  std::vector<std::vector<std::string>> files(unique.size());
  for (size_t i = 0; i < unique.size(); ++i) {
    files[i] = NamedFiles(unique[i]);
    if (!files[i].empty()) firstOf.emplace(files[i][0], i);
  }
  // Follows what an error loads to the error that has no such error below it.
  auto causeOf = [&](size_t i) {
    for (size_t steps = 0; steps < unique.size(); ++steps) {
      if (files[i].size() < 2) return i;
      auto below = firstOf.find(files[i][1]);
      if (below == firstOf.end() || below->second == i) return i;
      i = below->second;
    }
    return i;
  };
  std::vector<size_t> more(unique.size(), 0);
  std::vector<bool> isCause(unique.size(), false);
  for (size_t i = 0; i < unique.size(); ++i) {
    const size_t c = causeOf(i);
    isCause[c] = true;
    if (c != i) ++more[c];
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < unique.size(); ++i) {
    if (!isCause[i]) continue;
    out.push_back(more[i] == 0 ? unique[i]
                               : unique[i] + " (met in " + std::to_string(more[i]) + " more places that load it)");
  }
  return out;
}

ContentCheckResult CheckContent(const std::string& contentRoot) {
  ContentCheckResult r;
  std::string previousRoot = Resources::contentRoot();
  Resources::SetContentRoot(contentRoot);
  auto add = [&](const LoadResult& lr, const std::string& file) {
    r.errors.insert(r.errors.end(), lr.errors.begin(), lr.errors.end());
    // The game plays on without them, but content is ours to fix.
    r.errors.insert(r.errors.end(), lr.leftOut.begin(), lr.leftOut.end());
    for (auto& root : lr.roots)
      for (auto& check : treeChecks()) check(file, *root, r.errors);
  };

  std::error_code ec;
  if (!fs::is_directory(contentRoot, ec)) {
    r.errors.push_back(contentRoot + ": not a content folder");
    return r;
  }
  for (auto& p : JsonFiles(fs::path(contentRoot) / "scenes", r.errors)) {
    std::error_code kind;
    if (!fs::is_directory(p, kind)) ++r.scenes;
    add(ContentLoader::LoadSceneFile(p.string()), p.string());
  }
  fs::path res = fs::path(contentRoot) / "resources";
  for (auto& p : JsonFiles(res, r.errors)) {
    auto [doc, error] = ContentLoader::ReadJsonFile(p.string());
    if (!error.empty()) {
      r.errors.push_back(error);
      continue;
    }
    if (doc.is_object() && (doc.contains("name") || doc.contains("template"))) {
      ++r.templates;
      add(ContentLoader::BuildTemplate(doc, p.string()), p.string());
    } else {
      ++r.texts;
    }
  }
  for (auto& p : JsonFiles(fs::path(contentRoot) / "anim", r.errors)) {
    auto [doc, error] = ContentLoader::ReadJsonFile(p.string());
    if (!error.empty()) {
      r.errors.push_back(error);
      continue;
    }
    for (auto& [suffix, check] : animChecks())
      if (EndsWith(p.filename().string(), suffix)) check(p.string(), doc, r.errors);
  }
  if (r.scenes == 0) r.errors.push_back(contentRoot + "/scenes: no scene files");
  for (auto& check : folderChecks()) check(contentRoot, r.errors);
  Resources::SetContentRoot(previousRoot);
  // A template's part left out is told by the first file that reads it and by its own check:
  // one fault, one line.
  std::vector<std::string> seen;
  std::erase_if(r.errors, [&](const std::string& e) {
    if (std::find(seen.begin(), seen.end(), e) != seen.end()) return true;
    seen.push_back(e);
    return false;
  });
  return r;
}

}  // namespace sd
