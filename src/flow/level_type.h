#pragma once
// The kind of course an art level is; carried by every level, read by nothing.
#include "platform/core/enum_table.h"

SD_ENUM(LevelType, int, Normal = 0, Jump = 1, Jump_help = 2)
