#include "platform/core/content_check.h"

#include <algorithm>
#include <filesystem>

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

bool RegisterAnimContentCheck(std::string suffix, ContentFileCheck check) {
  animChecks().emplace_back(std::move(suffix), std::move(check));
  return true;
}

static std::vector<fs::path> JsonFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

ContentCheckResult CheckContent(const std::string& contentRoot) {
  ContentCheckResult r;
  std::string previousRoot = Resources::contentRoot();
  Resources::SetContentRoot(contentRoot);
  auto add = [&](const LoadResult& lr) { r.errors.insert(r.errors.end(), lr.errors.begin(), lr.errors.end()); };

  for (auto& p : JsonFiles(fs::path(contentRoot) / "scenes")) {
    ++r.scenes;
    add(ContentLoader::LoadSceneFile(p.string()));
  }
  fs::path res = fs::path(contentRoot) / "resources";
  for (auto& p : JsonFiles(res)) {
    std::string text, error;
    Json doc;
    if (!ContentLoader::ReadFile(p.string(), text, error) || !ContentLoader::ParseJson(text, p.string(), doc, error)) {
      r.errors.push_back(error);
      continue;
    }
    if (doc.is_object() && (doc.contains("name") || doc.contains("template"))) {
      ++r.templates;
      add(ContentLoader::BuildTemplate(doc, p.string()));
    } else {
      ++r.texts;
    }
  }
  for (auto& p : JsonFiles(fs::path(contentRoot) / "anim")) {
    std::string text, error;
    Json doc;
    if (!ContentLoader::ReadFile(p.string(), text, error) || !ContentLoader::ParseJson(text, p.string(), doc, error)) {
      r.errors.push_back(error);
      continue;
    }
    for (auto& [suffix, check] : animChecks())
      if (EndsWith(p.filename().string(), suffix)) check(p.string(), doc, r.errors);
  }
  Resources::SetContentRoot(previousRoot);
  return r;
}

}  // namespace sd
