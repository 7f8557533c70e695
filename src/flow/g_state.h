#pragma once
// Base of the game states hosted by GameControlManager.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"

class GameControlManager;

// A component in the play scene; the host keeps a safe reference to it.
class GState : public sd::Component {
 public:
  sd::Ref<GameControlManager> manager;  // set by the host when it registers the state
  std::string GameStateName;            // registration name, one of GStateConfig's

  // When the state becomes current; `state` is the state itself.
  virtual void Enter(GState* state) = 0;
  // When the state stops being current; `state` is the state itself.
  virtual void Exit(GState* state) = 0;
  // Once per frame while current.
  virtual void Tick() = 0;
  // The key the host registers the state under.
  virtual std::string GetName() = 0;

  // Adds the base fields to a concrete state's reflection entry.
  template <class S>
  static void ReflectBase(sd::TypeBuilder<S>& t) {
    t.Field("GameStateName", static_cast<std::string S::*>(&GState::GameStateName));
  }
};
