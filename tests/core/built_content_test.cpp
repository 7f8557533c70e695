// Files built from the content (baked meshes) are read from the build's own output folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/resources.h"
#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// Checks which folder a built file is read from once a build output has been paired with a content
// root. Three folders are laid out under a temporary base, "out" is registered for "content", and
// the content root is then switched row by row. That root is shared by the whole program, so the
// former one is kept and put back at the end.
TEST(BuiltContent, IsReadFromTheBuildOutputOfItsOwnContentRootOnly) {
  const fs::path base = test::UniqueTempPath("built");
  fs::remove_all(base);
  for (const char* d : {"content/resources", "out/resources", "other/resources"}) fs::create_directories(base / d);
  std::ofstream(base / "content/resources/both.navmesh") << "stale";
  std::ofstream(base / "out/resources/both.navmesh") << "fresh";
  std::ofstream(base / "content/resources/source_only.navmesh") << "s";
  sd::Resources::AddBuildOutput((base / "content").string(), (base / "out").string());

  struct Case {
    fs::path root;
    const char* file;
    fs::path expected;
  };
  // The build output wins only where it holds the file: both.navmesh comes from out, while
  // source_only.navmesh stays under content. A path is returned even for a file that does not
  // exist. The root content/../content must count as the same folder.
  const Case cases[] = {
      {base / "content", "resources/both.navmesh", base / "out/resources/both.navmesh"},
      {base / "content", "resources/source_only.navmesh", base / "content/resources/source_only.navmesh"},
      {base / "content", "resources/absent.navmesh", base / "content/resources/absent.navmesh"},
      {base / "content/../content", "resources/both.navmesh", base / "out/resources/both.navmesh"},
      {base / "other", "resources/both.navmesh", base / "other/resources/both.navmesh"},
  };
  const std::string previous = sd::Resources::contentRoot();
  for (const Case& c : cases) {
    sd::Resources::SetContentRoot(c.root.string());
    auto path = sd::Resources::BuiltContentPath(c.file);
    ASSERT_TRUE(path) << c.root;
    // equivalent needs paths that exist, and some expected files do not, so the folders are
    // compared here and the names separately.
    EXPECT_TRUE(fs::equivalent(fs::path(*path).parent_path(), c.expected.parent_path())) << *path;
    EXPECT_EQ(fs::path(*path).filename(), c.expected.filename());
  }
  // With the base as root, "../escape.navmesh" points above it and must give no path.
  sd::Resources::SetContentRoot(base.string());
  EXPECT_FALSE(sd::Resources::BuiltContentPath("../escape.navmesh"));
  sd::Resources::SetContentRoot(previous);
  fs::remove_all(base);
}

}  // namespace
