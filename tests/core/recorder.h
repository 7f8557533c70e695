#pragma once
// A component that writes every life-cycle call into the shared call log, for order tests.
#include <string>
#include <vector>

#include "call_log.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace test {

class Recorder : public sd::Component {
 public:
  std::string tag = "r";
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }

 private:
  void Rec(const char* what) { Calls().push_back(tag + "." + what); }
};

// Adds a recorder whose tag is set before any callback runs.
inline Recorder* AddRecorder(sd::GameObject& go, std::string tag) {
  auto r = std::make_unique<Recorder>();
  r->tag = std::move(tag);
  return static_cast<Recorder*>(go.AddComponent(std::move(r)));
}

}  // namespace test
