/*
 * A press stamps m_held, Update measures the hold against it, and a release, a disable or the
 * firing itself returns it to -1.
 */
#include "ui/debug_corner.h"

#include "platform/core/reflection.h"
#include "platform/core/time.h"
#include "ui/ui_manager.h"

SD_COMPONENT(DebugCorner) { t.Field("holdSeconds", &DebugCorner::holdSeconds); }

void DebugCorner::OnPointerDown(const sd::PointerEventData&) { m_held = sd::Time::unscaledTimeAsDouble(); }

void DebugCorner::OnPointerUp(const sd::PointerEventData&) { m_held = -1; }

void DebugCorner::Update() {
  // With 1.5 seconds, a press at 10.0 fires on the first update at 11.5 or later.
  if (m_held < 0 || sd::Time::unscaledTimeAsDouble() - m_held < holdSeconds) return;
  m_held = -1;  // once per hold
  if (UIManager* ui = UIManager::Instance()) ui->ShowDebugUI();
}
