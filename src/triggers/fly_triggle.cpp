#include "triggers/fly_triggle.h"

#include "platform/core/reflection.h"

SD_COMPONENT(FlyTriggle) {}
