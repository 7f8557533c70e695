#pragma once
// Where the screen manager remembers a screen after its first show.
#include "platform/core/enum_table.h"

// Normal: in the saved map; Resident: in the resident map (searched first); Temp: never.
SD_ENUM(UIBaseType, int, Normal = 0, Resident = 1, Temp = 2)
