#pragma once
// The UI's engine system: each frame after input it lays out every active canvas and
// routes this frame's touches and mouse to the UI; after the 3D scene it draws every
// active canvas as a screen overlay.
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/screen_overlay.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_draw_list.h"

namespace sd {

class UIGlRenderer;

// Owned by the engine. With `drawing` false (simulation-only runs, unit tests) it never
// touches GL and registers no overlay.
class UISystem : public EngineSystem, public ScreenOverlay {
 public:
  explicit UISystem(bool drawing = false);
  ~UISystem() override;

  EventSystem& events() { return events_; }
  // Layout of every active canvas for the current screen size.
  void Layout();
  // Layout, then this frame's quads, in drawing order.
  const UIDrawList& BuildDrawList(int widthPx, int heightPx);
  // Feeds one pointer change after bringing the layout up to date (what OnInput does
  // with Input; tests call it directly).
  void HandlePointer(const PointerEvent& e);

  void OnInput() override;
  void OnSceneUnloading() override;
  int overlayOrder() const override { return 100; }
  void DrawScreenOverlay(int widthPx, int heightPx) override;

 private:
  EventSystem events_;
  UIDrawList list_;
  std::unique_ptr<UIGlRenderer> gl_;
  bool drawing_;
  Vector2 lastMouse_;
};

}  // namespace sd
