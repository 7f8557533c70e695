#pragma once
// The level status kept by the level manager.
#include "platform/core/enum_table.h"

// START: loaded, waiting for the first touch; PLAY: under the player's control; END: over.
SD_ENUM(GameStatues, int, START = 0, PLAY = 1, END = 2)
