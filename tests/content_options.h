#pragma once
// Engine options of a test over the shipped content that draws nothing.
#include "platform/core/engine.h"

namespace test {

inline sd::EngineOptions ContentOptions() {
  sd::EngineOptions o;
  o.contentDir = STARDASH_CONTENT_DIR;
  o.noRender = true;
  return o;
}

}  // namespace test
