#pragma once
// The flat list behind pointer hit tests: every graphic of the active canvases in drawing
// order with its screen bounds, pose and rectangle, built by one walk and kept until the
// trees change shape, a layout changes a rectangle, or a transform under a canvas moves.
#include <cstdint>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_pose.h"

namespace sd {

class CanvasGroup;
class Graphic;
class Transform;

// Main thread only. Holds raw pointers into the scene, valid while its stamps match;
// whatever could free them (destruction, detaching) moves GameObject::structureStamp().
class UIHitList {
 public:
  // The topmost graphic under a screen point that catches pointers, or nullptr; the
  // rectangles are those of the last layout.
  Graphic* Topmost(Vector2 screenPoint);

 private:
  struct Entry {
    Graphic* graphic;
    UIPose pose;
    Rect rect;
    int group;  // innermost opacity group above, -1: none
  };
  struct Group {
    const CanvasGroup* group;
    int parent;  // -1: none
  };
  bool Current();
  void Build();
  void Add(const class GameObject& obj, int group, const UIPose& pose);
  bool Blocks(int group) const;

  bool built_ = false;
  uint64_t structure_ = 0, layout_ = 0, transforms_ = 0;
  std::vector<Rect> bounds_;  // screen bounds of entries_[i], apart for a dense scan
  std::vector<Entry> entries_;
  std::vector<Group> groups_;
  std::vector<const Transform*> watched_;  // every transform the poses came from
};

}  // namespace sd
