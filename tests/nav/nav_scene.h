#pragma once
// Navigation fixtures: a copy of tests/nav/fixtures in a temporary content folder with its
// levels baked beside them, and an engine with only the navigation system on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/reflection.h"
#include "platform/core/resources.h"
#include "platform/nav/nav_baker.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "test_paths.h"

namespace test {

// A level's scene data as far as navigation goes: its mesh is swapped in at OnInit.
class LevelStub : public sd::Component {
 public:
  sd::NavMeshData m_NavMesh;
  sd::NavMeshDataInstance instance;
  void OnInit() {
    sd::NavMesh::RemoveAllData();
    instance = sd::NavMesh::AddData(m_NavMesh);
  }
};

namespace fs = std::filesystem;

// The fixture content, copied once per test program (removed when it ends), every level
// that can be baked baked.
inline const std::string& BakedContent() {
  static const ScratchDir dir{"nav-content"};
  static const std::string root = [] {
    fs::copy(fs::path(STARDASH_TESTS_DIR) / "nav" / "fixtures", dir.path, fs::copy_options::recursive);
    sd::Resources::SetContentRoot(dir.str());
    for (const char* level : {"Levels/Arena", "Levels/Strip", "Levels/Plain"}) {
      auto proto = sd::Resources::LoadPrototype(level);
      EXPECT_TRUE(proto.ok()) << proto.error;
      if (!proto.ok()) continue;
      sd::NavBakeResult r = sd::BakeNavMesh(*proto.value);
      EXPECT_TRUE(r.ok()) << level << ": " << r.error;
      if (r.ok()) {
        sd::Status written = sd::navmesh_file::Write(sd::NavMeshData{level, nullptr}.FilePath(), *r.data.bytes);
        EXPECT_TRUE(written.ok()) << written.error;
      }
    }
    sd::Resources::ClearCache();
    return dir.str();
  }();
  return root;
}

inline sd::EngineOptions NavOptions() {
  sd::EngineOptions o;
  o.contentDir = BakedContent();
  return o;
}

struct NavScene {
  sd::Engine engine{NavOptions()};
  sd::NavSystem* nav = engine.AddSystem(std::make_unique<sd::NavSystem>());

  // Creates a level from its template and swaps its mesh in, as a level start does.
  sd::GameObject* LoadLevel(const std::string& path) {
    sd::GameObject* level = sd::Resources::Instantiate(path);
    if (level) level->GetComponent<LevelStub>()->OnInit();
    return level;
  }
  sd::NavMeshAgent* Agent(const std::string& name, sd::Vector3 at, float speed = 3.5f) {
    sd::GameObject* o = sd::GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* a = o->AddComponent<sd::NavMeshAgent>();
    a->speed = speed;
    return a;
  }
  void Frames(int n, int fps) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / float(fps));
  }
};

}  // namespace test
