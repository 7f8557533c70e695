#pragma once
// The state-machine host: registers the scene's states by name, starts a level whenever
// it becomes active, switches states by name and ticks the current one.
#include <map>
#include <string>
#include <vector>

#include "flow/g_state.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class GameControlManager : public sd::Component {
 public:
  // The single host, or nullptr when there is none (or it was destroyed).
  static GameControlManager* Instance() { return s_Instance.get(); }

  std::vector<sd::Ref<GState>> states;  // set in the scene
  sd::Ref<GState> m_PreGState;          // current before the last switch
  sd::Ref<GState> m_CGState;            // current; none until the first switch
  std::map<std::string, sd::Ref<GState>> m_StateDict;

  // Switches to GStateConfig::GameStartName: starts (or restarts) a level.
  void BeginGame();
  // Switches to the named state: Exit of the current one (if any), then Enter of the new
  // one, even when it is the current one. An unregistered name changes nothing.
  void qiehuanzhuangtai(const std::string& stateName);
  // The registered state of that name, or nullptr.
  GState* zhaodoazhuangtai(const std::string& statename);
  // Does nothing (kept for content that binds it).
  void ResetGame() {}

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline sd::Ref<GameControlManager> s_Instance;
};
