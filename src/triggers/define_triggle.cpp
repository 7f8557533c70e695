#include "triggers/define_triggle.h"

#include "platform/core/reflection.h"

SD_COMPONENT(DefineTriggle) {}
