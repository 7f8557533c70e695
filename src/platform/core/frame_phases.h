#pragma once
// The engine systems of a frame in their order. The application creates them in this
// order, and within every hook of a step (input, fixed step, tweens, ...) they run in it:
// input before the UI that reads it, drawing after everything has moved, sound last. A
// system names its row in SD_ENGINE_SYSTEM; a new system adds one row here, in its place.
#include <cstdint>

namespace sd {

// Gaps leave room for a row between two others without renumbering.
enum class SystemPhase : int32_t {
  Input = 10,  // touches and mouse into the input state
  UI = 15,     // pointer routing, on this frame's input
  Physics = 20,
  Tweens = 50,
  Navigation = 60,
  Animation = 70,
  Render = 90,  // draws what everything above left
  Audio = 95,
  Ads = 96,
  Analytics = 97,
};

// Which system fills each phase; the start-up check expects every one linked in.
struct SystemPhaseRow {
  SystemPhase phase;
  const char* system;
};
inline constexpr SystemPhaseRow kSystemPhases[] = {
    {SystemPhase::Input, "InputSystem"},     {SystemPhase::UI, "UISystem"},
    {SystemPhase::Physics, "PhysicsSystem"}, {SystemPhase::Tweens, "TweenSystem"},
    {SystemPhase::Navigation, "NavSystem"},  {SystemPhase::Animation, "AnimSystem"},
    {SystemPhase::Render, "RenderSystem"},   {SystemPhase::Audio, "AudioSystem"},
    {SystemPhase::Ads, "DesktopAdSystem"},   {SystemPhase::Analytics, "AnalyticsSystem"},
};

}  // namespace sd
