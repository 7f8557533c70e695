#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_hit_list.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_walk.h"

namespace sd {

EventSystem::EventSystem() : previous_(current_) { current_ = this; }

EventSystem::~EventSystem() {
  if (current_ == this) current_ = previous_;
}

Graphic* EventSystem::RaycastTopmost(Vector2 p) {
  // One list for every event system: it describes the scene, which they share.
  static UIHitList list;
  return list.Topmost(p);
}

Component* EventSystem::HandlerFor(const Graphic* hit) {
  for (const GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parent()) {
    for (auto& c : o->components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    // Tested after the object's own components, so a handler on the canvas object itself still
    // counts, but nothing above it does.
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  Vector2 p;
  if (!current_ || !current_->PointerPosition(pointerId, p)) return false;
  // Asked between pointer events, when the layout may be a frame old.
  UILayout::LayoutAll(Screen::width(), Screen::height());
  return RaycastTopmost(p) != nullptr;
}

bool EventSystem::PointerPosition(int pointerId, Vector2& out) const {
  for (auto& s : pointers_)
    if (s.id == pointerId) {
      out = s.position;
      return true;
    }
  return false;
}

Component* EventSystem::PressedHandler(int pointerId) const {
  for (auto& s : pointers_)
    if (s.id == pointerId && s.down) return s.pressed.get();
  return nullptr;
}

// Adds an entry for an unknown id. The reference points into pointers_, so a later insertion or
// erasure can invalidate it.
EventSystem::PointerState& EventSystem::StateOf(int id) {
  for (auto& s : pointers_)
    if (s.id == id) return s;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

void EventSystem::BeginFrame() {
  std::erase_if(pointers_, [](const PointerState& s) { return s.released; });
}

namespace {
PointerHandler* Live(const Ref<Component>& r) {
  Component* c = r.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<PointerHandler*>(c) : nullptr;
}
}  // namespace

void EventSystem::HandlePointer(const PointerEvent& e) {
  if (e.phase == PointerPhase::Down && StateOf(e.pointerId).down)
    HandlePointer({e.pointerId, e.position, PointerPhase::Cancel});  // a lost release

  const int id = e.pointerId;
  PointerEventData data;
  {
    PointerState& s = StateOf(id);
    data.delta = s.down || s.released ? e.position - s.position : Vector2{};
    s.position = e.position;
    s.released = false;
    data.pointerId = id;
    data.position = e.position;
    data.pressPosition = s.pressPosition;
  }
  // Handlers may destroy anything, the pointer list stays as it is: look the state up anew.
  switch (e.phase) {
    case PointerPhase::Down: {
      Component* handler = HandlerFor(RaycastTopmost(e.position));
      PointerState& s = StateOf(id);
      s.down = true;
      s.pressPosition = data.pressPosition = e.position;
      s.pressed = handler;
      s.pressHadHandler = handler != nullptr;
      if (PointerHandler* h = Live(s.pressed)) h->OnPointerDown(data);
      break;
    }
    case PointerPhase::Hover:
    case PointerPhase::Move: {
      PointerState& s = StateOf(id);
      if (!s.down) break;
      if (PointerHandler* h = Live(s.pressed)) {
        if (e.phase == PointerPhase::Move) h->OnDrag(data);
        break;
      }
      // The press went to nothing, or its handler went: forget it, and let a handler that
      // takes held pointers have it (it is not told of a press it never had otherwise).
      s.pressed.reset();
      Component* under = HandlerFor(RaycastTopmost(e.position));
      auto* taker = under ? dynamic_cast<PointerHandler*>(under) : nullptr;
      if (!taker || !taker->TakesHeldPointer()) break;
      s.pressed = under;
      // A press on nothing where the taker is now counts from where it went down, as if
      // the taker had been there: a finger dragged before the joystick showed steers at
      // once. A press another handler had, or one made elsewhere, counts from here.
      if (s.pressHadHandler || HandlerFor(RaycastTopmost(s.pressPosition)) != under) s.pressPosition = e.position;
      data.pressPosition = s.pressPosition;
      data.delta = {};
      taker->OnPointerDown(data);
      break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
      PointerState& s = StateOf(id);
      if (!s.down) break;
      s.down = false;
      s.released = true;
      Ref<Component> pressed = s.pressed;
      s.pressed.reset();
      if (PointerHandler* h = Live(pressed)) h->OnPointerUp(data);
      if (e.phase == PointerPhase::Up)
        if (PointerHandler* h = Live(pressed); h && HandlerFor(RaycastTopmost(e.position)) == pressed.get())
          h->OnPointerClick(data);
      break;
    }
  }
}

}  // namespace sd
