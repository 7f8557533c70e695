#pragma once
// A fingerprint of the play state (the runner, every guard, the level status), written to
// the trace once per second of game time, so that two runs that should be the same show
// the second their courses part.
#include <cstdint>
#include <memory>

#include "platform/core/engine.h"

// FNV-1a over the bits of the state: the level status, level number and money; the runner's
// position, rotation, speed, move, look and buff states, riding, gliding, falling, death,
// road and grab count; each group's noticed flag and each guard's activity, position and
// action. Equal only when all of these are. What does not steer a run (settings, cameras,
// the clock, screens) is left out. 0 when no level is loaded.
uint64_t GameStateHash();

// Writes {"event":"state","hash":"<16 hex digits>","status":S,"x":..,"y":..,"z":..} (the
// runner's position); a no-op when tracing is off or no level is loaded.
void TraceGameState();

// Added last by the application: at the end of every frame that starts a new second of
// game time, one state line. Allocates nothing while tracing is off.
class StateTraceSystem final : public sd::EngineSystem {
 public:
  void OnFrameEnd() override;

 private:
  int64_t lastSecond_ = 0;
};
