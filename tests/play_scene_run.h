#pragma once
// The play scene's engine as the game makes it: every linked system over the shipped
// content, muted and drawing nothing, with its stored settings and written files in a
// scratch folder of the test's own; all of it is undone when the run goes, also after a
// failed assertion.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "content_options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/stored_settings.h"
#include "platform/core/system_registry.h"
#include "test_paths.h"

namespace test {

class PlaySceneRun {
 public:
  // `tune` changes the options before the engine is made.
  explicit PlaySceneRun(const std::function<void(sd::EngineOptions&)>& tune = {}) : previousDataDir_(sd::DataDir()) {
    sd::SetDataDir(store_.str());
    EXPECT_TRUE(sd::StoredSettings::Open(store_.str()).ok());
    sd::EngineOptions o = ContentOptions();
    o.mute = true;
    o.dataDir = store_.str();
    if (tune) tune(o);
    engine_ = std::make_unique<sd::Engine>(o);
    sd::SystemRegistry::CreateAll(*engine_);
  }
  ~PlaySceneRun() {
    engine_.reset();
    sd::StoredSettings::Close();
    sd::StoredSettings::DeleteAll();
    sd::SetDataDir(previousDataDir_);
  }
  PlaySceneRun(const PlaySceneRun&) = delete;
  PlaySceneRun& operator=(const PlaySceneRun&) = delete;
  sd::Engine& engine() { return *engine_; }

  // Loads the shipped scene `name` and runs `frames` frames of 1/40 s: a failure naming the
  // first error when the scene does not load or a frame logs one.
  ::testing::AssertionResult StartScene(const std::string& name = "PlayScene", int frames = 1) {
    sd::LogCapture log;
    if (sd::Status loaded = engine_->LoadSceneNow(name); !loaded.ok())
      return ::testing::AssertionFailure() << name << " not loaded: " << loaded.error;
    for (int i = 0; i < frames; ++i) engine_->Step(1 / 40.0f);
    if (!log.errors().empty()) return ::testing::AssertionFailure() << log.errors().front();
    return ::testing::AssertionSuccess();
  }

 private:
  ScratchDir store_{"store"};
  std::string previousDataDir_;
  std::unique_ptr<sd::Engine> engine_;
};

}  // namespace test
