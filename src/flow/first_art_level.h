#pragma once
// The art level the first level start plays when the app (or a test) asks for one, a testing
// aid beside the stored choice. Added to the engine it is meant for, it goes with that engine.
#include "platform/core/engine.h"

class FirstArtLevel final : public sd::EngineSystem {
 public:
  explicit FirstArtLevel(int artLevel) : artLevel(artLevel) {}
  // From 0. One the scene does not have is reported by the level manager, which plays one it has.
  const int artLevel;
};
