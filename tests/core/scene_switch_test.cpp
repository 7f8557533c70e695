// A scene asked for during a frame loads after that frame; in the last frame of a run with
// a frame limit it is not loaded at all: nobody would see it.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "test_paths.h"

using namespace sd;

namespace {

// Asks for scene "Next" in its update of the given frame (counted from 1).
class SceneAsker : public Component {
 public:
  int askOnFrame = 1;
  void Update() override {
    if (++frame_ == askOnFrame) Engine::Current()->LoadScene("Next");
  }

 private:
  int frame_ = 0;
};

struct SwitchCase {
  const char* name;
  int frameLimit;  // 0: none
  int askOnFrame;
  int framesStepped;
  bool loaded;
};

const SwitchCase kCases[] = {
    {"no limit: loads after the frame that asked", 0, 1, 1, true},
    {"asked before the last frame: loads", 3, 2, 2, true},
    {"asked in the last frame: not loaded", 3, 3, 3, false},
};

TEST(SceneSwitch, ASceneAskedForInTheLastFrameIsNotLoaded) {
  for (const SwitchCase& c : kCases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir content("content");
    std::filesystem::create_directories(content.path / "scenes");
    std::ofstream(content.path / "scenes" / "Next.json") << R"({"objects": [{"name": "InNext"}]})";
    EngineOptions o;
    o.contentDir = content.str();
    o.noRender = true;
    o.frames = c.frameLimit;
    Engine engine(o);
    GameObject::Create("Asker")->AddComponent<SceneAsker>()->askOnFrame = c.askOnFrame;
    for (int i = 0; i < c.framesStepped; ++i) engine.Step(0.025f);
    EXPECT_EQ(engine.world().sceneName == "Next", c.loaded);
    EXPECT_EQ(GameObject::Find("InNext") != nullptr, c.loaded);
    EXPECT_EQ(engine.quitRequested(), c.frameLimit > 0 && c.framesStepped == c.frameLimit);
  }
}

}  // namespace
