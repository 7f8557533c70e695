#pragma once
// The moments the player feels in the hand: a rumble of the device they hold, where the
// stored "Haptics" switch is on. Without such a device nothing happens, and nothing is said.
#include "platform/input/haptics.h"

enum class VibrationMoment { Grab, Fall, Win };

// The rumble each moment makes: a grab is a knock, a fall the heaviest, a win a light one.
sd::HapticPulse VibrationPulse(VibrationMoment moment);

// Rumbles `moment` when the stored "Haptics" is 1, read at every call so that the switch
// counts from the very next moment.
void Vibrate(VibrationMoment moment);
