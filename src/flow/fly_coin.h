#pragma once
// One coin of a reward's fly-in: where it bursts out to before it sweeps to the counter.
#include "platform/core/component.h"
#include "platform/core/math.h"

// On the flying-coin template; the level manager makes, moves and destroys the coins.
class FlyCoin : public sd::Component {
 public:
  sd::Vector3 startPos;  // code: the coin's start, chosen when it is made
  float range = 100;     // half-width of the start square around the burst point (canvas units)
};
