#pragma once
// A tester's way in: holding a finger on this element (an invisible corner of the screen)
// for holdSeconds of real time asks the screen manager for the debug screen, which opens
// only while the level manager allows it.
#include "platform/core/component.h"
#include "platform/ui/pointer.h"

class DebugCorner : public sd::Component, public sd::PointerHandler {
 public:
  float holdSeconds = 1.5f;

  void OnPointerDown(const sd::PointerEventData&) override;
  void OnPointerUp(const sd::PointerEventData&) override;
  void Update() override;
  void OnDisable() override { m_held = -1; }

 private:
  double m_held = -1;  // real time the press began; -1 while nothing is held
};
