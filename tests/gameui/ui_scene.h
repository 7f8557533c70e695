#pragma once
// A small scene built from JSON text by the content loader, as the game builds its own,
// on an engine over the shipped content with only the systems a test asks for.
#include <gtest/gtest.h>

#include <string>

#include "content_options.h"
#include "platform/core/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/stored_settings.h"
#include "platform/core/time.h"

namespace test {

struct UiScene {
  sd::Engine engine{ContentOptions()};
  UiScene() {
    sd::StoredSettings::DeleteAll();
    sd::Time::SetTimeScale(1);
  }
  ~UiScene() {
    sd::StoredSettings::DeleteAll();
    sd::Time::SetTimeScale(1);
  }
  // Builds `objectsJson` (the text of a scene's "objects" array) into the world.
  void Build(const std::string& objectsJson) {
    sd::Json doc = sd::Json::parse("{\"objects\": " + objectsJson + "}");
    sd::LoadResult r = sd::ContentLoader::BuildScene(doc, "test-scene");
    ASSERT_TRUE(r.ok()) << r.message();
    for (auto& root : r.roots) engine.world().Attach(std::move(root));
  }
  template <class T>
  T* Get(const char* path) {
    sd::GameObject* go = sd::GameObject::Find(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
};

}  // namespace test
