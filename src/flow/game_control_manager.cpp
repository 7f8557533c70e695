/*
 * Runs the game's states as a machine in which one state is current at a time. Enabling the host
 * rebuilds the name table from the scene's list and switches to the start state, and each frame
 * then ticks the current one. Every switch goes through one method, which looks up the target by
 * name, exits the old state and enters the new one.
 */
#include "flow/game_control_manager.h"

#include "flow/g_state_config.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/trace.h"

SD_COMPONENT(GameControlManager) {
  t.Field("states", &GameControlManager::states);
  t.Method("BeginGame", &GameControlManager::BeginGame);
  t.Method("qiehuanzhuangtai", &GameControlManager::qiehuanzhuangtai);
  t.Method("ResetGame", &GameControlManager::ResetGame);
}

void GameControlManager::Awake() {
  m_PreGState.reset();
  m_CGState.reset();
  s_Instance = this;
}

void GameControlManager::OnDestroy() {
  // A newer host may have taken the pointer in its Awake; only the one it still names may clear
  // it.
  if (s_Instance == this) s_Instance.reset();
}

void GameControlManager::OnEnable() {
  m_StateDict.clear();
  if (states.empty()) {
    sd::Log::Error("states is null,check it");
    return;
  }
  for (size_t i = 0; i < states.size(); ++i) {
    GState* s = states[i].get();
    if (!s) {
      sd::Log::Errorf("GameControlManager: states[{}] is empty, skipped", i);
      continue;
    }
    s->manager = this;
    std::string name = s->GetName();
    // Two states under one name would make switching ambiguous: the first one keeps it.
    if (!m_StateDict.emplace(name, s).second)
      sd::Log::Errorf("GameControlManager: states[{}] repeats the state name \"{}\", skipped", i, name);
  }
  BeginGame();
}

void GameControlManager::Update() {
  if (GState* s = m_CGState.get()) s->Tick();
}

void GameControlManager::BeginGame() { qiehuanzhuangtai(GStateConfig::GameStartName); }

GState* GameControlManager::zhaodoazhuangtai(const std::string& statename) {
  auto it = m_StateDict.find(statename);
  return it == m_StateDict.end() ? nullptr : it->second.get();
}

void GameControlManager::qiehuanzhuangtai(const std::string& stateName) {
  sd::Ref<GState> next = zhaodoazhuangtai(stateName);
  if (!next) return;
  sd::Ref<GState> current = m_CGState;
  if (sd::Trace::enabled())
    sd::Trace::Write("state_switch", {{"from", current ? current->GetName() : std::string()}, {"to", stateName}});
  if (current) current->Exit(current.get());
  // Both references move before Enter runs, so a state that switches again from inside its own
  // Enter is found as the current one and gets its Exit.
  m_PreGState = m_CGState;
  m_CGState = next;
  // Exit may have destroyed the state it is switching to.
  if (next) next->Enter(next.get());
}
