#pragma once
// The runner's state enums. Their numbers are stored in fields and compared by the
// enemies, the triggers and the camera, so they never change.
#include "platform/core/enum_table.h"

// NORMAL standing or running; ABSET_SLOW slowed by oil; ABSET_DOWN entered by nothing (a
// fall is carried by the input lock); DEFINE_MOVE shielded run; FLYMOVE gliding; JUMPMOVE
// on a jump path.
SD_ENUM(MoveType, int, NORMAL = 0, ABSET_SLOW = 1, ABSET_DOWN = 2, DEFINE_MOVE = 3, FLYMOVE = 4, JUMPMOVE = 5)

// The runner's look and protection: plain, disguised (not chased) or shielded.
SD_ENUM(PlayerType, int, NORMAL = 0, MASK = 1, DEFINE = 2)

// Whether a pickup effect is active; DEBUF is set by nothing.
SD_ENUM(PlayerBuffType, int, NORMAL = 0, BUFF = 1, DEBUF = 2)

// What an obstacle zone does to the runner: Normal and JUMP only animate; SLOW slows it for
// the zone's time; FALL knocks it over.
SD_ENUM(AbSetType, int, Normal = 0, SLOW = 1, FALL = 2, JUMP = 3)

// Jump kinds; there is no 0, and anything but Normal flies like Hard.
SD_ENUM(JumpType, int, Normal = 1, Hard = 2)

// How far a FALL obstacle throws the runner ahead; walls do not stop the throw, so levels
// keep FALL zones this far (plus the runner's radius) from every wall.
inline constexpr float kFallPushDistance = 3.0f;
// A hit pushes the runner this far along the enemy's facing over kHitPushSeconds. Unlike a
// fall it goes through the character mover: a runner pinned against a wall by a guard
// stays on its own side of it.
inline constexpr float kHitPushDistance = 2.0f;
inline constexpr float kHitPushSeconds = 0.2f;
// A hit that would put the runner this far off the course's middle does not push at all.
inline constexpr float kHitPushMaxX = 4.5f;
