// navbake: bakes the navigation mesh of one level template and writes it beside the level.
//   navbake --content content GameLv/NewGameLv_1   ->  content/resources/GameLv/NewGameLv_1.navmesh
// Every failure is one line naming the level, and exit code 1, so that the build stops there.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "platform/core/resources.h"
#include "platform/nav/nav_baker.h"

int main(int argc, char** argv) {
  CLI::App app{"Bake a level template's navigation mesh from its NavWalkable boxes."};
  std::string content = "content", level, out;
  app.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory);
  app.add_option("level", level, "template path below resources/, e.g. GameLv/NewGameLv_1")->required();
  app.add_option("-o,--out", out, "output file (default: beside the template, .navmesh)");
  CLI11_PARSE(app, argc, argv);

  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "navbake: level %s: %s\n", level.c_str(), why.c_str());
    return 1;
  };
  sd::Resources::SetContentRoot(content);
  auto proto = sd::Resources::LoadPrototype(level);
  if (!proto.ok()) return fail(proto.error);
  // The level plays without them, so the bake goes on; --check-content reports them too.
  for (auto& e : proto.leftOut) std::fprintf(stderr, "navbake: level %s: %s\n", level.c_str(), e.c_str());
  sd::NavBakeResult r = sd::BakeNavMesh(*proto.value);
  if (!r.ok()) return fail(r.error);
  if (out.empty()) out = sd::NavMeshData{level, nullptr}.FilePath();
  if (out.empty()) return fail("the level path leaves the content folder");
  if (sd::Status written = sd::navmesh_file::Write(out, *r.data.bytes); !written.ok()) return fail(written.error);
  std::printf("navbake: level %s: %d boxes, %d polygons -> %s\n", level.c_str(), r.boxes, r.polygons, out.c_str());
  return 0;
}
