#include "platform/ui/ui_system.h"

#include "platform/core/screen.h"
#include "platform/core/system_registry.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_gl_renderer.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_walk.h"

namespace sd {

UISystem::UISystem(bool drawing) : drawing_(drawing) {
  if (drawing_) RegisterScreenOverlay(this);
}

UISystem::~UISystem() {
  if (drawing_) UnregisterScreenOverlay(this);
}

void UISystem::Layout() { UILayout::LayoutAll(Screen::width(), Screen::height()); }

const UIDrawList& UISystem::BuildDrawList(int widthPx, int heightPx) {
  UILayout::LayoutAll(widthPx, heightPx);
  list_.Clear();
  for (Canvas* c : Canvas::ActiveCanvases()) {
    UIDrawContext ctx;
    ctx.scaleFactor = c->scaleFactor();
    auto visit = [&](Graphic& g, const UIVisit& v) {
      ctx.groupAlpha = v.groups.alpha;
      ctx.pose = v.pose;
      ctx.rect = v.rect;
      g.Populate(list_, ctx);
    };
    WalkGraphics(c->gameObject(), {}, UIPose::Of(c->transform()), visit);
  }
  return list_;
}

void UISystem::HandlePointer(const PointerEvent& e) {
  Layout();
  events_.HandlePointer(e);
}

void UISystem::OnInput() {
  events_.BeginFrame();
  // No layout for a frame without pointer events: each event lays out before it is hit
  // tested (handlers may change the layout; each event sees it as it is by then), and
  // drawing lays out before it draws.
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch& t = Input::GetTouch(i);
    PointerPhase phase;
    switch (t.phase) {
      case TouchPhase::Began:
        // A quick flick goes down and moves within one frame: the press is where it went
        // down, and the move to where it is now follows at once.
        HandlePointer({t.fingerId, t.position - t.deltaPosition, PointerPhase::Down});
        phase = t.deltaPosition.sqrMagnitude() > 0 ? PointerPhase::Move : PointerPhase::Hover;
        break;
      case TouchPhase::Moved:
        phase = PointerPhase::Move;
        break;
      case TouchPhase::Ended:
        phase = PointerPhase::Up;
        break;
      case TouchPhase::Canceled:
        phase = PointerPhase::Cancel;
        break;
      default:
        phase = PointerPhase::Hover;
        break;  // stationary: only the position
    }
    HandlePointer({t.fingerId, t.position, phase});
  }
  Vector2 m = Input::mousePosition();
  bool moved = !(m == lastMouse_);
  lastMouse_ = m;
  if (Input::GetMouseButtonDown(0)) {
    const Vector2 press = Input::primaryPressPosition();
    HandlePointer({kMousePointerId, press, PointerPhase::Down});
    if (!(press == m) && Input::GetMouseButton(0)) HandlePointer({kMousePointerId, m, PointerPhase::Move});
  } else if (Input::GetMouseButton(0))
    // Held still it is still offered to a control that appears under it (laid out first).
    HandlePointer({kMousePointerId, m, moved ? PointerPhase::Move : PointerPhase::Hover});
  else
    events_.HandlePointer({kMousePointerId, m, PointerPhase::Hover});
  if (Input::GetMouseButtonUp(0)) HandlePointer({kMousePointerId, m, PointerPhase::Up});
}

void UISystem::OnSceneUnloading() { list_.Clear(); }

void UISystem::DrawScreenOverlay(int widthPx, int heightPx) {
  const UIDrawList& list = BuildDrawList(widthPx, heightPx);
  if (!gl_) gl_ = std::make_unique<UIGlRenderer>();
  gl_->Draw(list, widthPx, heightPx);
}

SD_ENGINE_SYSTEM(UISystem, UI) { return std::make_unique<UISystem>(!engine.options().noRender); }

}  // namespace sd
