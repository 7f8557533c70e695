#include "platform/render/screen_overlay.h"

#include <algorithm>
#include <vector>

#include "platform/render/screen_overlays.h"

namespace sd {

std::vector<ScreenOverlay*>& ScreenOverlays::Registered() {
  static std::vector<ScreenOverlay*> v;
  return v;
}

void RegisterScreenOverlay(ScreenOverlay* o) {
  auto& v = ScreenOverlays::Registered();
  if (o && std::find(v.begin(), v.end(), o) == v.end()) v.push_back(o);
}

void UnregisterScreenOverlay(ScreenOverlay* o) {
  auto& v = ScreenOverlays::Registered();
  if (auto it = std::find(v.begin(), v.end(), o); it != v.end()) v.erase(it);
}

void ScreenOverlays::DrawAll(int w, int h) {
  static std::vector<ScreenOverlay*> order;
  order.assign(Registered().begin(), Registered().end());
  // Insertion sort: stable, and no buffer to allocate every frame.
  for (size_t i = 1; i < order.size(); ++i)
    for (size_t j = i; j > 0 && order[j]->overlayOrder() < order[j - 1]->overlayOrder(); --j)
      std::swap(order[j], order[j - 1]);
  for (ScreenOverlay* o : order) {
    // An overlay may unregister another while drawing; skip the ones that went.
    auto& reg = Registered();
    if (std::find(reg.begin(), reg.end(), o) == reg.end()) continue;
    o->DrawScreenOverlay(w, h);
  }
}

}  // namespace sd
