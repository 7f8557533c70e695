#pragma once
// The enemies' enums. Their numbers are compared and stored by the level manager, the
// fail state and the content, so they never change.
#include "platform/core/enum_table.h"

// An enemy's action. DEAD and SEEK are entered by nothing; an enemy in them does nothing.
// The order matters: CHASE and everything after it show the chase marker.
SD_ENUM(EnemyActionType, int, DEAD = 0, IDLE = 1, WANDER = 2, SEEK = 3, CHASE = 4, ATTACK_WAIT = 5, ATTACK = 6)

// The animation an enemy last asked for.
SD_ENUM(EnemyAnimationType, int, IDLE = 0, MOVE = 1, ATTACK = 2, DEAD = 3)

// A group's behaviour: ACTION chases as soon as the runner is on its road, IDLE stands until
// it notices the runner, PATROL wanders its circle whenever idle.
SD_ENUM(GroupEnemyActionType, int, ACTION = 0, IDLE = 1, PATROL = 2)
